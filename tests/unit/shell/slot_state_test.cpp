/*
 * Tests how the editor state of each slot is saved and reopened. SavePageState writes a slot's
 * open pages, read-only flags, bookmarks, time account and flags into the project's INI file, and
 * writes the history into the settings file. PagesToReopen reads the pages back through
 * ProjectFile. The fixture gives a settings file in a temporary folder, and loadedSlot binds a
 * slot to Motor.ppro in that folder. snapshot builds pages with predictable lines. Further tests
 * cover the window placement, the history limit and moving slots.
 */
#include "kit/TIniEditor.h"
#include "projects/ProjectFile.h"
#include "shell/SlotState.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceHistory.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using projects::ProjectFile;

class SlotStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_settings.SetFileLocation(TFileLocation::PathInFileName);
        m_settings.SetFileName(m_dir.filePath("QUARN.ini"));
    }

    // A loaded slot bound to <tmp>/Motor.ppro.
    tProjRec loadedSlot()
    {
        tProjRec slot;
        slot.ProjectName = "Motor";
        slot.ProjectKey = "A|Motor";
        slot.ProjectFile = m_dir.filePath("Motor.ppro");
        slot.ProjectDir = m_dir.path() + "/";
        slot.ProjectIni.SetFileLocation(TFileLocation::PathInFileName);
        // The project's INI is the .ppro file itself, so the tests read through slot.ProjectIni
        // what SavePageState wrote.
        slot.ProjectIni.SetFileName(slot.ProjectFile);
        return slot;
    }

    // Page i gets Unit<i>.pas, topLine 10+i and caretY 20+i. For example, page 2 has the 12 and 22
    // checked later.
    shell::SlotSnapshot snapshot(int slot, bool autoProtect, int pages, bool readOnly)
    {
        shell::SlotSnapshot s;
        s.slot = slot;
        s.autoProtect = autoProtect;
        for (int i = 1; i <= pages; ++i) {
            shell::OpenPage p;
            p.file = m_dir.filePath(QString("Unit%1.pas").arg(i));
            p.topLine = 10 + i;
            p.caretY = 20 + i;
            p.readOnly = readOnly;
            s.pages.append(p);
        }
        return s;
    }

    QTemporaryDir m_dir;
    TIniEditor m_settings;
};

TEST_F(SlotStateTest, ReadOnlyIsRememberedOnlyWhereTheUserChoseIt)
{
    struct Case {
        int slot;
        bool autoProtect;
        bool editorReadOnly;
        bool stored;     // "ReadOnly"n written at close
        bool reopenedAs; // what the stored value reopens as in the same slot
    };
    // By the table, ReadOnly is stored as true only when the page is read-only and automatic
    // protection did not apply, that is, autoProtect is off or the slot is 0. A page reopens
    // read-only when this was stored, or when autoProtect is on in a slot other than 0.
    const Case cases[] = {
        {2, true, true, false, true},   // automatic protection is not remembered, it comes again
        {2, true, false, false, true},
        {0, true, true, true, true},    // slot 0 is never protected automatically
        {0, true, false, false, false},
        {1, false, true, true, true},
        {3, false, false, false, false},
    };
    for (const Case& c : cases) {
        tProjRec slot = loadedSlot();
        shell::SavePageState(m_settings, {"A|Motor"}, slot, snapshot(c.slot, c.autoProtect, 2, c.editorReadOnly), 45000);
        const ProjectFile project(slot.ProjectIni);
        const std::string trace = QString("slot %1 auto %2 ro %3").arg(c.slot).arg(c.autoProtect).arg(c.editorReadOnly).toStdString();
        for (const char* key : {"ReadOnly1", "ReadOnly2"})
            EXPECT_EQ(slot.ProjectIni.ReadBool("Files", key, !c.stored), c.stored) << trace << key;
        const auto pages = shell::PagesToReopen(project, c.slot, c.autoProtect);
        ASSERT_EQ(pages.size(), 2) << trace;
        EXPECT_EQ(pages[0].readOnly, c.reopenedAs) << trace;
        EXPECT_EQ(pages[1].readOnly, c.reopenedAs) << trace;
    }
}

