#pragma once
// A scratch program folder for tests that build: a control file whose Make and Compiler run the
// stand-in compiler, and a writable copy of the Blinky sample in `projectDir`.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

namespace testsupport {

inline QString standInCompiler() { return QStringLiteral(QUARN_TOOLS_DIR "/pcompile"); }

// Empty on success, else what failed.
inline QString setUpSampleProgramDir(const QString& programDir, const QString& projectDir)
{
    QFile ctrl(programDir + "/Pelmor.Ctrl");
    if (!ctrl.open(QIODevice::WriteOnly))
        return "cannot write " + ctrl.fileName();
    ctrl.write(("[Controls]\nMake=" + standInCompiler() + " %Proj -M\nCompiler=" + standInCompiler()
                + " %Proj\nErrorFile=%Mp/%Mb.err\n").toUtf8());
    ctrl.close();
    if (!QDir().mkpath(projectDir))
        return "cannot make " + projectDir;
    QDirIterator it(QStringLiteral(QUARN_DATA_DIR "/Samples/Pelmor/Blinky"), QDir::Files);
    while (it.hasNext()) {
        it.next();
        const QString target = projectDir + it.fileName();
        if (!QFile::copy(it.filePath(), target))
            return "cannot copy " + it.fileName();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return {};
}

} // namespace testsupport
