// A new project for a chosen device, walked through the real main window on a fresh copy of the
// program folder: "New Project", the administration's new page, then the device dialog filled by
// keys (filter, clock, serial speed), a make with Ctrl+F9 through the bundled compiler, and the
// project information showing the device and its flash as the budget.
#include "BoxAnswerer.h"
#include "OnModal.h"
#include "UserSession.h"
#include "WalkFiles.h"
#include "info/BuildLedger.h"
#include "info/ui/TInfoDlg.h"
#include "info/ui/TLedgerPanel.h"
#include "kit/TIniEditor.h"
#include "projects/ui/TDirEditDlg.h"
#include "projects/ui/TNewDeviceDlg.h"
#include "projects/ui/TProjTABsel.h"
#include "projects/ui/TProjectAdmin.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using testsupport::onModal;
using testsupport::UserSession;

using testsupport::child;
using testsupport::readFile;

namespace {

QStringList listTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void typeInto(QWidget* w, const QString& text)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
}

// The administration's new page: name, folder (created), main file; "Save", then "Exit" loads it.
void fillNewProjectPage(const QString& name, const QString& dir)
{
    onModal<TProjectAdmin>([=](TProjectAdmin* admin) {
        auto* nameEdit = child<QLineEdit>(admin, "NameEdit");
        nameEdit->setFocus();
        QTest::keyClicks(nameEdit, name);
        onModal<TDirEditDlg>([&](TDirEditDlg* dlg) {
            auto* path = child<QLineEdit>(dlg, "NewPathEdit");
            path->selectAll();
            QTest::keyClicks(path, dir);
            onModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            QTest::keyClick(path, Qt::Key_Return);
        });
        child<QPushButton>(admin, "DirBtn")->click();
        auto* mainFile = child<QLineEdit>(admin, "MainFileEdit");
        mainFile->selectAll();
        QTest::keyClicks(mainFile, name + ".pas");
        onModal<TProjTABsel>([](TProjTABsel* sel) { sel->accept(); });
        child<QPushButton>(admin, "ProjSaveBtn")->click();
        child<QPushButton>(admin, "CancelBtn")->click();
    });
}

} // namespace

class TstNewProjectDevice : public QObject {
    Q_OBJECT
private slots:
    void newProjectForADeviceBuildsCleanly_data();
    void newProjectForADeviceBuildsCleanly();
    void cancellingTheDeviceKeepsTheWizardsProgram();
};

void TstNewProjectDevice::newProjectForADeviceBuildsCleanly_data()
{
    QTest::addColumn<QString>("filter");    // typed into the device filter
    QTest::addColumn<int>("downs");         // then Down pressed in the filter this often
    QTest::addColumn<QStringList>("shown"); // the devices the filter leaves
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("sizes");
    QTest::addColumn<QString>("clock"); // typed; empty keeps the family's default
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QByteArray>("defines"); // as the program has them
    QTest::addColumn<QByteArray>("report");  // what the compiler's resource report says of them
    QTest::newRow("AVR") << "328" << 0 << QStringList{"mega328  (AVR)"} << "mega328"
                         << "Flash 32 KB, RAM 2 KB, EEPROM 1 KB" << "16 MHz" << "38400"
                         << QByteArray("  ProcClock = 16000000;\n  Uart0     = 38400;\n")
                         << QByteArray("Clock=16000000\r\n\r\n[UART0]\r\nBaudRate=38400\r\n");
    QTest::newRow("XMega") << "xmega" << 1 << QStringList{"XMega32A4  (XMega)", "XMega128A1  (XMega)"} << "XMega128A1"
                           << "Flash 128 KB, RAM 8 KB, EEPROM 2 KB" << "" << "115200"
                           << QByteArray("  ProcClock = 32000000;\n  UartC0    = 115200;\n")
                           << QByteArray("[UARTC0]\r\nBaudRate=115200\r\n");
}

