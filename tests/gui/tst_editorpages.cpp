// Editor pages through the real main window: open, edit, save with backups, close with the
// confirmation, files changed on disk, read-only files, unnamed files, tab dragging, the text
// commands and the notepad.
#include "BoxAnswerer.h"
#include "editor/FileState.h"
#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "shell/Beautifier.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/TPrivateNotepad.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using testsupport::BoxAnswerer;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& data)
{
    QVERIFY(kit::writeFileAtomically(path, data).ok); // a new inode: the change is always seen
}

} // namespace

class TstEditorPages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openEditSaveAndCloseWithConfirmation();
    void unnamedFilesAndSaveAs();
    void changedOnDiskIsOfferedForReload();
    void readOnlyFileKeepsItsText();
    void failedSaveKeepsTextAndFile();
    void tabDragReorders();
    void hardTabsBeautifierAndNotepad();

private:
    QString file(const QString& name) const { return m_dir->filePath(name); }
    TSourceEditor* current() const { return m_form->CurrentEditor(); }
    QTabWidget* pages() const { return m_form->CurrentPageControl(); }
    void start(const QString& firstFile);
    void activate() { emit qApp->applicationStateChanged(Qt::ApplicationActive); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TIdeMainForm> m_form;
    EditorPages* m_pages = nullptr;
    std::unique_ptr<BoxAnswerer> m_boxes;
};

void TstEditorPages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    kit::setProgramDirForTesting(m_dir->path());
    m_boxes = std::make_unique<BoxAnswerer>();
    writeAll(file("a.pas"), "program a;\r\nbegin\r\nend.\r\n");
    writeAll(file("b.txt"), "notes\r\n");
    writeAll(file("c.inc"), "const c = 1;\r\n");
}

void TstEditorPages::cleanup()
{
    kit::setAtomicWriteFaultForTesting({});
    m_form.reset();
    m_boxes.reset();
    kit::setProgramDirForTesting(QString());
    m_dir.reset();
}

// A file named on the command line opens in slot 0 and the start-up ends there.
void TstEditorPages::start(const QString& firstFile)
{
    m_form = std::make_unique<TIdeMainForm>();
    m_pages = m_form->Pages();
    QVERIFY(m_pages);
    m_form->resize(1000, 700);
    m_form->show();
    m_form->LoadSettings({firstFile});
    QVERIFY(!m_form->Starting());
    QCOMPARE(pages()->count(), 1);
}

void TstEditorPages::openEditSaveAndCloseWithConfirmation()
{
    start(file("a.pas"));
    QCOMPARE(pages()->tabText(0), QString("a"));
    QCOMPARE(current()->FileName(), file("a.pas"));
    QVERIFY(m_pages->OpenFile(file("b.txt"), false));
    QCOMPARE(pages()->count(), 2);
    QVERIFY(m_pages->OpenFile(file("A.PAS"), false)); // open already: only activated
    QCOMPARE(pages()->count(), 2);
    QCOMPARE(pages()->currentIndex(), 0);
    QVERIFY(!m_pages->OpenFile(file("unit.PCU"), true));
    QVERIFY(!m_pages->OpenFile(file("nothere.pas"), false));
    QTRY_COMPARE(m_boxes->texts.size(), 1);
    QVERIFY(m_boxes->texts.last().contains("nothere.pas\" not found"));
    QCOMPARE(pages()->count(), 2);

    // Edit and save: the previous version becomes the backup.
    current()->setCursorPosition(1, 5);
    QTest::keyClicks(current(), " x:=1;");
    QVERIFY(current()->isModified());
    QVERIFY(m_form->runCommand("SaveItem"));
    QVERIFY(!current()->isModified());
    // The last line holds "END": an empty line follows it.
    QCOMPARE(readAll(file("a.pas")), QByteArray("program a;\r\nbegin x:=1;\r\nend.\r\n\r\n"));
    QCOMPARE(readAll(file("a.bak")), QByteArray("program a;\r\nbegin\r\nend.\r\n"));

    // Close a modified page: "No" drops the changes, "Yes" saves them.
    QTest::keyClicks(current(), "dropped");
    m_boxes->answer(QMessageBox::No);
    QVERIFY(m_form->runCommand("CloseFileItem"));
    QCOMPARE(pages()->count(), 1);
    QVERIFY(m_boxes->texts.last().startsWith("Confirm save editor file:"));
    QCOMPARE(readAll(file("a.pas")), QByteArray("program a;\r\nbegin x:=1;\r\nend.\r\n\r\n"));
    QCOMPARE(current()->FileName(), file("b.txt"));
    current()->setCursorPosition(0, 0);
    QTest::keyClicks(current(), "kept ");
    m_boxes->answer(QMessageBox::Yes);
    QVERIFY(m_form->runCommand("CloseFileItem"));
    QCOMPARE(pages()->count(), 0);
    QCOMPARE(readAll(file("b.txt")), QByteArray("kept notes\r\n"));
    QVERIFY(!current());
}

