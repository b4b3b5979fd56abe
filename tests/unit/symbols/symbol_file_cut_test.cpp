// A symbol file cut short on disk: by the compiler or a copy rewriting it while we read it, or
// left cut in the middle of a record. The reading goes on with what was there and says so once.
#include "symbol_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SymbolFileCut : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile sample(symbolFixture(QStringLiteral("sample.u")));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        m_sample = sample.readAll();
        ASSERT_TRUE(m_sample.endsWith('\n'));
    }

    QString symbolFile() const { return m_dir.filePath(QStringLiteral("Demo.u")); }
    void write(const QByteArray& bytes)
    {
        QFile f(symbolFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    SymbolReadOutcome read(SymbolDatabase& db, const SymbolReadHooks& hooks = {})
    {
        SymbolReadInput in;
        in.projectName = QStringLiteral("Demo");
        in.mainFile = m_dir.filePath(QStringLiteral("Demo.pas"));
        return ReadSymbols(db, in, hooks);
    }
    // The sample up to and including `text`, which the cut leaves half written.
    QByteArray cutAfter(const QByteArray& text) const
    {
        const qsizetype at = m_sample.indexOf(text);
        return at < 0 ? QByteArray() : m_sample.left(at + text.size());
    }
    static const std::pair<qint32, qint32>* lineEntry(const SymbolDatabase& db, const QString& file, qint32 source)
    {
        for (int n = 1; n <= db.fileCount(); ++n)
            if (db.file(n).fileName == file)
                for (const auto& entry : db.file(n).lines)
                    if (entry.first == source)
                        return &entry;
        return nullptr;
    }

    QTemporaryDir m_dir;
    QByteArray m_sample;
};

// The file read through a memory map faulted (SIGBUS) once the compiler cut it down while the
// reader was still at it.
TEST_F(SymbolFileCut, AFileCutDownWhileBeingReadIsReadAsItStoodWhenOpened)
{
    write(m_sample);
    SymbolReadHooks hooks;
    int cuts = 0;
    hooks.rebuildSystemCompletion = [&] {
        // Called while the reading runs, before the first line is looked at.
        ++cuts;
        QFile::resize(symbolFile(), 0);
    };
    SymbolDatabase db;
    const SymbolReadOutcome out = read(db, hooks);
    ASSERT_EQ(cuts, 1);
    EXPECT_TRUE(out.found);
    EXPECT_TRUE(out.messages.isEmpty()) << out.messages.value(0).text.toStdString();
    const tSymbDef* main1 = db.findGlobal(QStringLiteral("Main1"));
    ASSERT_TRUE(main1);
    EXPECT_EQ(main1->codeAddress, 768 / 2);
    EXPECT_TRUE(lineEntry(db, QStringLiteral("Demo.pas"), 14));
}

TEST_F(SymbolFileCut, ARecordCutInTheMiddleIsNamedOnceAndWhatCameBeforeIsKept)
{
    const struct {
        const char* what;
        QByteArray cutAfter; // the file ends after this text
        const char* cutLine;  // as the message quotes it
        bool line12Read;      // the complete record "LINE 12 $0204 41" of Unit1.pas came before the cut
    } cases[] = {
        {"function record", "FUNC Main1 : 7", "FUNC Main1 : 7", true},
        {"line record", "LINE 12 $02", "LINE 12 $02", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = cutAfter(c.cutAfter);
        ASSERT_FALSE(bytes.isEmpty());
        write(bytes);
        SymbolDatabase db;
        const SymbolReadOutcome out = read(db);
        ASSERT_EQ(out.messages.size(), 1);
        const QString text = out.messages[0].text;
        const int line = int(bytes.count('\n')) + 1;
        EXPECT_TRUE(text.startsWith(symbolFile() + QStringLiteral(": line %1 ends in the middle of a record").arg(line)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.cutLine))) << text.toStdString();

        // Read up to the cut; the half record gives no value of its own.
        ASSERT_TRUE(db.findGlobal(QStringLiteral("Counter")));
        EXPECT_TRUE(lineEntry(db, QStringLiteral("Unit1.pas"), 11));
        const auto* line12 = lineEntry(db, QStringLiteral("Unit1.pas"), 12);
        EXPECT_EQ(line12 != nullptr, c.line12Read);
        if (line12) {
            EXPECT_EQ(line12->second, 41);
        }
        const tSymbDef* main1 = db.findGlobal(QStringLiteral("Main1"));
        ASSERT_TRUE(main1);
        EXPECT_EQ(main1->codeAddress, 0);
    }
}

} // namespace