TEST_F(SlotStateTest, PagesComeBackWithLinesAndBookmarksAndAtMost100)
{
    tProjRec slot = loadedSlot();
    // 101 pages are saved, one more than PagesToReopen returns.
    shell::SlotSnapshot s = snapshot(0, false, 101, false);
    // Only bookmark 3 of the second page is set, at x 5 and y 42. The check on bookmark 2 confirms
    // that the others stay unset.
    s.pages[1].bookmarks[3] = {5, 42};
    s.activeFile = s.pages[1].file;
    shell::SavePageState(m_settings, {"A|Motor"}, slot, s, 45000);
    // All 101 pages are written, named relative to the project folder, so the limit applies only
    // when reopening.
    EXPECT_EQ(slot.ProjectIni.ReadStr("Files", "File101", ""), QString("Unit101.pas"));

    const auto pages = shell::PagesToReopen(ProjectFile(slot.ProjectIni), 0, false);
    ASSERT_EQ(pages.size(), 100);
    EXPECT_EQ(pages[1].file, s.pages[1].file);
    EXPECT_EQ(pages[1].topLine, 12);
    EXPECT_EQ(pages[1].caretY, 22);
    EXPECT_EQ(pages[1].bookmarks[3].x, 5);
    EXPECT_EQ(pages[1].bookmarks[3].y, 42);
    EXPECT_FALSE(pages[1].bookmarks[2].isSet());
    // The 100th entry is Unit100.pas, so the first 100 pages come back and the last one is
    // dropped.
    EXPECT_EQ(pages[99].file, m_dir.filePath("Unit100.pas"));
    EXPECT_EQ(ProjectFile(slot.ProjectIni).readActiveFile(), s.pages[1].file);
}

TEST_F(SlotStateTest, AccountCountsTheOpenTimeOnceAndSwitchesAreWritten)
{
    tProjRec slot = loadedSlot();
    slot.CurAccount = 1.0;
    slot.TotAccount = 7.0;
    slot.OpenedAt = 45000.0;
    slot.UnusedProcs = true;
    slot.ReadOnly = true;
    // The time from OpenedAt 45000.0 to 45000.25 adds 0.25 to CurAccount. Saving twice at the same
    // moment still gives 1.25, so the open time is counted only once.
    shell::SavePageState(m_settings, {}, slot, snapshot(0, false, 0, false), 45000.25);
    shell::SavePageState(m_settings, {}, slot, snapshot(0, false, 0, false), 45000.25);
    EXPECT_DOUBLE_EQ(slot.CurAccount, 1.25);
    const projects::AccessTimes t = ProjectFile(slot.ProjectIni).readAccessTimes();
    EXPECT_DOUBLE_EQ(t.curAccount, 1.25);
    EXPECT_DOUBLE_EQ(t.totAccount, 7.0);
    // The slot flags go into MainParams: UnusedProcs becomes UnusedProcsX, the unset UnusedVarsX
    // reads false, and ReadOnly is kept.
    EXPECT_TRUE(slot.ProjectIni.ReadBool("MainParams", "UnusedProcsX", false));
    EXPECT_FALSE(slot.ProjectIni.ReadBool("MainParams", "UnusedVarsX", true));
    EXPECT_TRUE(slot.ProjectIni.ReadBool("MainParams", "ReadOnly", false));
}

