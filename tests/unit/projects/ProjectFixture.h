/*
 * Gives each project test its own QTemporaryDir with a "prog/" folder. SetUp hands that folder to
 * kit as the program folder, and TearDown sets it back to an empty string. Derived fixtures must
 * call ProjectFixture::SetUp before they use programDir() or copyFixture. Every path helper
 * returns a folder ending in "/".
 */
#pragma once
// A writable copy of a project fixture folder in a temporary directory, and a temporary program
// folder for the registries.
#include "kit/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace projects::testing {

// Walks the source tree recursively and rebuilds each directory and file at the same relative path
// under the destination.
inline void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // For example, from/src/Drive.pas becomes to/src/Drive.pas.
        const QString dst = to + QLatin1Char('/') + QDir(from).relativeFilePath(src);
        if (QFileInfo(src).isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        QDir().mkpath(programDir());
        kit::setProgramDirForTesting(programDir());
    }
    void TearDown() override { kit::setProgramDirForTesting(QString()); }

    // Copies tests/fixtures/projects/<name> to <tmp>/<name>; returns that folder with "/".
    QString copyFixture(const QString& name, const QString& under = QString())
    {
        // With under = "prog/Torvex/Demos", the copy lands at <tmp>/prog/Torvex/Demos/<name>,
        // inside the program folder, where the demo and sample tests look.
        const QString dst = m_tmp.path() + QLatin1Char('/') + (under.isEmpty() ? name : under + QLatin1Char('/') + name);
        copyTree(QStringLiteral(QUARN_FIXTURES "/projects/") + name, dst);
        return dst + QLatin1Char('/');
    }
    QString root() const { return m_tmp.path() + QLatin1Char('/'); }
    QString programDir() const { return m_tmp.path() + QStringLiteral("/prog/"); }
    // Returns an empty array when the file cannot be opened, so a missing file and an empty one
    // compare the same.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_tmp;
};

} // namespace projects::testing
