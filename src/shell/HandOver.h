#pragma once
// What a second copy of the program hands to the running one: the files named on its command
// line (a project double-clicked in the file manager, sources opened with QUARN), so they open
// in the window that is already there instead of being refused.
//
// Wire format, one message per connection: the line "QUARN open", then one absolute path per
// line in UTF-8, each line ending in LF, and a blank line that ends the message. The receiver
// answers one byte: 1 taken, 0 refused.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace shell {

// A message larger than this, or naming more files, is refused without being read further.
constexpr qsizetype MaxHandOverBytes = 256 * 1024;
constexpr int MaxHandOverFiles = 64;

// `absolutePaths` must be absolute (see FilesToHandOver).
QByteArray EncodeHandOver(const QStringList& absolutePaths);
// The paths of a complete message; nothing for a message that is not one of ours, names a
// relative path, an empty line or a control character, or is over the limits.
std::optional<QStringList> DecodeHandOver(const QByteArray& message);

// The command line's file arguments as absolute paths, relative ones taken from `workingDir`.
// A name with spaces given without quotes arrives in pieces: when the pieces joined name a file,
// that file is the one meant.
QStringList FilesToHandOver(const QStringList& arguments, const QString& workingDir);

// The files of a command line sorted into what opens them: the first project file, and the
// source files that exist (a second project file is ignored, as one start opens one project).
struct FilesToOpen {
    QString projectFile;
    QStringList sources;
};
FilesToOpen SortFilesToOpen(const QStringList& absolutePaths);

} // namespace shell
