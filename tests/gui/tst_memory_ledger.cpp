// The memory ledger through the real main window and the stand-in compiler: each clean make adds
// a row beside the project file, a build that goes above the flash budget warns once, and the
// project information charts the rows and edits the budget.
#include "OnModal.h"
#include "SampleSlot.h"
#include "info/BuildLedger.h"
#include "info/ui/TInfoDlg.h"
#include "info/ui/TLedgerChart.h"
#include "info/ui/TLedgerPanel.h"

#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

class TstMemoryLedger : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::SampleWindow> m_sample;
    TIdeMainForm* m_form = nullptr;
    QStringList m_boxes; // texts of the message boxes that came up, each answered at once
    QTimer m_boxWatch;

    QString projectDir() const { return m_sample->projectDir(); }
    QString ledgerPath() const { return projectDir() + "Blinky.ledger.csv"; }
    QList<info::LedgerRow> rows() const
    {
        const auto ledger = info::readLedger(ledgerPath());
        return ledger ? ledger->rows : QList<info::LedgerRow>();
    }
    void make()
    {
        m_form->runCommand("MakeBtn");
        QVERIFY(!m_form->ErrorPanel()->isVisible());
    }

private slots:
    void init()
    {
        if (!QFileInfo(testsupport::standInCompiler()).isExecutable())
            QSKIP("the stand-in compiler is not built");
        m_sample = std::make_unique<testsupport::SampleWindow>();
        QCOMPARE(m_sample->prepare(), QString());
        m_boxes.clear();
        m_boxWatch.setInterval(20);
        connect(&m_boxWatch, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_boxes << box->text();
                box->accept();
            }
        });
    }

    void cleanup()
    {
        m_boxWatch.stop();
        m_boxWatch.disconnect();
        m_sample.reset();
    }

    void makesFillTheLedgerAndTheBudgetWarnsOncePerCrossing()
    {
        // A small device, so that the sample takes whole per cents of its flash; the budget was
        // set before (1 per cent): the first make goes above it.
        TIniEditor ini(projectDir() + "Blinky.ppro", TFileLocation::PathInFileName);
        QVERIFY(ini.WriteStr("MainParams", "CPUname", "mega8"));
        QVERIFY(info::writeFlashBudget(ini, 1));

        m_form = &m_sample->start();
        QVERIFY(testsupport::openSampleInSlot(*m_form, projectDir()));
        m_boxWatch.start();

        make();
        QCOMPARE(rows().size(), 1);
        const info::LedgerRow first = rows().first();
        QCOMPARE(first.build, 1);
        QVERIFY(qAbs(first.time.secsTo(QDateTime::currentDateTime())) < 120);
        QCOMPARE(first.flashSize, 8192); // the stand-in's mega8
        QVERIFY(first.flashUsed > 82);    // above 1 per cent
        QCOMPARE(first.ramSize, 1024);
        QVERIFY(first.ramUsed > 0);
        QCOMPARE(first.eepromSize, 512);
        QCOMPARE(first.eepromUsed, 2); // "Boots : Word" in EEPROM
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].startsWith("Flash use ") && m_boxes[0].endsWith("is above the budget of 1%"),
                 qPrintable(m_boxes[0]));
        QVERIFY(m_form->StatusTextOf("Panel9").contains("above the budget of 1%"));

        make(); // still above: no second warning
        QCOMPARE(rows().size(), 2);
        QCOMPARE(rows().last().build, 2);
        QCOMPARE(m_boxes.size(), 1);

        // The project information charts both builds, in per cent with the budget line, and the
        // budget is changed there.
        m_boxWatch.stop();
        int chartBuilds = 0;
        bool percent = false;
        std::optional<double> budgetLine;
        QString figures;
        testsupport::onModal<TInfoDlg>([&](TInfoDlg* dlg) {
            TLedgerPanel* panel = dlg->ledgerPanel();
            chartBuilds = int(panel->chart()->chart().builds.size());
            percent = panel->chart()->chart().percent;
            budgetLine = panel->chart()->chart().budgetLine;
            figures = panel->figuresLabel()->text();
            panel->budgetBox()->setValue(90);
            dlg->reject();
        });
        m_form->runCommand("InfoBtn");
        QCOMPARE(chartBuilds, 2);
        QVERIFY(percent);
        QCOMPARE(budgetLine, std::optional<double>(1.0));
        QVERIFY2(figures.startsWith("Build 2: Flash ") && figures.contains("EEPROM 0.4%"), qPrintable(figures));
        QCOMPARE(info::readFlashBudget(ini), 90);

        m_boxWatch.start();
        make(); // within the new budget
        QCOMPARE(rows().size(), 3);
        QCOMPARE(m_boxes.size(), 1);
    }
};

QTEST_MAIN(TstMemoryLedger)
#include "tst_memory_ledger.moc"
