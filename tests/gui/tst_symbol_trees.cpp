// The symbol trees of one slot filled from a symbol file: groups, texts, lazily made children,
// the Unit tree following the editor's file, double-click and drag.
#include "symbols/ui/TSymbolDrop.h"
#include "symbols/ui/TSymbolSlot.h"

#include <Qsci/qsciscintilla.h>
#include <QMimeData>

#include <QDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// QUARN_FIXTURES has to expand to a string literal, because it is joined with "/symbols/" at
// compile time inside QStringLiteral.
QString fixture(const QString& name)
{
    return QStringLiteral(QUARN_FIXTURES "/symbols/") + name;
}

// Lists the column-0 texts of the direct children in their order. It sees only children that
// already exist, so a node filled when opened gives an empty list until it is expanded.
QStringList childTexts(const QTreeWidgetItem* item)
{
    QStringList out;
    for (int k = 0; k < item->childCount(); ++k)
        out << item->child(k)->text(0);
    return out;
}

// Searches the whole tree recursively for an exact text match. It returns the first hit, or
// nullptr through value(0) when nothing matches. Nodes that have not been made yet are never
// found.
QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

} // namespace

// Each test gets four fresh trees and a slot that has read the sample fixture, so no test sees
// another's expansions or selection.
class TstSymbolTrees : public QObject {
    Q_OBJECT
private slots:
    // The order of m_widgets is the slot's tree order as the tests use it: index 0 system, 1
    // project, 2 unit, 3 local.
    void init()
    {
        for (auto& t : m_widgets)
            t = new QTreeWidget(&m_host);
        // The slot is made after the trees it fills. It is destroyed before them in cleanup, so it
        // never holds pointers to deleted widgets.
        m_slot = std::make_unique<TSymbolSlot>(m_widgets);
        SymbolReadInput in;
        in.projectName = QStringLiteral("Demo");
        in.mainFile = fixture(QStringLiteral("sample.pas"));
        // Every test relies on this reading having found the symbols without a single message.
        const SymbolReadOutcome out = m_slot->ReadSymbols(in);
        QVERIFY(out.found);
        QVERIFY(out.messages.isEmpty());
    }
    void cleanup()
    {
        // The slot is reset first, then the trees are deleted. Reversing the order would leave the
        // slot pointing at freed widgets while it is destroyed.
        m_slot.reset();
        for (auto& t : m_widgets)
            delete t;
    }

    void groupsAndTexts()
    {
        QTreeWidget* system = m_widgets[0];
        QTreeWidget* project = m_widgets[1];
        // The system tree has four groups, and the fourth, "functions", has a bold title.
        QCOMPARE(system->topLevelItemCount(), 4);
        QCOMPARE(system->topLevelItem(3)->text(0), QStringLiteral("functions"));
        QVERIFY(system->topLevelItem(3)->font(0).bold());
        // Child texts keep the order of the symbol file. A removed routine carries the "<REMOVED>"
        // suffix.
        QCOMPARE(childTexts(system->topLevelItem(3)),
                 QStringList({"Procedure SYSPROC <REMOVED>", "Function SYSFUNC"}));
        QCOMPARE(childTexts(project->topLevelItem(0)),
                 QStringList({"Limit Word ROM", "Answer Byte $2A"}));
        // A variable's text gives its type, and "in Unit1" when it comes from that unit.
        QCOMPARE(childTexts(project->topLevelItem(2)),
                 QStringList({"Counter Word in Unit1", "Rec Record", "P Pointer Record",
                              "Grid Array Byte", "Colors BitSet8 TColor"}));
        QCOMPARE(childTexts(project->topLevelItem(1)),
                 QStringList({"TColor Enum in Unit1", "TSet BitSet8 TColor in Unit1",
                              "TRec Record in Unit1", "PTR2 Pointer Record"}));
        QCOMPARE(childTexts(project->topLevelItem(3)),
                 QStringList({"Procedure Unit1Proc", "Procedure ExtProc in Unit1 <REMOVED>",
                              "Procedure Unused <REMOVED>", "Function Main1"}));
        // The third function, "Unused", is removed and is drawn in the colour (0x80, 0, 0). The
        // first function is not.
        QTreeWidgetItem* removed = project->topLevelItem(3)->child(2);
        QCOMPARE(removed->foreground(0).color(), QColor(0x80, 0, 0));
        QVERIFY(project->topLevelItem(3)->child(0)->foreground(0).color() != QColor(0x80, 0, 0));
        // Local: groups only; Unit: empty after a reading.
        QCOMPARE(m_widgets[3]->topLevelItemCount(), 3);
        QCOMPARE(m_widgets[2]->topLevelItemCount(), 0);
        // The project tree's font has a pixel size of 12.
        QCOMPARE(m_widgets[1]->font().pixelSize(), 12);
    }