TEST_F(SlotStateTest, SlotsWithoutProjectFileWriteNoProjectFile)
{
    // A name the registry did not know: the history and placement are saved, no project file made.
    tProjRec unknown;
    unknown.ProjectName = "Ghost";
    // This slot has a name but no ProjectFile, so only the history reaches the settings file.
    shell::SavePageState(m_settings, {"B|Ghost"}, unknown, snapshot(1, false, 1, false), 45000);
    EXPECT_EQ(WorkspaceHistory::Read(m_settings), QStringList({"B|Ghost"}));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("Motor.ppro")));

    // An empty slot writes nothing at all.
    QFile::remove(m_settings.FileName());
    tProjRec empty;
    shell::SavePageState(m_settings, {"B|Ghost"}, empty, snapshot(0, false, 1, false), 45000);
    EXPECT_FALSE(QFileInfo::exists(m_settings.FileName()));
}

TEST_F(SlotStateTest, HistoryKeepsOneKeyPerProjectAndAtMost60)
{
    Workspace ws;
    // 70 keys are touched, more than the stored limit of 60 allows.
    for (int i = 0; i < 70; ++i)
        ws.TouchHistory(QString("A|P%1").arg(i));
    // The same project opened in two slots, another one in between.
    ws.TouchHistory("C|Motor");
    ws.TouchHistory("A|P3");
    ws.TouchHistory("C|Motor");
    EXPECT_EQ(ws.HistoryList.count("C|Motor"), 1);
    EXPECT_EQ(ws.HistoryList.value(0), QString("C|Motor"));
    EXPECT_EQ(ws.HistoryList.value(1), QString("A|P3"));

    tProjRec slot = loadedSlot();
    shell::SavePageState(m_settings, ws.HistoryList, slot, snapshot(0, false, 0, false), 45000);
    // The list in memory keeps more keys, but the stored section is cut to 60, starting with the
    // newest.
    const QStringList stored = m_settings.ReadSection("History_Pelmor");
    EXPECT_EQ(stored.size(), 60);
    EXPECT_EQ(stored.first(), QString("C|Motor"));
}

TEST_F(SlotStateTest, WindowPlacementOnlyOnceWritten)
{
    EXPECT_FALSE(shell::ReadWindowPlacement(m_settings).has_value());
    // A single stray key is not a placement. Only a full WriteWindowPlacement makes one readable,
    // and a negative left edge comes back unchanged.
    m_settings.WriteInt("Diverse", "AppLeft", -8000);
    EXPECT_FALSE(shell::ReadWindowPlacement(m_settings).has_value());
    const shell::WindowPlacement p{-20, 30, 1000, 700, 0};
    shell::WriteWindowPlacement(m_settings, p);
    EXPECT_EQ(shell::ReadWindowPlacement(m_settings), std::optional<shell::WindowPlacement>(p));
}

TEST(WorkspaceMoveSlotTest, DraggedSlotTakesThePlaceAndTheOthersKeepTheirOrder)
{
    struct Case {
        int from;
        int to;
        const char* order;
    };
    // The dragged slot takes the target place and the others keep their order: 0→2 gives BCAD and
    // 3→0 gives DABC. A move to the same slot, or to index 4 outside the slots, leaves ABCD.
    const Case cases[] = {{0, 2, "BCAD"}, {3, 0, "DABC"}, {1, 2, "ACBD"}, {2, 2, "ABCD"}, {0, 4, "ABCD"}};
    for (const Case& c : cases) {
        Workspace ws;
        for (int i = 0; i < Workspace::SlotCount; ++i)
            ws.Slot(i).ProjectName = QString(QChar('A' + i));
        // The current slot is set to the source (or to 0 when the source is out of range), so the
        // check below can see that it follows the moved slot.
        ws.SetCurrentSlot(c.from < Workspace::SlotCount ? c.from : 0);
        ws.MoveSlot(c.from, c.to);
        QString order;
        for (const tProjRec& r : ws.ProjSlots)
            order += r.ProjectName;
        EXPECT_EQ(order, QString(c.order)) << c.from << "->" << c.to;
        // The current slot is checked only when the order changed.
        if (QString(c.order) != "ABCD") {
            EXPECT_EQ(ws.CurrentSlot(), c.to);
        }
    }
}

} // namespace
