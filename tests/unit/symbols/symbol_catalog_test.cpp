/*
 * Tests collectSymbolCatalog and catalogTarget against the "sample" symbol fixture. The catalog
 * must list each unit and global declaration once, with its kind and place, and put the project's
 * symbols before the system ones. Each entry must lead to a file and line, or, for a system
 * symbol, to no file but a kept symbol. SetUp fails on any message from reading the fixture, so
 * every test starts from a read without messages. items and entries are parallel: a position found
 * by name in items is used to index entries.
 */
#include "symbol_test_support.h"
#include "symbols/SymbolCatalog.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class SymbolCatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(readFixture(db, "sample").messages.isEmpty());
        catalog = collectSymbolCatalog(db);
        // The tests index entries with positions found in items, so the two vectors must be the
        // same length.
        ASSERT_EQ(catalog.items.size(), catalog.entries.size());
    }
    // Position of the entry named `name` in the list, -1 when it is not listed.
    int indexOf(const QString& name) const
    {
        for (size_t i = 0; i < catalog.items.size(); ++i)
            if (catalog.items[i].name == name)
                return int(i);
        return -1;
    }
    SymbolDatabase db;
    SymbolCatalog catalog;
};

// Private symbols such as Hidden are listed too, and system symbols show "system" as their place.
TEST_F(SymbolCatalogTest, ListsUnitsAndDeclarationsWithKindAndPlace)
{
    const struct {
        const char* name;
        const char* kind;
        const char* where;
    } cases[] = {
        {"Demo", "program", "Demo.pas"},    {"Unit1", "unit", "Unit1.pas"},
        {"TColor", "type", "Unit1.pas"},    {"Counter", "variable", "Unit1.pas"},
        {"Unit1Proc", "procedure", "Unit1.pas"}, {"ExtProc", "procedure", "Unit1.pas"},
        {"Hidden", "variable", "Unit1.pas"}, // private to the unit
        {"Helper", "procedure", "Unit1.pas"},
        {"Rec", "variable", "Demo.pas"},    {"Answer", "constant", "Demo.pas"},
        {"Limit", "constant", "Demo.pas"},  {"Main1", "function", "Demo.pas"},
        {"SYSTRUE", "constant", "system"},  {"SYSFUNC", "function", "system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = indexOf(QString::fromLatin1(c.name));
        ASSERT_GE(i, 0);
        EXPECT_EQ(catalog.items[size_t(i)].kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(catalog.items[size_t(i)].where, QString::fromLatin1(c.where));
    }
    // Locals are left out, as on the trees; every symbol is listed once.
    for (const char* local : {"x", "y", "a"})
        EXPECT_EQ(indexOf(QString::fromLatin1(local)), -1) << local;
    QStringList names;
    for (const kit::QuickItem& item : catalog.items)
        names << item.name.toUpper();
    // removeDuplicates returns how many it removed. Comparing upper-cased names also counts two
    // names that differ only in case as a repeat.
    EXPECT_EQ(names.removeDuplicates(), 0);
    // The system part comes after the project's own symbols.
    EXPECT_LT(indexOf("Helper"), indexOf("SYSBYTEPTR"));
    EXPECT_LT(indexOf("Main1"), indexOf("SYSPROC"));
}

TEST_F(SymbolCatalogTest, TargetsLeadWhereTheTreesLead)
{
    const QString dir = QFileInfo(symbolFixture("Demo.pas")).absolutePath() + "/";
    const struct {
        const char* name;
        const char* file; // "" : the Declarations window
        int line;
    } cases[] = {
        {"Counter", "Unit1.pas", 10}, {"Hidden", "Unit1.pas", 20}, {"Main1", "Demo.pas", 13},
        {"Unit1", "Unit1.pas", 1},    {"Demo", "Demo.pas", 1},     {"SYSTRUE", "", 0},
        {"SYSPROC", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = indexOf(QString::fromLatin1(c.name));
        ASSERT_GE(i, 0);
        const SymbolJump jump = catalogTarget(catalog.entries[size_t(i)], db);
        if (!*c.file) {
            EXPECT_TRUE(jump.file.isEmpty()) << jump.file.toStdString();
            EXPECT_NE(catalog.entries[size_t(i)].symbol, nullptr);
            continue;
        }
        EXPECT_EQ(jump.file, dir + c.file);
        EXPECT_EQ(jump.line, c.line);
    }
}

// The filter returns indices into the items it was given. Each hit for "sys" must start with
// "SYS", and for "proc" the project's ExtProc must rank before SYSPROC.
TEST_F(SymbolCatalogTest, FilteringFindsTheProjectsSymbolBeforeTheSystemOnes)
{
    kit::QuickFilter filter;
    filter.setItems(catalog.items);
    filter.filter("sys");
    ASSERT_FALSE(filter.result().empty());
    for (const int i : filter.result())
        EXPECT_TRUE(catalog.items[size_t(i)].name.startsWith("SYS")) << catalog.items[size_t(i)].name.toStdString();
    filter.filter("proc");
    ASSERT_GE(filter.result().size(), 3u);
    // The project's routine before the system part's.
    EXPECT_LT(std::find(filter.result().begin(), filter.result().end(), indexOf("ExtProc")),
              std::find(filter.result().begin(), filter.result().end(), indexOf("SYSPROC")));
}

// An empty database gives no items, and filtering them yields nothing for any text, including the
// empty one.
TEST(SymbolCatalog, NoSymbolsNoEntries)
{
    SymbolDatabase empty;
    const SymbolCatalog catalog = collectSymbolCatalog(empty);
    EXPECT_TRUE(catalog.items.empty());
    EXPECT_TRUE(catalog.entries.empty());
    kit::QuickFilter filter;
    filter.setItems(catalog.items);
    EXPECT_TRUE(filter.filter("a").empty());
    EXPECT_TRUE(filter.filter("").empty());
}

} // namespace
