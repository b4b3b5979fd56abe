/*
 * Tests small, separate shell helpers: the German error text, the single-instance lock, the list
 * of system paths in an INI section, the popup delay choices, and the Workspace slots and history.
 * Each test builds its own objects, and only the SystemPaths fixture shares a temporary INI file.
 */
#include "kit/TIniEditor.h"
#include "shell/AppError.h"
#include "shell/SingleInstance.h"
#include "shell/SystemPaths.h"
#include "shell/Workspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AppErrorTest, GermanMessageWithAndWithoutComponentSender)
{
    // The text uses "\n\r" after the headings and "\r\n" between blocks, exactly as expected here.
    // When the sender is a component, its name comes first and its class follows in brackets.
    EXPECT_EQ(AppExceptionMessage("boom", "std::runtime_error", "MakeBtn", "QToolButton", true),
              QString("Es ist folgender Fehler aufgetreten:\n\rboom\r\n\r\nFehlertyp:\n\rstd::runtime_error\n\r\n\r"
                      "Sender:\r\nMakeBtn [QToolButton]"));
    // When the last argument is false, only the class is shown as the sender, and the empty name
    // is left out.
    EXPECT_EQ(AppExceptionMessage("boom", "E", "", "QApplication", false),
              QString("Es ist folgender Fehler aufgetreten:\n\rboom\r\n\r\nFehlertyp:\n\rE\n\r\n\rSender:\r\nQApplication"));
}

TEST(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first instance is held in a unique_ptr so that reset() can end it in the middle of the
    // test.
    auto first = std::make_unique<TSingleInstance>("QUARN.exe", dir.path());
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_TRUE(first->TryAcquire()); // asking again keeps it
    TSingleInstance second("QUARN.exe", dir.path());
    EXPECT_FALSE(second.TryAcquire());
    // Destroying the first instance frees the lock, so the second one's next TryAcquire succeeds.
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

class SystemPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini.SetFileLocation(TFileLocation::PathInFileName);
        ini.SetFileName(dir.filePath("Pelmor.Ctrl"));
    }
    QTemporaryDir dir;
    TIniEditor ini;
};

TEST_F(SystemPathsTest, WritingReplacesTheWholeList)
{
    for (int i = 0; i < 10; ++i)
        ini.WriteStr("System Paths", QString("Path%1").arg(i), QString("/old/%1/").arg(i));
    ini.WriteStr("Other", "Keep", "yes");
    // Write removes all ten old keys, writes Path0 and Path1 for the new list, and leaves the
    // other sections alone.
    SystemPaths::Write(ini, {"C:\\A\\", "D:\\B\\"});
    EXPECT_EQ(ini.ReadSection("System Paths"), QStringList({"Path0", "Path1"}));
    EXPECT_EQ(ini.ReadStr("System Paths", "Path1", ""), QString("D:\\B\\"));
    EXPECT_EQ(ini.ReadStr("Other", "Keep", ""), QString("yes"));
}

TEST_F(SystemPathsTest, ReadingSkipsEmptyKeysAndExpandsTheProgramFolder)
{
    ini.WriteStr("System Paths", "Path0", "{$i}\\Units\\");
    ini.WriteStr("System Paths", "Path1", "");
    ini.WriteStr("System Paths", "Path3", "/abs/lib/");
    // The empty Path1 is skipped, and the missing Path2 does not stop reading Path3. "{$i}" is
    // replaced by the program folder and the backslashes become slashes, so the first entry
    // becomes "/opt/quarn/Units/".
    EXPECT_EQ(SystemPaths::Read(ini, "/opt/quarn/"), QStringList({"/opt/quarn/Units/", "/abs/lib/"}));
}

TEST(SystemPathsListTest, AddAndRemoveIgnoreCase)
{
    QStringList list = {"/a/Units/"};
    // Add refuses a duplicate that differs only in case, and an empty path. It returns true only
    // when it appends.
    EXPECT_FALSE(SystemPaths::Add(list, "/A/units/"));
    EXPECT_FALSE(SystemPaths::Add(list, ""));
    EXPECT_TRUE(SystemPaths::Add(list, "/b/"));
    EXPECT_TRUE(SystemPaths::Remove(list, "/A/UNITS/"));
    EXPECT_FALSE(SystemPaths::Remove(list, "/none/"));
    EXPECT_EQ(list, QStringList({"/b/"}));
}

TEST(PopupDelayTest, ChoicesAndFallback)
{
    struct Case {
        int ms;
        int choice;
    };
    // An exact match picks its choice: 500 → 0, 2000 → 3, 3000 → 5. Any other value, such as 1750,
    // 0 or 3500, falls back to choice 3.
    for (const Case& c : {Case{500, 0}, Case{2000, 3}, Case{3000, 5}, Case{1750, 3}, Case{0, 3}, Case{3500, 3}})
        EXPECT_EQ(PopupDelayChoice(c.ms), c.choice) << c.ms;
    EXPECT_EQ(PopupDelayOfChoice(2), 1500);
}

TEST(WorkspaceTest, SlotsHistoryAndMoving)
{
    Workspace ws;
    EXPECT_EQ(ws.CurrentSlot(), 0);
    EXPECT_TRUE(ws.LoadedSlots().isEmpty());

    ws.TouchHistory("A|One");
    ws.TouchHistory("B|Two");
    // Touching a key that is already present moves it to the front, with no duplicate.
    ws.TouchHistory("A|One");
    EXPECT_EQ(ws.HistoryList, QStringList({"A|One", "B|Two"}));

    for (int i = 0; i < 4; ++i)
        ws.Slot(i).ProjectName = QString("P%1").arg(i);
    ws.Slot(2).ProjectName.clear();
    // LoadedSlots lists only the slots whose ProjectName is not empty.
    EXPECT_EQ(ws.LoadedSlots(), QList<int>({0, 1, 3}));

    // The moved slot is inserted at the target, the others shift to close the gap, and the current
    // slot follows the moved one.
    ws.MoveSlot(3, 0); // P3 P0 P1 ""
    EXPECT_EQ(ws.Slot(0).ProjectName, QString("P3"));
    EXPECT_EQ(ws.Slot(1).ProjectName, QString("P0"));
    EXPECT_EQ(ws.Slot(3).ProjectName, QString());
    EXPECT_EQ(ws.CurrentSlot(), 0);
    ws.MoveSlot(0, 2); // P0 P1 P3 ""
    EXPECT_EQ(ws.Slot(2).ProjectName, QString("P3"));
    EXPECT_EQ(ws.Slot(0).ProjectName, QString("P0"));
    EXPECT_EQ(ws.CurrentSlot(), 2);
}

} // namespace
