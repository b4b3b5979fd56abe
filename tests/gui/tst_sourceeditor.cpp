// The editor control on its own: error marks, gutter clicks, colours, keys, selection modes,
// and saving through the control.
#include "editor/ui/TSourceEditor.h"
#include "kit/AtomicFile.h"

#include <QFile>
#include <functional>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An unreadable file yields the "<missing>" marker instead of empty bytes, so a missing file never
// equals an expected empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The raw bytes are written as given, replacing the file's content, with no line end conversion.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

class TestSourceEditor : public QObject {
    Q_OBJECT
private:
    // The editor is shown and exposed because several tests click at pixel positions or grab its
    // pixels.
    std::unique_ptr<TSourceEditor> makeEditor(const QString& text)
    {
        auto ed = std::make_unique<TSourceEditor>();
        ed->resize(600, 400);
        ed->setText(text);
        ed->show();
        if (!QTest::qWaitForWindowExposed(ed.get()))
            qWarning("editor window not exposed");
        return ed;
    }
    // Centre of text line `line` (1-based) at horizontal position x.
    QPoint linePoint(TSourceEditor& ed, int line, int x)
    {
        const int h = ed.textHeight(0);
        return QPoint(x, (line - 1 - ed.firstVisibleLine()) * h + h / 2);
    }

private slots:
    // Registering the mark type lets `QSignalSpy` store it and `value<ErrorMark>()` read it back.
    void initTestCase() { qRegisterMetaType<TSourceEditor::ErrorMark>(); }

    void errorMarkSetTwiceMovesAndFiresClearOnce()
    {
        auto ed = makeEditor("a\nb\nc\nd\ne\n");
        QSignalSpy cleared(ed.get(), &TSourceEditor::OnClearErrormark);
        ed->setErrorMark(3, 1, false, 2);
        ed->setErrorMark(3, 2, true, 4);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(cleared.at(0).at(1).value<TSourceEditor::ErrorMark>().line, 2);
        QCOMPARE(ed->errorMarks().size(), 1);
        QCOMPARE(ed->errorMark(3)->line, 4);
        QVERIFY(ed->errorMark(3)->warning);
        // Out of range: nothing happens.
        ed->setErrorMark(10, 1, false, 1);
        ed->setErrorMark(1, 1, false, 99);
        ed->setErrorMark(1, 1, false, 0);
        QCOMPARE(ed->errorMarks().size(), 1);
    }

    void marksFollowLinesAndDeletingTheLineClearsTheMark()
    {
        auto ed = makeEditor("l1\nl2\nl3\nl4\n");
        QSignalSpy cleared(ed.get(), &TSourceEditor::OnClearErrormark);
        ed->setErrorMark(0, 1, false, 3);
        ed->setCursorPosition(0, 0);
        ed->insert("new\n");
        QCOMPARE(ed->errorMark(0)->line, 4);
        ed->setCursorPosition(3, 1);
        ed->insert("x"); // typing in the line keeps the mark
        QCOMPARE(ed->errorMark(0)->line, 4);
        QCOMPARE(cleared.count(), 0);
        ed->setSelection(3, 0, 4, 0); // the whole marked line with its break
        ed->removeSelectedText();
        QCOMPARE(cleared.count(), 1);
        QVERIFY(!ed->errorMark(0));
        QCOMPARE(ed->text(), QString("new\nl1\nl2\nl4\n"));
    }

    void clearWarningsFiresPerWarningAndClearAllFiresNone()
    {
        auto ed = makeEditor("a\nb\nc\n");
        QSignalSpy cleared(ed.get(), &TSourceEditor::OnClearErrormark);
        ed->setErrorMark(1, 1, true, 1);
        ed->setErrorMark(2, 1, false, 2);
        ed->setErrorMark(4, 1, true, 3);
        // Two of the three marks are warnings, so clearing warnings fires twice and leaves the
        // error. Clearing all then removes it without firing.
        ed->clearWarningMarks();
        QCOMPARE(cleared.count(), 2);
        QCOMPARE(ed->errorMarks().size(), 1);
        ed->clearAllErrorMarks();
        QCOMPARE(cleared.count(), 2);
        QVERIFY(ed->errorMarks().isEmpty());
    }

