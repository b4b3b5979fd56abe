#pragma once
// The companions of a project file: the ".pdpro" description the compiler writes, and the
// ".ppri" comment of at most 40 characters.
#include "kit/Result.h"
#include <QString>
#include <QStringList>

namespace projects {

struct ProjectDescription {
    QString name;     // the ".pdpro" file name without extension
    QString folder;   // folder of "Files"/"Main", trailing "/"
    QString mainFile; // file name of "Files"/"Main"
    QString clock;    // Hz, as text
    QString vcc;      // volts ("SPECS"/"VCC" divided by 10)
    QString cpu;
    QStringList units;

    // Reads the description beside `projectFile`; false when there is none.
    static bool read(const QString& projectFile, ProjectDescription* out);
    // The lines of the "Project Infos" list.
    QStringList infoLines() const;
};

namespace comment {
constexpr int MaxLength = 40;
QString pathFor(const QString& projectFile);
// The comment text ("" when the file is missing); line ends become "\n".
QString read(const QString& path);
// Writes at most MaxLength characters with CR LF line ends.
Result write(const QString& path, const QString& text);
QString clip(const QString& text);
} // namespace comment

} // namespace projects
