// The "Syntax" page of the system administration and the file-mask dialog, driven offscreen in a
// temporary program folder.
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "language/ui/SyntaxPage.h"
#include "language/ui/TMaskDlg.h"
#include "language/ui/TSysAdmin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// Each test works in a fresh temporary program folder. It holds a copy of the PASCAL.PAS language
// file, a control file naming it, and a settings file.
class TestSyntaxAdmin : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Resetting the pointer deletes the previous test's folder with its files. A new one is
        // made for this test.
        m_dir.reset(new QTemporaryDir);
        m_programDir = m_dir->path() + '/';
        QVERIFY(QFile::copy(QUARN_DATA_DIR "/PASCAL.PAS.lng", m_programDir + "PASCAL.PAS.lng"));
        QFile control(m_programDir + "Pelmor.Ctrl");
        QVERIFY(control.open(QIODevice::WriteOnly));
        // The control file uses CRLF line ends. Its [Diverse] Language entry names the language
        // the dialog loads when shown.
        control.write("[Diverse]\r\nLanguage=PASCAL.PAS\r\n");
        control.close();
        // PASCAL.PAS is registered as Lang1, so a language made in a test becomes Lang2.
        m_settings.reset(new TIniEditor(m_programDir + "QUARN.ini", TFileLocation::PathInFileName));
        m_settings->WriteStr("Languages", "Lang1", "PASCAL.PAS");
        // The recorded questions and messages start empty in each test. m_answer is set by the
        // tests themselves before any prompt.
        m_questions.clear();
        m_messages.clear();
    }

    void showingLoadsTheControlFileLanguage()
    {
        TSysAdmin dlg(m_settings.get(), m_programDir);
        // The page's hooks are replaced before show(), so prompts and messages go into the lists
        // and no message box opens.
        hookPage(dlg);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QString("System Administration"));
        auto* box = dlg.findChild<QListWidget*>("SyntaxBox");
        // The shipped language file gives more than 100 words.
        QVERIFY(box->count() > 100);
        QCOMPARE(dlg.findChild<QComboBox*>("LangSelect")->currentText(), QString("PASCAL.PAS"));

        // Edit shows the word's look; storing the same word in another case replaces it.
        const QList<QListWidgetItem*> byte = box->findItems("Byte", Qt::MatchExactly);
        QCOMPARE(byte.size(), 1);
        box->setCurrentItem(byte.first());
        click(dlg, "SyntEditBtn");
        QCOMPARE(edit(dlg, "SyntaxEdit")->text(), QString("Byte"));
        QVERIFY(dlg.findChild<QRadioButton*>("NormBtn")->isChecked());
        const int count = box->count();
        // Storing "BYTE" in bold replaces "Byte" in place. The count stays the same, and a
        // case-sensitive search no longer finds "Byte".
        edit(dlg, "SyntaxEdit")->setText("BYTE");
        click(dlg, "BoldBtn");
        click(dlg, "SyntStoreBtn");
        QCOMPARE(box->count(), count);
        QVERIFY(!box->findItems("BYTE", Qt::MatchExactly).isEmpty());
        QVERIFY(box->findItems("Byte", Qt::MatchCaseSensitive | Qt::MatchExactly).isEmpty());

        // Closing offers to save the changed language.
        m_answer = false;
        dlg.reject();
        QCOMPARE(m_questions, QStringList({"Language PASCAL.PAS\rchanged. Save?"}));
        QFile file(m_programDir + "PASCAL.PAS.lng");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\r\nByte | "));
    }

    void newLanguageIsRegisteredThenStoredAndSaved()
    {
        TSysAdmin dlg(m_settings.get(), m_programDir);
        hookPage(dlg);
        dlg.show();
        auto* name = edit(dlg, "LngNameEdit");
        auto* ext = edit(dlg, "ExtEdit");
        // The name and extension fields stay hidden until LngNewBtn is pressed. The extension then
        // starts as ".pas".
        QVERIFY(!name->isVisible());
        click(dlg, "LngNewBtn");
        QVERIFY(name->isVisible() && ext->isVisible());
        QCOMPARE(ext->text(), QString(".pas"));
        ext->setText(".bas");
        name->setText("BA");
        // editingFinished is emitted directly to commit the name. "BA" is rejected as too short,
        // and the name field is hidden again.
        emit name->editingFinished();
        QCOMPARE(m_messages, QStringList({"Name too short"}));
        QVERIFY(!name->isVisible());

        click(dlg, "LngNewBtn");
        name->setText("BASIC");
        emit name->editingFinished();
        auto* select = dlg.findChild<QComboBox*>("LangSelect");
        // The new language's name is the name plus the extension, "BASIC.bas". It is selected and
        // registered as Lang2.
        QCOMPARE(select->currentText(), QString("BASIC.bas"));
        QCOMPARE(m_settings->ReadStr("Languages", "Lang2", ""), QString("BASIC.bas"));

        click(dlg, "LngLoadBtn"); // no file yet: reported, name kept for saving
        QCOMPARE(m_messages.size(), 2);
        QVERIFY(m_messages.last().startsWith("Cannot open file"));

        // All three words are stored blue and italic. Only "rem" has the case box checked, which
        // gives it a different stored number.
        for (const char* w : {"print", "goto", "rem"}) {
            edit(dlg, "SyntaxEdit")->setText(w);
            click(dlg, "ColorGrid12"); // blue
            click(dlg, "ItalicBtn");
            dlg.findChild<QCheckBox*>("CaseBtn")->setChecked(QByteArray(w) == "rem");
            click(dlg, "SyntStoreBtn");
        }
        click(dlg, "SyntSaveBtn");
        QFile file(m_programDir + "BASIC.bas.lng");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved file has one "word | number" line per word, with CRLF line ends. The words are
        // sorted, not in the order they were stored.
        QCOMPARE(file.readAll(), QByteArray("goto | 33488896\r\nprint | 33488896\r\nrem | 301924352\r\n"));

        // Deleting the language empties its entry but leaves the file.
        m_answer = true;
        click(dlg, "LngDelBtn");
        QCOMPARE(m_questions.last(), QString("Delete Language ?"));
        // The default "x" is not returned, so the Lang2 entry still exists but is empty. The file
        // itself is left on disk.
        QCOMPARE(m_settings->ReadStr("Languages", "Lang2", "x"), QString());
        QCOMPARE(select->findText("BASIC.bas"), -1);
        QVERIFY(QFile::exists(m_programDir + "BASIC.bas.lng"));
        dlg.reject();
    }

    void pagesCloseInReverseOrder()
    {
        TSysAdmin dlg(m_settings.get(), m_programDir);
        hookPage(dlg);
        QStringList order;
        auto* controls = new QWidget;
        // Index 0 puts Controls before Syntax. The two callbacks record when the page is shown and
        // when it is closed.
        dlg.addPage(controls, "Controls", 0, [&] { order << "show Controls"; }, [&] { order << "close Controls"; });
        QCOMPARE(dlg.NoteBook->tabText(0), QString("Controls"));
        QCOMPARE(dlg.NoteBook->tabText(1), QString("Syntax"));
        dlg.show();
        // Storing a word marks the language as changed, so cancelling has something to offer to
        // save.
        edit(dlg, "SyntaxEdit")->setText("zzz");
        click(dlg, "SyntStoreBtn");
        m_answer = true;
        // This confirm hook replaces the one set by hookPage. It records only the first part of
        // the question and declines.
        dlg.syntaxPage()->confirm = [&](const QString& q) {
            order << "offer " + q.section('\r', 0, 0);
            return false;
        };
        click(dlg, "SyntCancelBtn");
        // Showing runs the Controls show callback. On cancel, Syntax (the later tab) offers its
        // save before Controls closes.
        QCOMPARE(order, QStringList({"show Controls", "offer Language PASCAL.PAS", "close Controls"}));
        QVERIFY(!dlg.isVisible());
    }

    void maskDialogSplitsFieldsAndConvertsCodes()
    {
        TMaskDlg dlg;
        MaskDlgData data;
        data.languages = QStringList({"BASIC.bas", "PASCAL.PAS"});
        data.language = "PASCAL.PAS";
        // The masks split on "|" into description and mask pairs. The empty field between the two
        // bars leaves Desc2 empty and puts "*.inc" in Mask2.
        data.fileMasks = "Pascal|*.pas||*.inc";
        data.delimiters = {"{", "}", "", QString(QChar(20))};
        dlg.setValues(data);
        dlg.show();
        QCOMPARE(edit(dlg, "Mask2")->text(), QString("*.inc"));
        // Each delimiter shows its character code beside it: "{" gives 123, an empty one 000, and
        // QChar(20) gives 20.
        QCOMPARE(edit(dlg, "ComDel1LCode")->text(), QString("123"));
        QCOMPARE(edit(dlg, "ComDel2LCode")->text(), QString("000"));
        QCOMPARE(edit(dlg, "ComDel2RCode")->text(), QString("20"));

        edit(dlg, "ComDel1RCode")->clear();
        // Typing 300 is held to 255, and the character field follows with QChar(255).
        QTest::keyClicks(edit(dlg, "ComDel1RCode"), "300");
        QCOMPARE(edit(dlg, "ComDel1RCode")->text(), QString("255"));
        QCOMPARE(edit(dlg, "ComDel1R")->text(), QString(QChar(255)));
        edit(dlg, "ComDel2L")->clear();
        // Typing a character updates its code field, so "(" gives 040.
        QTest::keyClicks(edit(dlg, "ComDel2L"), "(");
        QCOMPARE(edit(dlg, "ComDel2LCode")->text(), QString("040"));

        auto* pick = dlg.findChild<QListWidget*>("LangPick");
        // Double-clicking the first entry of the pick list selects BASIC.bas.
        emit pick->itemDoubleClicked(pick->item(0));
        const MaskDlgData out = dlg.values();
        QCOMPARE(out.language, QString("BASIC.bas"));
        QCOMPARE(out.fileMasks, QString("Pascal|*.pas")); // the rebuild stops at the empty Desc2
        QCOMPARE(out.delimiters[1], QString(QChar(255)));
        QCOMPARE(out.delimiters[2], QString("("));
    }

private:
    // Routes every confirm question into m_questions, answering with m_answer, and every message
    // into m_messages.
    void hookPage(TSysAdmin& dlg)
    {
        dlg.syntaxPage()->confirm = [this](const QString& q) {
            m_questions << q;
            return m_answer;
        };
        dlg.syntaxPage()->inform = [this](const QString& m) { m_messages << m; };
    }
    // Q_ASSERT checks only in debug builds. In a release build a wrong object name yields a null
    // pointer.
    static QLineEdit* edit(QWidget& w, const char* name)
    {
        auto* e = w.findChild<QLineEdit*>(name);
        Q_ASSERT(e);
        return e;
    }
    // Looking up QAbstractButton lets one helper click push buttons, radio buttons, check boxes
    // and colour grid cells alike.
    static void click(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QAbstractButton*>(name);
        Q_ASSERT(b);
        b->click();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_programDir;
    std::unique_ptr<TIniEditor> m_settings;
    QStringList m_questions;
    QStringList m_messages;
    bool m_answer = true;
};

QTEST_MAIN(TestSyntaxAdmin)
#include "tst_syntax_admin.moc"