    void gutterClickReportsTheLowestErrorNumber()
    {
        auto ed = makeEditor("a\nb\nc\nd\n");
        QSignalSpy clicks(ed.get(), &TSourceEditor::OnGutterClick);
        ed->setErrorMark(5, 1, false, 3);
        ed->setErrorMark(2, 1, false, 3);
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, linePoint(*ed, 3, 20));
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, linePoint(*ed, 1, 20));
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0).at(3).toInt(), 3);
        QCOMPARE(clicks.at(0).at(5).toInt(), 2);
        QCOMPARE(clicks.at(1).at(5).toInt(), -1);
        // A click in the text is no gutter click.
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, linePoint(*ed, 2, 200));
        QCOMPARE(clicks.count(), 2);
    }

    void errorColoursWinOverTheSpecialLine()
    {
        auto ed = makeEditor("first\nsecond\nthird\n");
        ed->setErrorLineColor(QColor(0xFF, 0xFF, 0x00));
        ed->setSpecialLine(2);
        ed->setErrorMark(0, 1, false, 2);
        ed->setSpecialLine(3);
        ed->setSpecialLine(2);
        const QImage shot = ed->viewport()->grab().toImage();
        // x = 500 is past the text, so the pixel shows the line's background colour.
        QCOMPARE(QColor(shot.pixel(linePoint(*ed, 2, 500))), QColor(0xFF, 0xFF, 0x00));
        ed->setSpecialLine(3);
        const QImage shot2 = ed->viewport()->grab().toImage();
        QCOMPARE(QColor(shot2.pixel(linePoint(*ed, 3, 500))), QColor(TSourceEditor::kSpecialLineBack));
        QCOMPARE(QColor(shot2.pixel(linePoint(*ed, 1, 500))), QColor(Qt::white));
    }

    void workspaceKeystrokes()
    {
        auto ed = makeEditor("one\ntwo\nthree\nfour\n");
        QSignalSpy commands(ed.get(), &TSourceEditor::OnProcessCommand);
        QSignalSpy jumps(ed.get(), &TSourceEditor::OnJumpTo);
        QSignalSpy user(ed.get(), &TSourceEditor::OnProcessUserCommand);

        // Ctrl+Shift+N is passed on as the previous-page command and does not change the selection
        // mode.
        QTest::keyClick(ed.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.at(0).at(1).toInt(), int(editor::ecPrevPage));
        QCOMPARE(ed->selectionMode(), TSourceEditor::SelectionMode::Normal);

        QTest::keyClick(ed.get(), Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(ed.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(jumps.count(), 1);

        // Bookmark 3 on line 2, go elsewhere, come back.
        ed->setCursorPosition(1, 2);
        QTest::keyClick(ed.get(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ed->bookmarkOnLine(2), 3);
        ed->setCursorPosition(3, 0);
        QTest::keyClick(ed.get(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(ed->caretLine(), 2);
        QCOMPARE(ed->caretColumn(), 3);
        QTest::keyClick(ed.get(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier); // toggles off
        QCOMPARE(ed->bookmarkOnLine(2), -1);

        // Escape reaches the workspace as character 27; cancelling it keeps it from the editor.
        connect(ed.get(), &TSourceEditor::OnProcessCommand, this,
                [](TSourceEditor*, int cmd, QChar ch, bool* handled) {
                    if (cmd == editor::ecChar && ch == QChar('#'))
                        *handled = true;
                });
        commands.clear();
        QTest::keyClick(ed.get(), Qt::Key_Escape);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.at(0).at(2).value<QChar>(), QChar(27));
        const QString before = ed->text();
        QTest::keyClicks(ed.get(), "#");
        QCOMPARE(ed->text(), before);
        QTest::keyClicks(ed.get(), "x");
        QVERIFY(ed->text() != before);

        // Keystrokes from macros: bound shortcuts are refused, user commands raise their event.
        QCOMPARE(ed->addKeystroke({editor::ecUserFirst, Qt::Key_C, Qt::ControlModifier}).message,
                 QString("Shortcut already exists"));
        QVERIFY(ed->addKeystroke({editor::ecUserFirst + 4, Qt::Key_F7, Qt::ShiftModifier}).ok);
        QTest::keyClick(ed.get(), Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(user.count(), 1);
        QCOMPARE(user.at(0).at(1).toInt(), int(editor::ecUserFirst + 4));
    }

    void columnModeSelectsARectangle()
    {
        auto ed = makeEditor("abcdef\nabcdef\nabcdef\n");
        ed->setCursorPosition(0, 0);
        // Moving right first leaves the caret at column 1, so the rectangle starts there.
        QTest::keyClick(ed.get(), Qt::Key_Right); // the caret's column is remembered for up and down
        QTest::keyClick(ed.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ed->selectionMode(), TSourceEditor::SelectionMode::Column);
        // Two rounds of Shift+Down and Shift+Right go from (0, 1) to (2, 3). The result is columns
        // 1 to 3 on three lines, which gives "bc" on each line.
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(ed.get(), Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(ed.get(), Qt::Key_Right, Qt::ShiftModifier);
        }
        QVERIFY(ed->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE));
        QCOMPARE(ed->selectedText(), QString("bc\r\nbc\r\nbc\r\n"));
        ed->setSelectionMode(TSourceEditor::SelectionMode::Normal);
        ed->setCursorPosition(0, 1);
        QTest::keyClick(ed.get(), Qt::Key_Down, Qt::ShiftModifier);
        // Back in normal mode, the same Shift+Down makes a stream selection, not a rectangle.
        QVERIFY(!ed->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE));
    }

    // The component's rectangle modifier is Ctrl on this platform: column mode must give it.
    void columnModeDragSelectsARectangle()
    {
        auto ed = makeEditor("abcdef\nabcdef\nabcdef\n");
        ed->setSelectionMode(TSourceEditor::SelectionMode::Column);
        // The point is nudged 1 and 2 pixels into the character cell, so each press and move lands
        // on that character and not on its edge.
        auto at = [&](int line, int index) {
            const long pos = ed->positionFromLineIndex(line, index);
            return QPoint(int(ed->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 1,
                          int(ed->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 2);
        };
        QTest::mousePress(ed->viewport(), Qt::LeftButton, {}, at(0, 1));
        for (const QPoint& p : {at(1, 2), at(2, 3)}) {
            // The moves are sent directly, with the left button reported as held, to build a drag.
            QMouseEvent drag(QEvent::MouseMove, p, ed->viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(ed->viewport(), &drag);
            QTest::qWait(120); // the component takes drag moves at most every so often
        }
        QTest::mouseRelease(ed->viewport(), Qt::LeftButton, {}, at(2, 3));
        QVERIFY(ed->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE));
        QCOMPARE(ed->selectedText(), QString("bc\r\nbc\r\nbc\r\n"));
    }

    void wordsUseIdentifierCharacters()
    {
        auto ed = makeEditor("  PortB := $FF;\n\n");
        // Index 12 is inside "$FF"; by default "$" counts as a word character.
        ed->setCursorPosition(0, 12);
        QCOMPARE(ed->wordAtCaret(), QString("$FF"));
        QCOMPARE(ed->wordAtTextPos(1, 5), QString("PortB"));
        QCOMPARE(ed->wordAtTextPos(1, 40), QString()); // beyond the line
        QCOMPARE(ed->wordAtTextPos(2, 1), QString());  // a bare line break
        // Once "$" is no longer an identifier character, the word at the same caret shrinks to
        // "FF".
        ed->setIdentifierChars("ABCDEFabcdef");
        QCOMPARE(ed->wordAtCaret(), QString("FF"));
    }

    // The status line's character count and the caret column are kept without converting the
    // text or stepping through it: they must still agree with what the component itself says,
    // through typing, deleting, undo and characters of two, three and four bytes.
    void characterCountAndColumnsFollowEdits()
    {
        // The text holds characters of two and three bytes, and the edits add a four-byte one.
        // `text().size()` counts UTF-16 units, so the emoji counts as two.
        auto ed = makeEditor(QString::fromUtf8("x := 'Grüße';\n{ € }\n"));
        struct Edit {
            const char* what;
            std::function<void(TSourceEditor&)> apply;
        };
        const Edit edits[] = {
            {"type ascii", [](TSourceEditor& e) { e.setCursorPosition(0, 2); e.insert("abc"); }},
            {"type 4-byte", [](TSourceEditor& e) { e.setCursorPosition(1, 1); e.insert(QString::fromUtf8("😀ä")); }},
            {"delete a range over multi-byte text",
             [](TSourceEditor& e) { e.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 6UL, 7L); }},
            {"undo", [](TSourceEditor& e) { e.undo(); }},
            {"redo", [](TSourceEditor& e) { e.redo(); }},
            {"replace all", [](TSourceEditor& e) { e.setText(QString::fromUtf8("ñ\r\nend.\r\n")); }},
            {"reload bytes", [](TSourceEditor& e) { e.setDocumentBytes(QByteArray("a\nbb\n")); }},
        };
        for (const Edit& edit : edits) {
            edit.apply(*ed);
            QCOMPARE(ed->characterCount(), ed->text().size());
            // Every caret position of the text, the end included.
            for (long pos = 0;; pos = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, pos)) {
                int line = -1, index = -1, expectedLine = -2, expectedIndex = -2;
                ed->lineIndexAt(pos, &line, &index);
                ed->lineIndexFromPosition(int(pos), &expectedLine, &expectedIndex);
                QVERIFY2(line == expectedLine && index == expectedIndex,
                         qPrintable(QStringLiteral("%1 at %2: %3:%4, want %5:%6").arg(edit.what).arg(pos)
                                        .arg(line).arg(index).arg(expectedLine).arg(expectedIndex)));
                // At the end of the text, the next position equals the length, so the loop stops
                // after checking that end position.
                if (pos >= ed->length())
                    break;
            }
        }
    }

    void saveAddsTheEndLineAndAFailedSaveKeepsEverything()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("m.pas");
        writeAll(path, "old\r\n");
        TSourceEditor ed;
        ed.setFileName(path);
        QVERIFY(ed.loadFile().ok);
        QVERIFY(!ed.isModified());
        ed.setText("begin\r\nend.");
        QVERIFY(ed.isModified());

        // The write-fault hook is installed only around this one save and removed right after, so
        // the later saves run normally.
        kit::setAtomicWriteFaultForTesting([](const char* step, const QString&) { return qstrcmp(step, "fsync") != 0; });
        const Result failed = ed.saveFile();
        kit::setAtomicWriteFaultForTesting({});
        // The failed save leaves the file on disk, the editor text and the modified flag exactly
        // as they were.
        QVERIFY(!failed.ok);
        QCOMPARE(readAll(path), QByteArray("old\r\n"));
        QCOMPARE(ed.text(), QString("begin\r\nend."));
        QVERIFY(ed.isModified());

        QVERIFY(ed.saveFile().ok);
        // The successful save appends "\r\n\r\n" to both the file and the editor text, clears the
        // modified flag and records the file's stamp.
        QCOMPARE(readAll(path), QByteArray("begin\r\nend.\r\n\r\n"));
        QCOMPARE(ed.text(), QString("begin\r\nend.\r\n\r\n"));
        QVERIFY(!ed.isModified());
        QCOMPARE(ed.fileStamp(), editor::FileStamp::of(path));
        QVERIFY(ed.saveFile().ok);
        QCOMPARE(readAll(path), QByteArray("begin\r\nend.\r\n\r\n"));
        // After a second save, "m.bak" holds the previous save and "m.bak0" the original
        // "old\r\n".
        QCOMPARE(readAll(dir.filePath("m.bak")), QByteArray("begin\r\nend.\r\n\r\n"));
        QCOMPARE(readAll(dir.filePath("m.bak0")), QByteArray("old\r\n"));
    }

    void eightBitFileSurvivesLoadAndSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("b.txt");
        // The explicit length keeps the embedded NUL. Bytes that are not valid UTF-8 make the file
        // load as Latin-1.
        const QByteArray bytes("A\0B\r\n\xe4\xf6\xfc \xff\r\n", 12);
        writeAll(path, bytes);
        TSourceEditor ed;
        ed.setFileName(path);
        ed.setMakeBackup(false);
        QVERIFY(ed.loadFile().ok);
        QCOMPARE(ed.encoding(), kit::TextEncoding::Latin1);
        // Two line breaks plus the empty last line give 3 lines.
        QCOMPARE(ed.lines(), 3);
        QCOMPARE(ed.text(1), QString::fromUtf8("\u00e4\u00f6\u00fc \u00ff\r\n"));
        QVERIFY(ed.saveFile().ok);
        // With backups off, saving writes back exactly the bytes that were loaded.
        QCOMPARE(readAll(path), bytes);
    }

    void reloadKeepsMarksAtTheirLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.pas");
        writeAll(path, "a\r\nb\r\nc\r\n");
        TSourceEditor ed;
        ed.setFileName(path);
        QVERIFY(ed.loadFile().ok);
        QSignalSpy cleared(&ed, &TSourceEditor::OnClearErrormark);
        ed.setErrorMark(1, 1, false, 2);
        ed.setBookmark(4, 3, 1);
        writeAll(path, "x\r\ny\r\nz\r\nw\r\n");
        // Reloading a longer file keeps the error mark and the bookmark on their line numbers,
        // fires no clear signal and empties the undo history.
        QVERIFY(ed.loadFile().ok);
        QCOMPARE(ed.text(0), QString("x\r\n"));
        QCOMPARE(ed.errorMark(1)->line, 2);
        QCOMPARE(ed.bookmarkOnLine(3), 4);
        QCOMPARE(cleared.count(), 0);
        QVERIFY(!ed.isUndoAvailable());
    }
};

QTEST_MAIN(TestSourceEditor)
#include "tst_sourceeditor.moc"
