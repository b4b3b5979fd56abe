// Editor comforts on a Pascal page: fold levels from the highlighter (also after edits), folding
// and unfolding by the margin, the matching keyword and brace at the caret, more carets by
// Alt+click, and the dark colour scheme (on the control, and through the options dialog and the
// settings file of the real main window).
#include "editor/ColorScheme.h"
#include "editor/TSynPasSyn.h"
#include "editor/ui/PascalLexer.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "language/TDictionary.h"
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/TOptionDlg.h"

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Sci = QsciScintillaBase;

QString fixtureText()
{
    QFile f(QStringLiteral(QUARN_FIXTURES "/editor/fold.pas"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

long send(const QsciScintilla& ed, unsigned msg, unsigned long w = 0, long l = 0)
{
    return ed.SendScintilla(msg, w, l);
}

void styleAll(QsciScintilla& ed)
{
    send(ed, Sci::SCI_COLOURISE, send(ed, Sci::SCI_GETENDSTYLED), -1);
}

struct Level {
    int depth;
    bool header;
    bool operator==(const Level&) const = default;
};

QList<Level> foldLevels(QsciScintilla& ed)
{
    styleAll(ed);
    QList<Level> levels;
    for (int line = 0; line < ed.lines(); ++line) {
        const long level = send(ed, Sci::SCI_GETFOLDLEVEL, line);
        levels.append({int(level & Sci::SC_FOLDLEVELNUMBERMASK) - Sci::SC_FOLDLEVELBASE,
                       (level & Sci::SC_FOLDLEVELHEADERFLAG) != 0});
    }
    return levels;
}

QColor bgrColor(long bgr)
{
    return PascalLexer::toColor(qint32(bgr & 0xFFFFFF));
}

} // namespace

namespace QTest {
template <> char* toString(const Level& l)
{
    return qstrdup(QByteArray::number(l.depth).append(l.header ? " header" : "").constData());
}
} // namespace QTest

class TestEditorComforts : public QObject {
    Q_OBJECT
private:
    TDictionary m_dict;
    TSynPasSyn m_scanner;

    // A Pascal page as the workspace makes it: the control with the highlighter attached.
    std::unique_ptr<TSourceEditor> makePage(const QString& text)
    {
        auto ed = std::make_unique<TSourceEditor>();
        ed->resize(700, 600);
        ed->setHighlighter(new PascalLexer(&m_scanner, ed.get()));
        ed->setText(text);
        ed->show();
        if (!QTest::qWaitForWindowExposed(ed.get()))
            qWarning("editor window not exposed");
        styleAll(*ed);
        return ed;
    }
    QPoint linePoint(TSourceEditor& ed, int line0, int x)
    {
        const int h = ed.textHeight(0);
        const long row = send(ed, Sci::SCI_VISIBLEFROMDOCLINE, line0) - ed.firstVisibleLine();
        return QPoint(x, int(row) * h + h / 2);
    }
    QPoint textPoint(TSourceEditor& ed, int line0, int index)
    {
        const long pos = ed.positionFromLineIndex(line0, index);
        return QPoint(int(send(ed, Sci::SCI_POINTXFROMPOSITION, 0, pos)) + 1,
                      int(send(ed, Sci::SCI_POINTYFROMPOSITION, 0, pos)) + ed.textHeight(0) / 2);
    }
    int foldMarginX(TSourceEditor& ed)
    {
        return ed.marginWidth(0) + ed.marginWidth(1) + ed.marginWidth(2) + ed.marginWidth(TSourceEditor::kFoldMargin) / 2;
    }

private slots:
    void init()
    {
        m_dict.LoadLanguage(QStringLiteral(QUARN_DATA_DIR "/PASCAL.PAS.lng"));
        m_scanner.SetDictionary(&m_dict);
        m_scanner.MarkWord(QString(), 0, 0);
    }

    void foldLevelsFollowBlocksAsmAndComments()
    {
        auto ed = makePage(fixtureText());
        QVERIFY(ed->foldingEnabled());
        QVERIFY(ed->marginWidth(TSourceEditor::kFoldMargin) > 0);
        const QList<Level> expected = {
            {0, false}, {0, false}, {0, true},  // record
            {1, false}, {1, false}, {1, false}, // its variant part opens nothing
            {0, false},                         // its end
            {0, true},  {1, false},             // comment over two lines; its last line folds with it
            {0, false}, {0, true},              // begin
            {1, true},  {2, false}, {1, false}, // case .. endcase
            {1, true},  {2, false}, {1, false}, // asm .. endasm; "end" in its comment counts not
            {1, false},                         // "Asm:" line
            {1, true},  {2, false},             // begin; "end" in a string counts not
            {1, true},  {2, false},             // end else begin
            {1, false}, {0, false}, {0, false}};
        QCOMPARE(foldLevels(*ed), expected);
        // The marked line's words are not looked up; its block words still count.
        m_scanner.MarkWord(QString(), 11, -1);
        QCOMPARE(foldLevels(*ed), expected);
        m_scanner.MarkWord(QString(), 0, 0);
        // A page without the highlighter has no fold margin.
        TSourceEditor plain;
        QVERIFY(!plain.foldingEnabled());
        QCOMPARE(plain.marginWidth(TSourceEditor::kFoldMargin), 0);
    }

    void editedTextGetsTheLevelsOfAFreshPage()
    {
        auto ed = makePage(fixtureText());
        foldLevels(*ed);
        const auto check = [&](const char* what) {
            auto fresh = makePage(ed->text());
            QVERIFY2(foldLevels(*ed) == foldLevels(*fresh), what);
        };
        ed->insertAt(QStringLiteral("begin "), 21, 4); // line 22 opens a block
        check("begin typed");
        ed->insertAt(QStringLiteral("(* "), 3, 0); // a comment runs to the end of the text
        check("comment opened");
        ed->insertAt(QStringLiteral(" *)"), 5, 0);
        check("comment closed");
        ed->setSelection(10, 0, 13, 0); // remove "begin" and the case block
        ed->removeSelectedText();
        check("lines removed");
        ed->undo();
        check("undone");
        QCOMPARE(foldLevels(*ed).at(10), Level({0, true}));
    }

    void foldMarginFoldsAndACaretInsideUnfolds()
    {
        auto ed = makePage(fixtureText());
        QSignalSpy gutter(ed.get(), &TSourceEditor::OnGutterClick);
        ed->setErrorMark(2, 1, false, 14); // inside the block: its glyph hides with its line
        const QPoint box = linePoint(*ed, 10, foldMarginX(*ed));
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, box);
        for (int line = 11; line <= 22; ++line)
            QVERIFY2(!send(*ed, Sci::SCI_GETLINEVISIBLE, line), qPrintable(QString::number(line)));
        QVERIFY(send(*ed, Sci::SCI_GETLINEVISIBLE, 10));
        QVERIFY(send(*ed, Sci::SCI_GETLINEVISIBLE, 23));
        QCOMPARE(gutter.count(), 0); // the fold margin is not the marks' gutter
        ed->viewport()->repaint();

        QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, box);
        for (int line = 11; line <= 22; ++line)
            QVERIFY(send(*ed, Sci::SCI_GETLINEVISIBLE, line));

        // A jump into a folded block (here: to an error mark) opens it.
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, box);
        QVERIFY(!send(*ed, Sci::SCI_GETLINEVISIBLE, 13));
        ed->gotoErrorMark(2);
        QCoreApplication::processEvents();
        QVERIFY(send(*ed, Sci::SCI_GETLINEVISIBLE, 13));
        QCOMPARE(ed->caretLine(), 14);
    }

    void matchingKeywordOfTheBlockAtTheCaret()
    {
        auto ed = makePage(fixtureText());
        const QStringList lines = fixtureText().split('\n');
        // A word's span as (line, index of the n-th occurrence in that line).
        auto span = [&](int line, const QString& word, int nth = 0) {
            int index = -1;
            for (int i = 0; i <= nth; ++i)
                index = lines[line].indexOf(word, index + 1);
            return QPair<int, int>(int(ed->positionFromLineIndex(line, index)), int(word.size()));
        };
        const struct {
            int line, index;
            QList<QPair<int, int>> expected;
        } cases[] = {
            {10, 2, {span(10, "begin"), span(23, "end")}},  // caret inside "begin"
            {23, 3, {span(10, "begin"), span(23, "end")}},  // caret just behind "end"
            {2, 12, {span(2, "record"), span(6, "end")}},   // the record's end
            {4, 5, {}},                                     // the variant part's case has none
            {11, 3, {span(11, "case"), span(13, "endcase")}},
            {16, 8, {span(14, "asm"), span(16, "endasm")}}, // caret behind "endasm"
            {15, 18, {}},                                   // "end" in the assembler comment
            {19, 11, {}},                                   // "end" in a string
            {20, 3, {span(18, "begin"), span(20, "end")}},
            {20, 13, {span(20, "begin"), span(22, "end")}},
            {17, 3, {}},                                    // the "Asm:" line opens no block
            {0, 3, {}},                                     // no block word
        };
        for (const auto& c : cases) {
            ed->setCursorPosition(c.line, c.index);
            QCoreApplication::processEvents();
            QCOMPARE(ed->blockMatchRanges(), c.expected);
            for (const QPair<int, int>& r : c.expected)
                QVERIFY(send(*ed, Sci::SCI_INDICATORVALUEAT, TSourceEditor::kBlockMatchIndicator, r.first));
        }
        // Moving away clears the marks in the text as well.
        ed->setCursorPosition(10, 2);
        QCoreApplication::processEvents();
        const int begin = ed->blockMatchRanges().first().first;
        ed->setCursorPosition(0, 0);
        QCoreApplication::processEvents();
        QVERIFY(!send(*ed, Sci::SCI_INDICATORVALUEAT, TSourceEditor::kBlockMatchIndicator, begin));
    }

    void matchingBraceIsHighlighted()
    {
        auto ed = makePage(fixtureText());
        const QString line5 = fixtureText().split('\n').at(5);
        const int open = int(line5.indexOf('(')), close = int(line5.indexOf(')'));
        ed->setCursorPosition(5, open);
        QCoreApplication::processEvents();
        const QImage shot = ed->viewport()->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        auto backAt = [&](int index) {
            const long pos = ed->positionFromLineIndex(5, index);
            const QPoint p(int(send(*ed, Sci::SCI_POINTXFROMPOSITION, 0, pos)) + 1,
                           int(send(*ed, Sci::SCI_POINTYFROMPOSITION, 0, pos)) + 1);
            return shot.pixelColor(p * dpr);
        };
        const QColor braceBack(0xB4, 0xD7, 0xFF);
        QCOMPARE(backAt(open), braceBack);
        QCOMPARE(backAt(close), braceBack);
        QCOMPARE(backAt(open + 2), QColor(Qt::white));
    }

    void altClickAddsACaretThatTypingFollows()
    {
        auto ed = makePage(QStringLiteral("aaa\nbbb\nccc\n"));
        QSignalSpy commands(ed.get(), &TSourceEditor::OnProcessCommand);
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, textPoint(*ed, 0, 1));
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, Qt::AltModifier, textPoint(*ed, 2, 1));
        QCOMPARE(ed->caretCount(), 2);
        QTest::keyClicks(ed.get(), QStringLiteral("XY"));
        QCOMPARE(ed->text(), QStringLiteral("aXYaa\nbbb\ncXYcc\n"));
        QTest::keyClick(ed.get(), Qt::Key_Backspace);
        QCOMPARE(ed->text(), QStringLiteral("aXaa\nbbb\ncXcc\n"));

        // Escape leaves the main caret (the last one added) and is not passed on.
        commands.clear();
        QTest::keyClick(ed.get(), Qt::Key_Escape);
        QCOMPARE(ed->caretCount(), 1);
        QCOMPARE(ed->caretLine(), 3);
        QCOMPARE(commands.count(), 0);
        QTest::keyClicks(ed.get(), QStringLiteral("Z"));
        QCOMPARE(ed->text(), QStringLiteral("aXaa\nbbb\ncXZcc\n"));

        // A plain click leaves one caret; Ctrl+click (the jump) adds none.
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, Qt::AltModifier, textPoint(*ed, 1, 0));
        QCOMPARE(ed->caretCount(), 2);
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, textPoint(*ed, 1, 2));
        QCOMPARE(ed->caretCount(), 1);
        QTest::mouseClick(ed->viewport(), Qt::LeftButton, Qt::ControlModifier, textPoint(*ed, 0, 0));
        QCOMPARE(ed->caretCount(), 1);

        // Alt+drag still selects a rectangle.
        QTest::mousePress(ed->viewport(), Qt::LeftButton, Qt::AltModifier, textPoint(*ed, 0, 1));
        for (QPoint p : {textPoint(*ed, 1, 2), textPoint(*ed, 2, 3)}) {
            QMouseEvent drag(QEvent::MouseMove, p, ed->viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                             Qt::AltModifier);
            QApplication::sendEvent(ed->viewport(), &drag);
            QTest::qWait(120); // the component takes drag moves at most every so often
        }
        QTest::mouseRelease(ed->viewport(), Qt::LeftButton, Qt::AltModifier, textPoint(*ed, 2, 3));
        QVERIFY(send(*ed, Sci::SCI_SELECTIONISRECTANGLE));
        QCOMPARE(ed->caretCount(), 3); // one selection per line of the rectangle
        QVERIFY(ed->selectedText().startsWith(QStringLiteral("Xa")));
        QVERIFY(ed->selectedText().contains(QStringLiteral("XZ")));
    }

    void darkSchemeRecoloursPageMarginsAndHighlighter()
    {
        auto ed = makePage(fixtureText());
        ed->setTextColors(Qt::black, Qt::white);
        const long beginPos = ed->positionFromLineIndex(10, 0);
        auto keywordColor = [&] {
            QCoreApplication::processEvents(); // looks are rebuilt after control returns
            styleAll(*ed);
            const int style = int(send(*ed, Sci::SCI_GETSTYLEAT, beginPos));
            return bgrColor(send(*ed, Sci::SCI_STYLEGETFORE, style));
        };
        auto paper = [&] { return bgrColor(send(*ed, Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT)); };
        const QColor navy(0, 0, 0x80);
        QCOMPARE(keywordColor(), navy);
        QCOMPARE(paper(), QColor(Qt::white));

        ed->setDarkScheme(true);
        QCOMPARE(paper(), PascalLexer::toColor(qint32(editor::darkBackground(0xFFFFFF))));
        QVERIFY(paper().lightness() < 40);
        QCOMPARE(keywordColor(), PascalLexer::toColor(qint32(editor::darkForeground(0x800000))));
        QVERIFY(keywordColor().lightness() > 128);
        QCOMPARE(ed->marginType(1), QsciScintilla::SymbolMarginColor);
        const int styleOfText = int(send(*ed, Sci::SCI_GETSTYLEAT, ed->positionFromLineIndex(10, 0)));
        QCOMPARE(bgrColor(send(*ed, Sci::SCI_STYLEGETBACK, styleOfText)), paper());

        ed->setDarkScheme(false);
        QCOMPARE(paper(), QColor(Qt::white));
        QCOMPARE(keywordColor(), navy);
        QCOMPARE(ed->marginType(1), QsciScintilla::SymbolMargin);
    }

    void darkSchemeOptionAppliesAndSurvivesARestart()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        kit::setProgramDirForTesting(dir.path());
        const QString source = dir.filePath("a.pas");
        QVERIFY(kit::writeFileAtomically(source, "program a;\r\nbegin\r\nend.\r\n").ok);
        const QString lng = dir.filePath("PASCAL.PAS.lng");
        QVERIFY(QFile::copy(QUARN_DATA_DIR "/PASCAL.PAS.lng", lng));
        auto pagePaper = [](TIdeMainForm& form) {
            TSourceEditor* ed = form.CurrentEditor();
            return ed ? bgrColor(send(*ed, Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT)) : QColor();
        };
        {
            TIdeMainForm form;
            form.LoadSettings({source});
            QVERIFY(form.CurrentEditor());
            QCOMPARE(pagePaper(form), QColor(Qt::white));
            TOptionDlg* dlg = form.OptionDlg();
            dlg->PushForOpen(form.Options().Editor);
            auto* box = dlg->findChild<QCheckBox*>("DarkSchemeBox");
            QVERIFY(box && !box->isChecked());
            box->setChecked(true);
            form.ApplyEditorOptions();
            QCoreApplication::processEvents();
            QVERIFY(form.CurrentEditor()->darkScheme());
            QVERIFY(pagePaper(form).lightness() < 40);
            form.close();
        }
        QCOMPARE(TIniEditor(dir.filePath("QUARN.ini"), TFileLocation::PathInFileName).ReadBool("Editor", "DarkScheme", false),
                 true);
        {
            TIdeMainForm form;
            form.LoadSettings({source});
            QVERIFY(form.Options().Editor.DarkScheme);
            QVERIFY(form.CurrentEditor() && form.CurrentEditor()->darkScheme());
            QVERIFY(pagePaper(form).lightness() < 40);
            form.close();
        }
        kit::setProgramDirForTesting(QString());
    }
};

QTEST_MAIN(TestEditorComforts)
#include "tst_editor_comforts.moc"
