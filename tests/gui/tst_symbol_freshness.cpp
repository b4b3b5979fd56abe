// The line above the Project tree through the real main window and the stand-in compiler: after a
// make it tells the build and the symbol file's time; a source saved since, or a page with
// unsaved changes, adds the note; the next make clears it.
#include "SampleSlot.h"
#include "symbols/ReadSymbols.h"
#include "symbols/ui/TSymbolController.h"
#include "symbols/ui/TSymbolFreshness.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

class TstSymbolFreshness : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::SampleWindow> m_sample;

    QString projectDir() const { return m_sample->projectDir(); }
    QString symbolTime() const
    {
        return QFileInfo(symbolFileFor(projectDir() + "Blinky.pas")).lastModified().toString("hh:mm");
    }

private slots:
    void init()
    {
        if (!QFileInfo(testsupport::standInCompiler()).isExecutable())
            QSKIP("the stand-in compiler is not built");
        m_sample = std::make_unique<testsupport::SampleWindow>();
        QCOMPARE(m_sample->prepare(), QString());
    }

    void cleanup() { m_sample.reset(); }

    void projectPageTellsBuildTimeAndChangesSince()
    {
        TIdeMainForm* form = &m_sample->start();
        form->Options().Editor.SaveBefore = false; // the unsaved page below stays unsaved
        TSourceEditor* main = testsupport::openSampleInSlot(*form, projectDir());
        QVERIFY(main);
        TSymbolFreshness* freshness = form->subsystems().symbols->Freshness();
        QVERIFY(freshness);
        QLabel* label = freshness->label();
        QVERIFY(label);
        // It stands on the Project page, above the trees.
        QCOMPARE(label->parentWidget(), form->ProjectTree()->parentWidget());
        QVERIFY(label->isHidden()); // nothing read yet

        form->runCommand("MakeBtn");
        QVERIFY(!form->ErrorPanel()->isVisible());
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), "as of build 1, " + symbolTime());

        // Leds.pas saved after the make (by another editor, say).
        QFile leds(projectDir() + "Leds.pas");
        QVERIFY(leds.open(QIODevice::ReadWrite));
        QVERIFY(leds.setFileTime(QDateTime::currentDateTime().addSecs(30), QFileDevice::FileModificationTime));
        leds.close();
        freshness->Refresh();
        QVERIFY2(label->text().contains("Sources changed since: Leds.pas (make to refresh)"), qPrintable(label->text()));
        QVERIFY(!label->text().contains("unsaved"));

        main->insertAt("{ edited }", 1, 0);
        QVERIFY(main->isModified());
        freshness->Refresh();
        QVERIFY2(label->text().contains("Sources changed since: Leds.pas; unsaved: Blinky.pas"), qPrintable(label->text()));

        // The make compiles what is on disk: the unsaved page stays noted, the saved file does not.
        QVERIFY(leds.open(QIODevice::ReadWrite));
        QVERIFY(leds.setFileTime(QDateTime::currentDateTime().addSecs(-30), QFileDevice::FileModificationTime));
        leds.close();
        form->runCommand("MakeBtn");
        QVERIFY(label->text().startsWith("as of build 2, " + symbolTime()));
        QVERIFY2(label->text().contains("Unsaved: Blinky.pas"), qPrintable(label->text()));
        main->setModified(false);
        freshness->Refresh();
        QCOMPARE(label->text(), "as of build 2, " + symbolTime());

        // Another slot without a project shows nothing.
        form->SetCurrentSlot(1);
        QVERIFY(label->isHidden());
        form->SetCurrentSlot(0);
        QVERIFY(!label->isHidden());

        // A build counted elsewhere (not read here) does not change which build the symbols are of.
        QVERIFY(form->ProjectIni().WriteInt("MainParams", "PROJECTBUILD", 9));
        form->SetCurrentSlot(1);
        form->SetCurrentSlot(0);
        QCOMPARE(label->text(), "as of build 2, " + symbolTime());
    }
};

QTEST_MAIN(TstSymbolFreshness)
#include "tst_symbol_freshness.moc"
