// Keyboard macros in an editor and in the macro editor window: a hot key types its text (replacing
// the selection, the caret going back where it was), a hot key the editor already uses does
// nothing, and the window stores, saves and asks as it should.
#include "OnModal.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/TIniEditor.h"
#include "macros/ui/MacroKeys.h"
#include "macros/ui/TMacroEdit.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace macros;
using testsupport::onModal;

class TestMacros : public QObject {
    Q_OBJECT
private slots:
    void hotKeyTextsRoundTrip()
    {
        const struct {
            int key;
            Qt::KeyboardModifiers mods;
            const char* text;
        } cases[] = {
            {Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+M"},
            {Qt::Key_F5, Qt::AltModifier, "Alt+F5"},
            {Qt::Key_N, Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+N"},
        };
        for (const auto& c : cases) {
            QCOMPARE(hotKeyText(c.key, c.mods), QString(c.text));
            int key = 0;
            Qt::KeyboardModifiers mods;
            QVERIFY(parseHotKey(c.text, &key, &mods));
            QCOMPARE(key, c.key);
            QCOMPARE(mods, c.mods);
        }
        int key = 0;
        Qt::KeyboardModifiers mods;
        QVERIFY(!parseHotKey("Ctrl+", &key, &mods));
        QVERIFY(!parseHotKey("", &key, &mods));
    }

    void hotKeyTypesItsTextInTheEditor()
    {
        MacroTable table;
        table.setRow(1, {"Ctrl+Alt+B", "if x then\r\nbegin", "1002"});
        table.setRow(2, {"Shift+Ctrl+N", "never", "1003"}); // the editor's own shortcut
        table.setRow(3, {"Alt+F5", "no number", ""});
        TSourceEditor ed;
        ed.setEolMode(QsciScintilla::EolUnix);
        ed.setText("program P;\nend.\n");
        bindMacroKeys(&ed, table);
        int typed = 0;
        connect(&ed, &TSourceEditor::OnProcessUserCommand, this, [&](TSourceEditor* e, int command, bool* handled) {
            *handled = typeMacro(e, table, command);
            typed += *handled;
        });

        // Inserted at the caret; the caret stays where the key was pressed.
        ed.setCaret(2, 1);
        QTest::keyClick(&ed, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(ed.text(), QString("program P;\nif x then\nbeginend.\n"));
        QCOMPARE(ed.caretLine(), 2);
        QCOMPARE(ed.caretColumn(), 1);
        QVERIFY(ed.isModified());

        // A selection is replaced; undo takes the whole text back in one step.
        ed.setSelection(0, 8, 0, 9); // "P", the caret after it
        QTest::keyClick(&ed, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(ed.lineAt(1), QString("program if x then"));
        QCOMPARE(ed.caretLine(), 1);
        QCOMPARE(ed.caretColumn(), 10);
        ed.undo();
        QCOMPARE(ed.lineAt(1), QString("program P;"));

        // Ctrl+Shift+N and a row without a number type nothing.
        const QString before = ed.text();
        QTest::keyClick(&ed, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&ed, Qt::Key_F5, Qt::AltModifier);
        QCOMPARE(ed.text(), before);
        QCOMPARE(typed, 2);

        // Registering again starts from the default keys: a removed macro is gone.
        table.setRow(1, {});
        bindMacroKeys(&ed, table);
        QTest::keyClick(&ed, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(typed, 2);
    }

    void editorWindowStoresSavesAndAsks()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("PASCAL.macro");
        TIniEditor ini(file, TFileLocation::PathInFileName);
        ini.WriteStr("Macro1", "HotKey", "Ctrl+Alt+A");
        ini.WriteStr("Macro1", "Mac", "alpha");
        int refreshed = 0;
        TMacroEdit edit;
        edit.RefreshMacroKeys = [&] { ++refreshed; };
        edit.LoadMacros(file, "PASCAL.PAS");
        QCOMPARE(edit.windowTitle(), QString("QUARN Macro Editor [PASCAL]"));
        QCOMPARE(refreshed, 1);
        QCOMPARE(edit.HotKeyEdit()->hotKey(), QString("Ctrl+Alt+A"));
        QCOMPARE(edit.MacroText()->toPlainText(), QString("alpha"));

        // A changed item is offered for storing when another row is chosen.
        edit.MacroText()->setPlainText(" beta\ngamma");
        QString asked;
        onModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->done(QMessageBox::Yes);
        });
        edit.MacroTable()->setCurrentCell(1, 0);
        QCOMPARE(asked, QString("Item changed! Save it?"));
        QCOMPARE(edit.CurrentRow(), 2);
        QCOMPARE(edit.Table().row(1).text, QString(" beta\r\ngamma"));
        QVERIFY(edit.TableChanged());

        // Row 2 gets a hot key and a text; "save all" writes both rows and numbers row 2.
        QTest::keyClick(edit.HotKeyEdit(), Qt::Key_F7, Qt::ControlModifier);
        edit.MacroText()->setPlainText("delta");
        edit.StoreItem();
        edit.SaveAll();
        QCOMPARE(ini.ReadStr("Macro1", "Mac", ""), QString(QChar(0xFE)) + " beta" + QChar(0xFF) + "gamma");
        QCOMPARE(ini.ReadStr("Macro2", "HotKey", ""), QString("Ctrl+F7"));
        QCOMPARE(edit.Table().macroForCommand(1003), QString("delta"));
        QVERIFY(!edit.TableChanged());

        // The text field holds at most 80 characters, a line break counting two.
        edit.MacroText()->setPlainText(QString(78, 'x') + "\nyy");
        QCOMPARE(fieldLength(edit.MacroText()->toPlainText()), 80);

        // Closing after a stored change asks; No keeps the file as it was.
        edit.MacroText()->setPlainText("epsilon");
        edit.StoreItem();
        onModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->done(QMessageBox::No);
        });
        edit.reject();
        QCOMPARE(asked, QString("HotKeys changed! Save it?"));
        QCOMPARE(ini.ReadStr("Macro2", "Mac", ""), QString("delta"));

        // Closing without a change writes the file anyway (here: the stored "epsilon").
        QFile::remove(file);
        edit.reject();
        QCOMPARE(ini.ReadStr("Macro2", "Mac", ""), QString("epsilon"));
    }
};

QTEST_MAIN(TestMacros)
#include "tst_macros.moc"
