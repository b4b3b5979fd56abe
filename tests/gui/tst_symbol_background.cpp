// A large symbol file is read on a worker thread: after a make the window goes on answering the
// user while a progress bar runs above the Project tree, then the trees, the go-to-symbol list
// and the slot's figures show the new symbols.
#include "kit/ui/TQuickOpenPopup.h"
#include "shell/ui/TIdeMainForm.h"
#include "symbols/ui/TGoToSymbol.h"
#include "symbols/ui/TSymbolController.h"
#include "SampleSlot.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QSemaphore>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

class TstSymbolBackground : public QObject {
    Q_OBJECT
private slots:
    void windowAnswersWhileTheSymbolsAreRead()
    {
        if (!QFileInfo(testsupport::standInCompiler()).isExecutable())
            QSKIP("the stand-in compiler is not built");
        testsupport::SampleWindow sample;
        QCOMPARE(sample.prepare(), QString());
        TIdeMainForm& form = sample.start();
        TSourceEditor* main = testsupport::openSampleInSlot(form, sample.projectDir());
        QVERIFY(main);

        // Every symbol file counts as large here; the worker waits until the test lets it go.
        TSymbolController* symbols = form.subsystems().symbols;
        symbols->BackgroundReadBytes = 0;
        QSemaphore gate;
        symbols->Slot(0).workerStarts = [&gate] { gate.acquire(); };
        QProgressBar* progress = symbols->ReadingProgress();
        QVERIFY(progress);
        QVERIFY(progress->isHidden());

        form.action("MakeItem")->trigger();
        QCOMPARE(form.CurrentProj().ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1), 1);
        QVERIFY(symbols->Slot(0).isReading());
        QVERIFY(!progress->isHidden());
        QTreeWidget* project = form.Tree(TIdeMainForm::TreeKind::Project, 0);

        // The reading cannot end before the gate opens: a key posted now is taken by the editor
        // through the event loop while the symbols are still being read.
        main->setFocus();
        const QString before = main->text();
        QCoreApplication::postEvent(main, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        QTRY_COMPARE(main->text().size(), before.size() + 1);
        QVERIFY(symbols->Slot(0).isReading());
        QVERIFY(!progress->isHidden());

        gate.release();
        QTRY_VERIFY(progress->isHidden());
        QVERIFY(!symbols->Slot(0).isReading());
        const QList<QTreeWidgetItem*> ticks =
            project->findItems(QStringLiteral("Ticks Word"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(ticks.size(), 1);
        QVERIFY(form.CurrentProj().CodeSize > 0);
        QCOMPARE(form.CurrentProj().ProjectFunctions.value(0), QStringLiteral("PROJECT Blinky"));

        // Ctrl+Shift+O lists the symbols just read.
        kit::TQuickOpenPopup* popup = form.subsystems().goToSymbol->Popup();
        QTest::keyClick(main, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(popup->isVisible());
        QTest::keyClicks(popup->FilterEdit(), "ticks");
        QCOMPARE(popup->View()->model()->index(0, 0).data().toString(), QStringLiteral("Ticks"));
        QTest::keyClick(popup->FilterEdit(), Qt::Key_Escape);
    }
};

QTEST_MAIN(TstSymbolBackground)
#include "tst_symbol_background.moc"
