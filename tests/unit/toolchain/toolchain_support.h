/*
 * Helpers for running the built tool programs and handling the files they read and write. runTool
 * starts a program from QUARN_TOOLS_DIR in a given working folder, merges its standard output and
 * error into one text, and gives up after a minute. writeText creates any missing parent folders
 * first. readBytes and readLines answer empty when the file cannot be opened, so a missing file
 * reads the same as an empty one.
 */
#pragma once
// Helpers for the tests of the stand-in tools: a scratch project folder, running a built tool
// from the program folder and reading back the files it wrote.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace toolchain_test {

struct ToolRun {
    // Stays -1 when the run timed out or the program did not exit normally.
    int exitCode = -1;
    QString output;
};

inline QString toolPath(const QString& name) { return QStringLiteral(QUARN_TOOLS_DIR "/") + name; }

inline ToolRun runTool(const QString& name, const QStringList& args, const QString& workDir)
{
    QProcess p;
    p.setProgram(toolPath(name));
    p.setArguments(args);
    p.setWorkingDirectory(workDir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    // 60000 ms. On timeout the default ToolRun is returned: exit code -1 and no output.
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

inline void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keeps each entry's path relative to the source, so the copy has the same layout.
        const QString target = to + '/' + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

inline bool writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QStringList readLines(const QString& path)
{
    // Splits only at CRLF and drops empty lines, so an LF-only file comes back as one element.
    return QString::fromUtf8(readBytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace toolchain_test