void TstEditorPages::unnamedFilesAndSaveAs()
{
    start(file("a.pas"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_form->runCommand("NewFileItem"));
    QCOMPARE(pages()->tabText(1), QString("NONAME1"));
    QCOMPARE(pages()->tabText(3), QString("NONAME3"));
    pages()->setCurrentIndex(2);
    QTest::keyClicks(current(), "begin end.");
    QString askedTitle;
    m_pages->askSaveFile = [&](const QString& title, const QString&, const QString&, const QString&) {
        askedTitle = title;
        return file("d.pas");
    };
    QVERIFY(m_form->runCommand("SaveItem")); // an unnamed file is saved under a name
    QCOMPARE(askedTitle, QString("Save NONAME2 As"));
    QCOMPARE(readAll(file("d.pas")), QByteArray("begin end.\r\n"));
    QCOMPARE(pages()->tabText(2), file("d")); // outside the project folder: the path
    QVERIFY(!current()->isModified());
    QVERIFY(m_form->runCommand("NewFileItem"));
    QCOMPARE(pages()->tabText(pages()->currentIndex()), QString("NONAME2"));
    QVERIFY(m_form->windowTitle().endsWith("-[NONAME2]"));
}

void TstEditorPages::changedOnDiskIsOfferedForReload()
{
    start(file("a.pas"));
    TSourceEditor* ed = current();
    ed->setCursorPosition(2, 1);
    writeAll(file("a.pas"), "program a;\r\nbegin\r\n  writeln;\r\nend.\r\n");
    m_boxes->answer(QMessageBox::Yes);
    activate();
    QCOMPARE(m_boxes->texts.size(), 1);
    QVERIFY(m_boxes->texts[0].contains("has changed! Reload File?"));
    QCOMPARE(ed->lineAt(3), QString("  writeln;"));
    QCOMPARE(ed->caretLine(), 3);
    QVERIFY(!ed->isModified());

    // Cancel keeps the text and is not asked again until the file changes again.
    writeAll(file("a.pas"), "changed\r\n");
    m_boxes->answer(QMessageBox::Cancel);
    activate();
    QCOMPARE(m_boxes->texts.size(), 2);
    QCOMPARE(ed->lineAt(3), QString("  writeln;"));
    activate();
    QCOMPARE(m_boxes->texts.size(), 2);
    writeAll(file("a.pas"), "changed again\r\n");
    m_boxes->answer(QMessageBox::Yes);
    activate();
    QCOMPARE(m_boxes->texts.size(), 3);
    QCOMPARE(ed->lineAt(1), QString("changed again"));

    // A file deleted by another program is not offered: the editor keeps the only copy.
    QFile::remove(file("a.pas"));
    activate();
    QCOMPARE(m_boxes->texts.size(), 3);
    QCOMPARE(ed->lineAt(1), QString("changed again"));
}

void TstEditorPages::readOnlyFileKeepsItsText()
{
    QFile::setPermissions(file("c.inc"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    start(file("a.pas"));
    QVERIFY(m_pages->OpenFile(file("c.inc"), false));
    TSourceEditor* ed = current();
    QVERIFY(ed->isReadOnly());
    ed->setReadOnly(false); // the user forces the editor writable; the file stays protected
    QTest::keyClicks(ed, "x");
    int dialogs = 0;
    m_pages->askSaveFile = [&](const QString&, const QString&, const QString&, const QString&) {
        ++dialogs;
        return QString(); // the user cancels Save As
    };
    m_boxes->answer(QMessageBox::Abort);
    QVERIFY(m_form->runCommand("SaveItem"));
    QVERIFY(m_boxes->texts.last().contains("is read-only !"));
    QCOMPARE(dialogs, 1);
    QCOMPARE(readAll(file("c.inc")), QByteArray("const c = 1;\r\n"));

    // Closing: "Yes", the read-only box, Save As cancelled: the page and its text stay.
    m_boxes->answer(QMessageBox::Yes);
    m_boxes->answer(QMessageBox::Abort);
    QVERIFY(m_form->runCommand("CloseFileItem"));
    QCOMPARE(pages()->count(), 2);
    QCOMPARE(current(), ed);
    QCOMPARE(ed->lineAt(1), QString("xconst c = 1;"));
}

void TstEditorPages::failedSaveKeepsTextAndFile()
{
    start(file("a.pas"));
    QTest::keyClicks(current(), "{typed}");
    kit::setAtomicWriteFaultForTesting([](const char* step, const QString&) { return qstrcmp(step, "write") != 0; });
    QVERIFY(m_form->runCommand("SaveItem"));
    QCOMPARE(m_boxes->texts.size(), 1);
    QVERIFY(m_boxes->texts[0].contains("a.pas"));
    QCOMPARE(readAll(file("a.pas")), QByteArray("program a;\r\nbegin\r\nend.\r\n"));
    QVERIFY(current()->isModified());
    QCOMPARE(current()->lineAt(1), QString("{typed}program a;"));

    // The autosave on a full disk: told once, though the timer ticks on while the message is up;
    // the text stays in the editor and the file on disk stays as it was.
    auto* timer = m_form->findChild<QTimer*>("TimerAutoSave");
    QVERIFY(timer);
    m_boxes->texts.clear();
    m_boxes->onBox = [timer] { QTest::qWait(50); timer->stop(); };
    timer->setInterval(5);
    timer->start();
    QTRY_COMPARE(m_boxes->texts.size(), 1);
    QTest::qWait(50);
    QCOMPARE(m_boxes->texts.size(), 1);
    QVERIFY(m_boxes->texts[0].contains("a.pas"));
    QCOMPARE(readAll(file("a.pas")), QByteArray("program a;\r\nbegin\r\nend.\r\n"));
    QVERIFY(current()->isModified());
    QCOMPARE(current()->lineAt(1), QString("{typed}program a;"));
}

void TstEditorPages::tabDragReorders()
{
    start(file("a.pas"));
    QVERIFY(m_pages->OpenFile(file("b.txt"), false));
    QVERIFY(m_pages->OpenFile(file("c.inc"), false));
    QTabBar* bar = pages()->tabBar();
    auto drag = [bar](int from, int to) {
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->tabRect(from).center());
        QTest::mouseMove(bar, bar->tabRect(to).center());
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->tabRect(to).center());
    };
    drag(0, 0); // onto its own tab: refused
    QCOMPARE(pages()->tabText(0), QString("a"));
    drag(0, 2); // onto the third tab: it becomes the third
    QCOMPARE(pages()->tabText(0), QString("b.txt"));
    QCOMPARE(pages()->tabText(1), QString("c.inc"));
    QCOMPARE(pages()->tabText(2), QString("a"));
    QCOMPARE(current()->FileName(), file("a.pas"));
    QCOMPARE(m_pages->editorOfPage(pages(), 2), current());
    if (const QByteArray shot = qgetenv("QUARN_SCREENSHOT"); !shot.isEmpty()) {
        current()->setErrorMark(3, 1, false, 2);
        current()->setErrorMark(5, 1, true, 2);
        current()->setBookmark(1, 1, 1);
        m_pages->SetEditorReadOnly(m_pages->editorOfPage(pages(), 1), true);
        QTest::qWait(50);
        m_form->grab().save(QString::fromLocal8Bit(shot));
    }
}

void TstEditorPages::hardTabsBeautifierAndNotepad()
{
    writeAll(file("t.pas"), "program t;\r\nvar\ta:integer;\r\nbegin\r\na:=1;if a=1 then a:=2;\r\nend.\r\n");
    start(file("t.pas"));
    TSourceEditor* ed = current();
    ed->setTabWidth(8);
    QVERIFY(m_form->runCommand("ReplaceTabsItem"));
    QCOMPARE(ed->lineAt(2), QString("var     a:integer;"));
    QVERIFY(ed->isModified());

    if (!shell::beautifierProgram().isEmpty()) {
        m_form->UpdateButtons();
        m_boxes->answer(QMessageBox::Ignore); // modified: the warning is passed
        QVERIFY(m_form->runCommand("FormatBtn"));
        QVERIFY(m_boxes->texts.last().contains("unexpected  formatting results"));
        QVERIFY(ed->text().contains("  a := 1;"));
        QVERIFY(ed->isModified());
    }

    // Escape in the editor opens the private notepad; its text is kept in the program folder.
    m_boxes->onDialog = [](QDialog* dlg) {
        if (auto* notepad = qobject_cast<TPrivateNotepad*>(dlg)) {
            notepad->editor()->setPlainText("remember the milk");
            notepad->accept();
        }
    };
    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_Escape);
    QVERIFY(readAll(TPrivateNotepad::notesFile()).contains("remember the milk"));
}

QTEST_MAIN(TstEditorPages)
#include "tst_editorpages.moc"
