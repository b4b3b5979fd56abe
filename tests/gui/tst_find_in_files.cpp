// "Find in files" and "Replace in files" walked through the real main window on a copy of the
// shipped program folder: the Search menu, the dialog's keys and buttons, the results window,
// the preview, the files and backups on disk and the open page afterwards.
#include "UserSession.h"

#include "editor/BackupFiles.h"
#include "search/ui/TFindInFilesController.h"
#include "search/ui/TFindInFilesDlg.h"
#include "search/ui/TFindInFilesResults.h"
#include "search/ui/TReplacePreviewDlg.h"
#include "search/ui/TSearchController.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;

class TstFindInFiles : public QObject {
    Q_OBJECT
private slots:
    void findsAcrossTheProjectAndOpensTheMatch();
    void replacePreviewsWritesWithBackupsAndReloadsTheOpenPage();
};

namespace {

// Fills the dialog the next command opens: the text typed into the focused search box, then
// the button `button` clicked.
void answerDialog(const QString& text, const QString& replacement = QString(),
                  const char* button = "FifOkBtn")
{
    onModal<TFindInFilesDlg>([=](TFindInFilesDlg* dlg) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !dlg->isAncestorOf(focus)) {
            dlg->reject();
            return;
        }
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, text);
        if (!replacement.isEmpty()) {
            auto* repl = dlg->findChild<QLineEdit*>(QStringLiteral("FifReplaceEdit"));
            repl->setFocus();
            QTest::keyClick(repl, Qt::Key_A, Qt::ControlModifier); // the last replacement stays offered
            QTest::keyClicks(repl, replacement);
        }
        QTest::mouseClick(dlg->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    });
}

QTreeWidgetItem* fileItem(QTreeWidget* tree, const QString& fileName)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0).contains(fileName))
            return tree->topLevelItem(i);
    return nullptr;
}

// The project "MyBlinky" loaded and its main file open, with an unsaved comment typed at its end.
bool openBlinkyWithUnsavedText(UserSession& s, const QString& typed)
{
    if (s.ownCopyOfSample(QStringLiteral("Blinky")).isEmpty())
        return false;
    s.start();
    if (!s.loadProject(QStringLiteral("MyBlinky")) || !s.openMainFile())
        return false;
    s.editor()->setFocus();
    s.key(Qt::Key_End, Qt::ControlModifier);
    s.type(typed);
    return s.editor()->isModified();
}

} // namespace

void TstFindInFiles::findsAcrossTheProjectAndOpensTheMatch()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(openBlinkyWithUnsavedText(s, QStringLiteral(" { LedsOn typed }")));
    auto* controller = s.form().subsystems().search->FindInFiles();
    QVERIFY(controller);

    answerDialog(QStringLiteral("ledson"));
    QVERIFY(s.clickMenu(QStringLiteral("FindInFilesItem")));
    QTRY_VERIFY(!controller->Running());

    TFindInFilesResults* results = controller->ResultsWindow();
    QVERIFY(results->isVisible());
    QTreeWidget* tree = results->Tree();
    // Blinky.pas: the call on disk and the comment only typed on its page; Leds.pas: two.
    QTreeWidgetItem* blinky = fileItem(tree, QStringLiteral("Blinky.pas"));
    QTreeWidgetItem* leds = fileItem(tree, QStringLiteral("Leds.pas"));
    QVERIFY(blinky && leds);
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(blinky->childCount(), 2);
    QCOMPARE(leds->childCount(), 2);
    QVERIFY2(results->CountText().startsWith(QStringLiteral("4 matches")), qPrintable(results->CountText()));
    QCOMPARE(leds->child(1)->text(0), QStringLiteral("24"));
    QCOMPARE(leds->child(1)->text(1), QStringLiteral("11"));
    QCOMPARE(leds->child(1)->text(2), QStringLiteral("procedure LedsOn(mask: Byte);"));

    // A click on the match opens Leds.pas at its line with the match selected.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(leds->child(1)).center());
    QTRY_VERIFY(s.editor() && s.editor()->FileName().endsWith(QStringLiteral("Leds.pas")));
    int line = -1, index = -1;
    s.editor()->getCursorPosition(&line, &index);
    QCOMPARE(line, 23);
    QCOMPARE(s.editor()->selectedText(), QStringLiteral("LedsOn"));

    // Enter on the other match goes there.
    tree->setFocus();
    tree->setCurrentItem(leds->child(0));
    QTest::keyClick(tree, Qt::Key_Return);
    s.editor()->getCursorPosition(&line, &index);
    QCOMPARE(line, 9);
}

void TstFindInFiles::replacePreviewsWritesWithBackupsAndReloadsTheOpenPage()
{
    UserSession s;
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(openBlinkyWithUnsavedText(s, QStringLiteral(" { LedsOn typed }")));
    TSourceEditor* page = s.editor();
    const QString leds = s.path(QStringLiteral("Projects/MyBlinky/Leds.pas"));
    const QString blinky = page->FileName();
    const QByteArray ledsBefore = fileBytes(leds);
    const QByteArray blinkyBefore = fileBytes(blinky);
    const EditorOptions& options = s.form().Options().Editor;
    QVERIFY(options.BackUp);

    // Cancel in the preview writes nothing.
    answerDialog(QStringLiteral("LedsOn"), QStringLiteral("LampsOn"));
    onModal<TReplacePreviewDlg>([](TReplacePreviewDlg* dlg) {
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("ReplacePreviewCancelBtn")), Qt::LeftButton);
    });
    QVERIFY(s.clickMenu(QStringLiteral("ReplaceInFilesItem")));
    QCOMPARE(fileBytes(leds), ledsBefore);
    QVERIFY(page->isModified());

    answerDialog(QStringLiteral("LedsOn"), QStringLiteral("LampsOn"));
    QStringList shown;
    onModal<TReplacePreviewDlg>([&](TReplacePreviewDlg* dlg) {
        QTreeWidget* tree = dlg->Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k)
                shown << tree->topLevelItem(i)->child(k)->text(1) + QStringLiteral(" -> ")
                        + tree->topLevelItem(i)->child(k)->text(2);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("ReplacePreviewOkBtn")), Qt::LeftButton);
    });
    QVERIFY(s.clickMenu(QStringLiteral("ReplaceInFilesItem")));
    QVERIFY2(shown.contains(QStringLiteral("procedure LedsOn(mask: Byte); -> procedure LampsOn(mask: Byte);")),
             qPrintable(shown.join('\n')));

    const QByteArray ledsAfter = fileBytes(leds);
    QVERIFY(!ledsAfter.contains("LedsOn"));
    QCOMPARE(ledsAfter.count("LampsOn"), 2);
    QCOMPARE(fileBytes(editor::backupNames(leds, options.BackUpExt).newest), ledsBefore);
    QCOMPARE(fileBytes(editor::backupNames(blinky, options.BackUpExt).newest), blinkyBefore);

    // The open page was searched in its typed text, written, and shows the file again.
    const QByteArray blinkyAfter = fileBytes(blinky);
    QVERIFY(blinkyAfter.contains("LampsOn(Pattern[i]);"));
    QVERIFY(blinkyAfter.contains("{ LampsOn typed }"));
    QCOMPARE(s.editor(), page);
    QVERIFY(!page->isModified());
    QVERIFY(page->text().contains(QStringLiteral("{ LampsOn typed }")));
    QVERIFY(!page->text().contains(QStringLiteral("LedsOn")));
}

QTEST_MAIN(TstFindInFiles)
#include "tst_find_in_files.moc"
