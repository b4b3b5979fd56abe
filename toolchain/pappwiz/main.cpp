// pappwiz: the application wizard. Creates a new main file from its program template.
//   pappwiz <main file> [project file]
// With only a project file, its "MainFile" is created. An existing file is never overwritten.
#include "AtomicWrite.h"
#include "StoredPath.h"
#include "TextBytes.h"
#include "ToolProject.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The wizard's own program template, beside the wizard. The control file's "Template" is the
// unit template of the new-unit dialog: a unit body, not a program.
QString templatePath()
{
    return tools::existingSpelling(QCoreApplication::applicationDirPath() + QStringLiteral("/Pelmor.tmpl"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QString mainFile;
    QString cpu = QStringLiteral("AVR");
    for (const QString& raw : app.arguments().mid(1)) {
        const QString a = tools::parseArguments({raw}).project;
        if (a.endsWith(QLatin1String(".ppro"), Qt::CaseInsensitive)) {
            const tools::ValueResult<tools::ProjectInfo> p = tools::loadProject(a);
            if (p) {
                cpu = p->cpuName;
                if (mainFile.isEmpty())
                    mainFile = p->mainFile;
            }
        } else if (!a.isEmpty()) {
            mainFile = QDir::current().absoluteFilePath(tools::slashSeparated(a));
        }
    }
    if (mainFile.isEmpty()) {
        err << "usage: pappwiz <main file> [project file]\n";
        return 2;
    }
    if (QFileInfo::exists(tools::existingSpelling(mainFile))) {
        err << "pappwiz: " << mainFile << " exists already; nothing written\n";
        return 1;
    }
    QFile tmpl(templatePath());
    if (!tmpl.open(QIODevice::ReadOnly)) {
        err << "pappwiz: template not found: " << tmpl.fileName() << '\n';
        return 1;
    }
    const tools::TextBytes text = tools::decodeText(tmpl.readAll());
    QString source = text.text;
    source.replace(QLatin1String("%NAME%"), QFileInfo(mainFile).completeBaseName());
    source.replace(QLatin1String("%CPU%"), cpu);
    source.replace(QLatin1String("%DATE%"), QDate::currentDate().toString(Qt::ISODate));
    if (tools::Result r = tools::writeFileAtomically(mainFile, tools::encodeText(source, text.utf8)); !r) {
        err << "pappwiz: " << r.message << '\n';
        return 1;
    }
    QTextStream(stdout) << "created " << mainFile << '\n';
    return 0;
}
