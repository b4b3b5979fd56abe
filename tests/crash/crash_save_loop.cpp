// Child of the kill test: saves a source with backups, a settings file and a project file over
// and over, each version recognisable as a whole, until it is killed.
//   crash_save_loop <folder> <first version>
#include "crash_contents.h"
#include "editor/BackupFiles.h"
#include "kit/TIniEditor.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    qint64 version = QByteArray(argv[2]).toLongLong();
    TIniEditor settings(dir + "/QUARN.ini", TFileLocation::PathInFileName);
    TIniEditor project(dir + "/Main.ppro", TFileLocation::PathInFileName);
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (;; ++version) {
        (void)editor::saveWithBackups(dir + "/Main.pas", crash_test::sourceText(version), true, ".bak");
        settings.WriteStr("Editor", "Check", crash_test::iniValue(version));
        project.WriteStr("MainParams", "Check", crash_test::iniValue(version));
        project.WriteInt("MainParams", "PROJECTBUILD", int(version % 65536));
    }
}