    // A record variable shows an open indicator before any child exists. Its fields are made only
    // when it is expanded.
    void childrenAreMadeWhenOpened()
    {
        QTreeWidget* project = m_widgets[1];
        QTreeWidgetItem* rec = findItem(project, QStringLiteral("Rec Record"));
        QVERIFY(rec);
        QCOMPARE(rec->childCount(), 0);
        QCOMPARE(rec->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        rec->setExpanded(true);
        QCOMPARE(childTexts(rec), QStringList({"A Byte", "B Word", "C Array Byte"}));
        QTreeWidgetItem* grid = findItem(project, QStringLiteral("Grid Array Byte"));
        grid->setExpanded(true);
        // An array node gets a single child that spells out its bounds and element type.
        QCOMPARE(childTexts(grid), QStringList({"Grid[0..9, 0..4] of Byte"}));
    }

    void unitTreeFollowsTheEditorFile()
    {
        QTreeWidget* unit = m_widgets[2];
        // UNIT1.PAS here and Unit1.pas in readingAgainEmptiesTheUnitTree both select the same
        // unit.
        m_slot->showUnitForFile(fixture(QStringLiteral("UNIT1.PAS")));
        // The unit tree has eight groups. Their titles are padded, as in "types     export".
        QCOMPARE(unit->topLevelItemCount(), 8);
        QCOMPARE(unit->topLevelItem(1)->text(0), QStringLiteral("types     export"));
        QCOMPARE(childTexts(unit->topLevelItem(1)),
                 QStringList({"TColor Enum", "TSet BitSet8 TColor", "TRec Record"}));
        QCOMPARE(childTexts(unit->topLevelItem(3)), QStringList({"Procedure ExtProc <REMOVED>"}));
        QCOMPARE(childTexts(unit->topLevelItem(6)), QStringList({"Hidden Byte"}));
        QCOMPARE(childTexts(unit->topLevelItem(7)), QStringList({"Procedure Helper <REMOVED>"}));
        // shownUnit records the unit now on show. A new reading sets it back to 0.
        QCOMPARE(m_slot->database().shownUnit, 1);

        // The program file and an include file empty the tree.
        m_slot->showUnitForFile(fixture(QStringLiteral("sample.pas")));
        // Neither the program file nor an include file is a unit, so each leaves the unit tree
        // empty.
        QCOMPARE(unit->topLevelItemCount(), 0);
        m_slot->showUnitForFile(fixture(QStringLiteral("Unit1.inc")));
        QCOMPARE(unit->topLevelItemCount(), 0);
    }

    // The three hooks handle a jump to a source line, showing a declaration (its true result is
    // returned to the slot), and a beep.
    void doubleClickJumpsOrShowsTheDeclaration()
    {
        QString jumpedFile;
        int jumpedLine = 0;
        QStringList declared;
        int beeps = 0;
        m_slot->setJumpHooks(
            [&](const SymbolJump& j, const tSymbDef&) {
                jumpedFile = j.file;
                jumpedLine = j.line;
            },
            [&](const tSymbDef& s) {
                declared << s.name;
                return true;
            },
            [&] { ++beeps; });

        // A member of a record variable leads to the variable's own declaration.
        QTreeWidget* project = m_widgets[1];
        // Real mouse events need a shown, exposed window, sized so the record's fields fall inside
        // the viewport.
        m_host.resize(400, 600);
        project->setGeometry(0, 0, 400, 600);
        project->raise();
        m_host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_host));
        QTreeWidgetItem* rec = findItem(project, QStringLiteral("Rec Record"));
        rec->setExpanded(true);
        project->scrollToItem(rec->child(1));
        const QPoint at = project->visualItemRect(rec->child(1)).center();
        // The single click makes the row current before the double click activates it.
        QTest::mouseClick(project->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(project->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(QDir::cleanPath(jumpedFile), QDir::cleanPath(fixture(QStringLiteral("Demo.pas"))));
        QCOMPARE(jumpedLine, 5);

        // System symbols show their declaration; group nodes beep.
        QTreeWidget* system = m_widgets[0];
        // The first child of the second system group is SYSBYTEPTR. Activating it passes that
        // symbol to the declaration hook.
        system->setCurrentItem(system->topLevelItem(1)->child(0));
        m_slot->tree(TreeKind::System)->activateCurrent();
        QCOMPARE(declared, QStringList({"SYSBYTEPTR"}));
        // A group node has no declaration, so activating it calls only the beep hook.
        system->setCurrentItem(system->topLevelItem(1));
        m_slot->tree(TreeKind::System)->activateCurrent();
        QCOMPARE(beeps, 1);
    }

    // The drag text is the name column only: "Answer Byte $2A" gives "Answer". A group node gives
    // an empty text.
    void dragTakesTheNameColumn()
    {
        QTreeWidget* project = m_widgets[1];
        TSymbolTree* tree = m_slot->tree(TreeKind::Project);
        project->setCurrentItem(findItem(project, QStringLiteral("Answer Byte $2A")));
        QCOMPARE(tree->dragText(), QStringLiteral("Answer"));
        project->setCurrentItem(project->topLevelItem(0));
        QVERIFY(tree->dragText().isEmpty());
    }

    // Inserting NAME into the short line "ab" yields three blanks before NAME. The whole change is
    // one undo step: a single undo brings back "ab".
    void dropPadsTheLineAsOneUndoStep()
    {
        QsciScintilla editor;
        editor.setText(QStringLiteral("ab\ncd\n"));
        TSymbolDrop::insertName(&editor, 0, 6, QStringLiteral("NAME"));
        QCOMPARE(editor.text(0), QStringLiteral("ab   NAME\n"));
        QVERIFY(editor.isModified());
        editor.undo();
        QCOMPARE(editor.text(0), QStringLiteral("ab\n"));

        // A symbol dropped right of a short line lands there, the gap filled with blanks.
        editor.resize(600, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QMimeData mime;
        mime.setText(QStringLiteral("Answer"));
        // The mime data carries the name both as plain text and under kSymbolMimeType.
        mime.setData(kSymbolMimeType, "Answer");
        const int lineY = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
                                                   editor.positionFromLineIndex(1, 0))) + 2;
        const int endX = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
                                                  editor.positionFromLineIndex(1, 2)));
        // blank is the width of one space in the default style. It is used to place the drop a
        // known number of columns past the line end.
        const int blank = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                   QsciScintillaBase::STYLE_DEFAULT, " "));
        // The drop lands four blank widths right of "cd". The expected text "cd    Answer"
        // therefore has four padding blanks.
        QDropEvent event(QPointF(endX + 4 * blank, lineY), Qt::CopyAction, &mime, Qt::LeftButton, {});
        TSymbolDrop::handleDrop(&editor, &event);
        QCOMPARE(editor.text(1), QStringLiteral("cd    Answer\n"));
        // One undo removes both the padding and the name.
        editor.undo();
        QCOMPARE(editor.text(1), QStringLiteral("cd\n"));
    }

    // Reading again empties the unit tree and resets shownUnit. clearAll then empties the project
    // tree as well.
    void readingAgainEmptiesTheUnitTree()
    {
        m_slot->showUnitForFile(fixture(QStringLiteral("Unit1.pas")));
        QVERIFY(m_widgets[2]->topLevelItemCount() > 0);
        SymbolReadInput in;
        in.projectName = QStringLiteral("Demo");
        in.mainFile = fixture(QStringLiteral("sample.pas"));
        m_slot->ReadSymbols(in);
        QCOMPARE(m_widgets[2]->topLevelItemCount(), 0);
        QCOMPARE(m_slot->database().shownUnit, 0);
        m_slot->clearAll();
        QCOMPARE(m_widgets[1]->topLevelItemCount(), 0);
    }

private:
    QWidget m_host;
    std::array<QTreeWidget*, 4> m_widgets{};
    std::unique_ptr<TSymbolSlot> m_slot;
};

QTEST_MAIN(TstSymbolTrees)
#include "tst_symbol_trees.moc"
