#include "symbols/NameTextPool.h"
#include "symbols/SymbolDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(NameTextPool, TextsAreOrdinaryStringsThatOutliveThePool)
{
    const QByteArray longName(300, 'L'); // beyond the pooled length
    const QByteArray inputs[] = {"Counter", "", "caf\xe9", "\xff\xb5x", longName, "A", "Counter"};
    std::vector<QString> texts;
    {
        NameTextPool pool;
        for (int round = 0; round < 2000; ++round) // fills several blocks
            for (const QByteArray& in : inputs)
                texts.push_back(pool.text(in));
    }
    for (size_t k = 0; k < texts.size(); ++k) {
        const QByteArray& in = inputs[k % std::size(inputs)];
        const QString& t = texts[k];
        ASSERT_EQ(t, QString::fromLatin1(in)) << k;
        EXPECT_EQ(t.isNull(), QString::fromLatin1(in).isNull());
        EXPECT_EQ(t.utf16()[t.size()], u'\0'); // terminated like any string
    }
    // Changing one text leaves its neighbours in the block alone.
    QString changed = texts[0];
    changed += QStringLiteral("Changed");
    changed[0] = QLatin1Char('X');
    EXPECT_EQ(changed, QStringLiteral("XounterChanged"));
    EXPECT_EQ(texts[0], QStringLiteral("Counter"));
    EXPECT_EQ(texts[2], QStringLiteral("caf\u00e9"));
    // The last holder of a block may change its text in place without disturbing anything.
    QString last = std::move(texts.back());
    texts.clear();
    last.append(QStringLiteral("Tail"));
    EXPECT_EQ(last, QStringLiteral("CounterTail"));
}

TEST(NameDictionary, NamesGivenAsLatin1BytesFindTheSameEntries)
{
    // Look-ups by the file's bytes and by text agree, case-insensitively, also beyond ASCII.
    std::vector<std::unique_ptr<tSymbDef>> symbols;
    NameDictionary d;
    const char* const names[] = {"Counter", "caf\xe9", "A", "LongerNameThanFour_7", "x1"};
    for (const char* n : names) {
        symbols.push_back(std::make_unique<tSymbDef>());
        symbols.back()->name = QString::fromLatin1(n);
        ASSERT_TRUE(d.add(symbols.back()->name, symbols.back().get()));
    }
    for (int k = 0; k < 500; ++k) { // grows the table several times
        symbols.push_back(std::make_unique<tSymbDef>());
        symbols.back()->name = QStringLiteral("Fill%1").arg(k);
        ASSERT_TRUE(d.add(symbols.back()->name, symbols.back().get()));
    }
    struct Case {
        QByteArray bytes;
        int expected; // index into `names`, -1 not found
    };
    const Case cases[] = {
        {"COUNTER", 0}, {"counter", 0}, {"CAF\xc9", 1}, {"caf\xe9", 1}, {"a", 2},
        {"longernamethanfour_7", 3}, {"X1", 4}, {"Count", -1}, {"", -1}, {"cafe", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        tSymbDef* expected = c.expected >= 0 ? symbols[size_t(c.expected)].get() : nullptr;
        EXPECT_EQ(d.find(QByteArrayView(c.bytes)), expected);
        EXPECT_EQ(d.find(QString::fromLatin1(c.bytes)), expected);
        EXPECT_EQ(NameDictionary::hashOf(QByteArrayView(c.bytes)),
                  NameDictionary::hashOf(QStringView(QString::fromLatin1(c.bytes))));
    }
    EXPECT_FALSE(d.add(QStringLiteral("CAF\u00c9"), symbols[0].get())); // duplicates refused
    EXPECT_EQ(d.size(), 505);
    d.clear();
    EXPECT_EQ(d.find(QStringLiteral("Counter")), nullptr);
    EXPECT_TRUE(d.add(QStringLiteral("Counter"), symbols[0].get()));
}

} // namespace
