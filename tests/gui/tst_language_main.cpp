// The language subsystem in the real main window: the dictionary, the highlighter on Pascal pages
// only, the options' colours, the "System &Admin" command and the mask dialog of the Controls page.
#include "build/ControlPage.h"
#include "editor/ui/PascalLexer.h"
#include "editor/ui/TSourceEditor.h"
#include "host/ui/IdeEvents.h"
#include "kit/Paths.h"
#include "language/ui/SyntaxPage.h"
#include "language/ui/TLanguageController.h"
#include "language/ui/TMaskDlg.h"
#include "language/ui/TSysAdmin.h"
#include "shell/ui/TIdeMainForm.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Each test gets a temporary program folder that holds only a copy of PASCAL.PAS.lng, and a main
// window whose settings name that language as Lang1.
class TestLanguageMain : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QUARN_DATA_DIR "/PASCAL.PAS.lng", m_dir->filePath("PASCAL.PAS.lng")));
        // The form looks for its language files in this folder. cleanup clears the folder setting
        // again only after the form is gone.
        kit::setProgramDirForTesting(m_dir->path());
        m_form = std::make_unique<TIdeMainForm>();
        m_form->LoadSettings({});
        m_form->MainIni().WriteStr("Languages", "Lang1", "PASCAL.PAS");
        m_lang = m_form->subsystems().language;
        QVERIFY(m_lang);
    }
    void cleanup()
    {
        // The form is destroyed before the program folder setting is cleared and the temporary
        // folder is removed, so it never outlives the files it uses.
        m_form.reset();
        kit::setProgramDirForTesting(QString());
        m_dir.reset();
    }

    void highlighterOnPascalPagesOnly()
    {
        QVERIFY(m_lang->Dictionary().Count() > 100); // "PASCAL.PAS.LNG" found as "PASCAL.PAS.lng"
        QsciScintilla pas, txt;
        m_lang->AttachHighlighter(&pas, "/p/Main.PAS");
        m_lang->AttachHighlighter(&txt, "/p/notes.txt");
        QVERIFY(qobject_cast<PascalLexer*>(pas.lexer()));
        QVERIFY(!txt.lexer());
        for (const char* name : {"a.ppas", "b.Inc", "c.pas"})
            QVERIFY2(TLanguageController::IsPascalFile(name), name);
        // A name without a dot and an extension is not a Pascal file, even if it reads "pas".
        QVERIFY(!TLanguageController::IsPascalFile("pas"));
        m_lang->AttachHighlighter(&pas, "/p/Main.bak"); // renamed: plain text again
        QVERIFY(!pas.lexer());

        // The workspace's editor control takes the highlighter's identifier characters as word
        // characters ("$" tails, "#").
        TSourceEditor source;
        m_lang->AttachHighlighter(&source, "/p/Unit1.inc");
        QVERIFY(qobject_cast<PascalLexer*>(source.lexer()));
        source.setText("x := abc$lo#1 + 2");
        // Index 7 is the "c" of "abc$lo#1" ("x", space, ":", "=", space, then "a" at 5). The whole
        // token comes back because "$" and "#" count as word characters.
        QCOMPARE(source.wordAtLineIndex(0, 7), QString("abc$lo#1"));
    }

    void optionsAndLanguageReachTheStyles()
    {
        QsciScintilla ed;
        m_lang->AttachHighlighter(&ed, "x.pas");
        ed.setText("begin end");
        ed.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        // The option's low byte is read as red: 0x0000FF must arrive as QColor(0xFF, 0, 0).
        m_form->Options().Editor.CmtColor = 0x0000FF;
        m_form->Options().Editor.CmtItalic = false;
        emit m_form->events().editorOptionsApplied(); // what applying the option dialog ends with
        QCOMPARE(ed.lexer()->color(tkComment), QColor(0xFF, 0, 0));
        QVERIFY(!ed.lexer()->font(tkComment).italic());

        // Another language file: "begin" is no longer a reserved word.
        QFile other(m_dir->filePath("OTHER.PAS.lng"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        // Each line is "word | number". "begin" is not among the three words, so after loading, it
        // is no longer reserved.
        other.write("alpha | 1\r\nbeta | 2\r\ngamma | 3\r\n");
        other.close();
        m_lang->LoadLanguage(other.fileName());
        ed.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        // Position 0 is the "b" of "begin", which now gets the identifier style.
        QCOMPARE(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0UL), long(tkIdentifier));
    }

    void systemAdminCommandShowsTheDialogAndReopens()
    {
        bool reopened = false;
        QObject context;
        // The connection is tied to context, so it ends with this test function and the lambda
        // never outlives the captured reopened.
        connect(&m_form->events(), &host::IdeEvents::languageChanged, &context, [&] { reopened = true; });
        QString shownPage;
        // runCommand blocks inside the modal dialog's loop. A zero timer runs once that loop has
        // started, then reads the page and closes the dialog.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<TSysAdmin*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            shownPage = dlg->NoteBook->tabText(dlg->NoteBook->currentIndex());
            dlg->reject();
        });
        QVERIFY(m_form->runCommand("SystemAdminItem"));
        // The first page: "Controls" of the build subsystem stands before "Syntax".
        QCOMPARE(shownPage, QString("Controls"));
        QVERIFY(reopened);
        // The settings name only Lang1, so the selector holds exactly one language.
        QCOMPARE(m_lang->SysAdmin()->findChild<QComboBox*>("LangSelect")->count(), 1);
    }

    void controlsPageEditsTheLanguageRowInTheMaskDialog()
    {
        build::ControlPageData data;
        // The rows are sized to ControlRowCount so that indexing RowLanguage stays in range.
        data.rows = QStringList(build::ControlRowCount, QString());
        data.rows[build::RowLanguage] = "PASCAL.PAS";
        data.fileMasks = "Pascal|*.pas";
        data.comments.Del1L = "{";
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<TMaskDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->findChild<QLineEdit*>("LangField")->setText("OTHER.PAS");
            dlg->findChild<QLineEdit*>("Desc2")->setText("Include");
            dlg->findChild<QLineEdit*>("Mask2")->setText("*.inc");
            dlg->accept();
        });
        QVERIFY(m_lang->SysAdmin()->EditControlLanguage(data));
        QCOMPARE(data.rows[build::RowLanguage], QString("OTHER.PAS"));
        // The second description and mask are appended as one more "description|mask" pair after
        // the existing one.
        QCOMPARE(data.fileMasks, QString("Pascal|*.pas|Include|*.inc"));
        // The comment delimiter is not touched by the dialog and comes back unchanged.
        QCOMPARE(data.comments.Del1L, QString("{"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TIdeMainForm> m_form;
    TLanguageController* m_lang = nullptr;
};

QTEST_MAIN(TestLanguageMain)
#include "tst_language_main.moc"