void TstNewProjectDevice::newProjectForADeviceBuildsCleanly()
{
    QFETCH(QString, filter);
    QFETCH(int, downs);
    QFETCH(QStringList, shown);
    QFETCH(QString, device);
    QFETCH(QString, sizes);
    QFETCH(QString, clock);
    QFETCH(QString, baud);
    QFETCH(QByteArray, defines);
    QFETCH(QByteArray, report);

    UserSession s;
    s.start();
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(s.loadSample("Blinky"));
    QTemporaryDir work;
    const QString dir = work.path() + "/Thermo/";

    fillNewProjectPage("Thermo", dir);
    QStringList listed;
    int listedAll = 0;
    QString sizesShown, problem;
    bool filterHasFocus = false, okAtFirst = false;
    onModal<TNewDeviceDlg>([&](TNewDeviceDlg* dlg) {
        auto* list = child<QListWidget>(dlg, "DeviceList");
        listedAll = list->count();
        okAtFirst = child<QPushButton>(dlg, "OKBtn")->isEnabled();
        // A window manager activates the dialog that opens after the administration closed; the
        // offscreen platform does not.
        QApplication::setActiveWindow(dlg);
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return dlg->reject();
        filterHasFocus = focus == child<QLineEdit>(dlg, "DeviceFilterEdit");
        QTest::keyClicks(focus, filter);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(focus, Qt::Key_Down);
        listed = listTexts(list);
        sizesShown = child<QLabel>(dlg, "DeviceSizes")->text();
        if (!clock.isEmpty())
            typeInto(child<QComboBox>(dlg, "ClockCombo"), clock);
        typeInto(child<QComboBox>(dlg, "BaudCombo"), baud);
        problem = child<QLabel>(dlg, "SetupProblem")->text();
        child<QPushButton>(dlg, "OKBtn")->click();
    });
    QVERIFY(s.clickMenu("NewProjectItem"));
    testsupport::BoxAnswerer boxes;
    QVERIFY(filterHasFocus);
    QCOMPARE(listedAll, 6); // every device the compiler describes
    QVERIFY(okAtFirst);     // the first device and the defaults are a valid choice
    QCOMPARE(listed, shown);
    QCOMPARE(sizesShown, sizes);
    QCOMPARE(problem, QString());
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));

    // The device in the project file, clock and serial speed in the program, on screen too.
    QCOMPARE(s.form().CurrentProj().ProjectFile, dir + "Thermo.ppro");
    QCOMPARE(TIniEditor(dir + "Thermo.ppro", TFileLocation::PathInFileName).ReadStr("MainParams", "CPUname", ""), device);
    const QByteArray program = readFile(dir + "Thermo.pas");
    QVERIFY2(program.startsWith("program Thermo;"), program.constData());
    QVERIFY2(program.contains("define\n" + defines), program.constData());
    QVERIFY2(program.contains(device.toLatin1()), "the wizard names the device");
    QVERIFY(s.editor());
    QCOMPARE(s.editor()->text().toUtf8(), program);

    // Made with Ctrl+F9: no errors in the file or the list, and the compiler took the settings.
    s.key(Qt::Key_F9, Qt::ControlModifier);
    QVERIFY2(QFileInfo::exists(dir + "Thermo.err"), qPrintable(boxes.texts.join('|')));
    QCOMPARE(readFile(dir + "Thermo.err").trimmed(), QByteArray());
    QCOMPARE(s.form().ErrorBox()->count(), 0);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    const QByteArray rept = readFile(dir + "Thermo.rept");
    QVERIFY2(rept.contains(report), rept.constData());

    // The project information names the device with its sizes; the budget is its whole flash.
    QString name, memory;
    int budget = -1;
    onModal<TInfoDlg>([&](TInfoDlg* dlg) {
        name = dlg->valueLabel("DeviceName")->text();
        memory = QStringLiteral("Flash %1, RAM %2, EEPROM %3")
                     .arg(dlg->valueLabel("DeviceFlash")->text(), dlg->valueLabel("DeviceRam")->text(),
                          dlg->valueLabel("DeviceEeprom")->text());
        budget = dlg->ledgerPanel()->budgetBox()->value();
        dlg->reject();
    });
    QVERIFY(s.clickMenu("ProjectInfoItem"));
    QCOMPARE(name, device);
    QCOMPARE(memory, sizes);
    QCOMPARE(budget, info::kWholeFlash);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
}

void TstNewProjectDevice::cancellingTheDeviceKeepsTheWizardsProgram()
{
    UserSession s;
    s.start();
    QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
    QVERIFY(s.loadSample("Blinky"));
    QTemporaryDir work;
    const QString dir = work.path() + "/Plain/";
    fillNewProjectPage("Plain", dir);
    bool filterEmptiesList = false;
    onModal<TNewDeviceDlg>([&](TNewDeviceDlg* dlg) {
        QApplication::setActiveWindow(dlg);
        QTest::keyClicks(child<QLineEdit>(dlg, "DeviceFilterEdit"), "nosuchchip");
        filterEmptiesList = child<QListWidget>(dlg, "DeviceList")->count() == 0
                            && !child<QPushButton>(dlg, "OKBtn")->isEnabled()
                            && child<QLabel>(dlg, "SetupProblem")->text().contains("No device matches");
        child<QPushButton>(dlg, "CancelBtn")->click();
    });
    QVERIFY(s.clickMenu("NewProjectItem"));
    QVERIFY(filterEmptiesList);
    // The project is made as before, on the compiler's defaults.
    QCOMPARE(s.form().CurrentProj().ProjectFile, dir + "Plain.ppro");
    QCOMPARE(TIniEditor(dir + "Plain.ppro", TFileLocation::PathInFileName).ReadStr("MainParams", "CPUname", "none"),
             QStringLiteral("none"));
    const QByteArray program = readFile(dir + "Plain.pas");
    QVERIFY2(program.startsWith("program Plain;") && !program.contains("Uart0"), program.constData());
}

QTEST_MAIN(TstNewProjectDevice)
#include "tst_new_project_device.moc"
