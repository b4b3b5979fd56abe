#pragma once
// A project "Motor" in a temporary folder, written file by file so each test sees what it holds:
// main file, a unit in a subfolder, a unit on another absolute path, an include, an other file,
// the ".pdpro" and ".ispe" companions, and a project file that lists them.
#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace archive::testing {

class ArchiveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_root = m_tmp.path() + QLatin1Char('/');
        m_dir = m_root + QStringLiteral("Motor/");
        m_far = m_root + QStringLiteral("far/");
        QDir().mkpath(m_dir + "src");
        QDir().mkpath(m_dir + "inc");
        QDir().mkpath(m_far);
        QDir().mkpath(m_root + "prog");
        kit::setProgramDirForTesting(m_root + "prog/");
        write(m_dir + "Motor.pas", "program Motor; v1");
        write(m_dir + "src/Drive.pas", "unit Drive; v1");
        write(m_far + "Far.pas", "unit Far; v1");
        write(m_dir + "inc/Defs.inc", "{defs v1}");
        write(m_dir + "readme.txt", "readme v1");
        write(m_dir + "Motor.pdpro", "[Files]\n");
        write(m_dir + "Motor.ispe", "ispe v1");
        write(projectFile(), "[MainParams]\nMainFile=Motor.pas\n"
                             "[Files]\nFile1=Motor.pas\nTopLine1=7\nFile=Motor.pas\n"
                             "[Output Paths]\nHexPath=hex\n"
                             "[Units]\nDrive=src/Drive.pas\nFar=" + m_far.toUtf8() + "Far.pas\n"
                             "[Includes]\nDefs=inc/Defs.inc\n"
                             "[AnyFiles]\nreadme.txt=readme.txt\n"
                             "[SCCS]\nDrive=True\nFar=True\nDefs=True\nreadme.txt=True\n");
        m_project = TIniEditor(projectFile(), TFileLocation::PathInFileName);
    }
    void TearDown() override { kit::setProgramDirForTesting(QString()); }

    QString projectFile() const { return m_dir + QStringLiteral("Motor.ppro"); }

    static void write(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(data);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every file under the temporary root with a hash of its content.
    QMap<QString, QByteArray> tree() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(m_root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, QCryptographicHash::hash(read(path), QCryptographicHash::Sha1));
        }
        return files;
    }
    // Files added or changed since `before` that do not lie under `inside`.
    QStringList changedOutside(const QMap<QString, QByteArray>& before, const QString& inside) const
    {
        QStringList outside;
        const auto after = tree();
        for (auto it = after.begin(); it != after.end(); ++it) {
            if (before.value(it.key()) != it.value() && !it.key().startsWith(inside))
                outside << it.key();
        }
        return outside;
    }

    QTemporaryDir m_tmp;
    QString m_root;
    QString m_dir;
    QString m_far;
    TIniEditor m_project;
};

} // namespace archive::testing
