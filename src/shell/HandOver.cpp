/*
 * Frames and checks the message that hands files from one running copy of the program to another,
 * and prepares the paths it carries. A sender turns its arguments into absolute paths with
 * FilesToHandOver and frames them with EncodeHandOver. The receiver validates them with
 * DecodeHandOver and sorts them with SortFilesToOpen into one project file and the existing
 * sources.
 */
#include "shell/HandOver.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace shell {

namespace {

const QByteArray kHeader = QByteArrayLiteral("QUARN open\n");

bool hasControlCharacter(const QString& path)
{
    return std::any_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

QByteArray EncodeHandOver(const QStringList& absolutePaths)
{
    QByteArray message = kHeader;
    for (const QString& path : absolutePaths)
        message += path.toUtf8() + '\n';
    // The extra LF leaves an empty line after the last path; an empty list gives the header
    // followed by one blank line, which decodes to an empty list.
    return message + '\n';
}

std::optional<QStringList> DecodeHandOver(const QByteArray& message)
{
    if (message.size() > MaxHandOverBytes || !message.startsWith(kHeader) || !message.endsWith("\n\n"))
        return std::nullopt;
    QStringList paths;
    const QByteArray body = message.mid(kHeader.size()).chopped(1); // without the closing blank line
    if (body.isEmpty())
        return paths;
    // chopped(1) drops the last path's LF, so split yields no trailing empty piece. Re-encoding
    // each path and comparing it with its bytes rejects any line that is not valid UTF-8.
    for (const QByteArray& line : body.chopped(1).split('\n')) {
        const QString path = QString::fromUtf8(line);
        if (path.isEmpty() || !QDir::isAbsolutePath(path) || hasControlCharacter(path) || path.toUtf8() != line)
            return std::nullopt;
        paths << path;
        if (paths.size() > MaxHandOverFiles)
            return std::nullopt;
    }
    return paths;
}

QStringList FilesToHandOver(const QStringList& arguments, const QString& workingDir)
{
    const QDir base(workingDir);
    const auto absolute = [&base](const QString& name) { return QDir::cleanPath(base.absoluteFilePath(name.trimmed())); };
    if (arguments.size() > 1) {
        // This is tried first when there are several arguments: "My" and "File.pas" joined give
        // "My File.pas". Each argument is taken on its own only when the joined name is not an
        // existing file.
        const QString joined = absolute(arguments.join(QLatin1Char(' ')));
        if (QFileInfo(joined).isFile())
            return {joined};
    }
    QStringList files;
    for (const QString& a : arguments)
        if (!a.trimmed().isEmpty())
            files << absolute(a);
    return files;
}

FilesToOpen SortFilesToOpen(const QStringList& absolutePaths)
{
    FilesToOpen sorted;
    for (const QString& path : absolutePaths) {
        const QFileInfo info(path);
        // The suffix is compared upper-cased, so ".ppro" and ".PPRO" both count as project files,
        // whether or not they exist.
        if (info.suffix().toUpper() == QLatin1String("PPRO")) {
            if (sorted.projectFile.isEmpty())
                sorted.projectFile = info.absoluteFilePath();
        } else if (info.isFile()) {
            sorted.sources << info.absoluteFilePath();
        }
    }
    return sorted;
}

} // namespace shell
