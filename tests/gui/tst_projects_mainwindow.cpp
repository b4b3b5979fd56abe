// The project commands through the real main window: a new project chosen in the administration
// is opened into the current slot, and its files dialog works on that slot's project.
#include "OnModal.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "projects/ui/TAddDlg.h"
#include "projects/ui/TProjTABsel.h"
#include "projects/ui/TProjectAdmin.h"
#include "projects/ui/TProjectsController.h"
#include "shell/ui/TIdeMainForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
using testsupport::onModal;
} // namespace

// Qt Test runs each private slot of this class as one test case.
class TstProjectsMainWindow : public QObject {
    Q_OBJECT
private slots:
    void newProjectIsOpenedIntoTheCurrentSlot();
};

void TstProjectsMainWindow::newProjectIsOpenedIntoTheCurrentSlot()
{
    // The temporary folder stands in as the program folder, so the settings file and the project
    // live under it and vanish with it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The trailing slash lets every later path be formed as root plus a relative name.
    const QString root = dir.path() + QLatin1Char('/');
    kit::setProgramDirForTesting(root);
    QDir().mkpath(root + "Pump");
    {
        // The form lives in its own block so it is destroyed before the program folder is reset at
        // the end.
        TIdeMainForm form;
        form.LoadSettings({});
        auto* projects = form.subsystems().projects;
        QVERIFY(projects);
        QString requested;
        // Records each load request as name, "/" or "/sample/", then group, for the comparison
        // after the command.
        connect(projects, &TProjectsController::loadProjectRequested, this,
                [&](const QString& name, bool sample, const QString& group) {
                    requested = name + (sample ? "/sample/" : "/") + group;
                });

        // The handler must be queued before runCommand opens the modal administration, because
        // that call blocks until the dialog closes.
        onModal<TProjectAdmin>([&](TProjectAdmin* admin) {
            QTest::keyClicks(admin->findChild<QLineEdit*>("NameEdit"), "Pump");
            admin->model().directory = root + "Pump/";
            auto* mainFile = admin->findChild<QLineEdit*>("MainFileEdit");
            // The field starts with a proposed name, so it is emptied before typing.
            mainFile->clear();
            QTest::keyClicks(mainFile, "Pump.pas");
            // Queued before the save click, which opens the group selector.
            onModal<TProjTABsel>([](TProjTABsel* sel) {
                sel->findChild<QRadioButton*>("GroupC")->click();
                sel->accept();
            });
            admin->findChild<QPushButton*>("ProjSaveBtn")->click();
            admin->findChild<QPushButton*>("CancelBtn")->click(); // "Exit": the new project is loaded
        });
        QVERIFY(form.runCommand("NewProjectItem"));

        // Name "Pump", not a sample, group "C" gives "Pump/C".
        QCOMPARE(requested, QStringLiteral("Pump/C"));
        const tProjRec& slot = form.CurrentProj();
        QCOMPARE(slot.ProjectName, QStringLiteral("Pump"));
        // The key is the group, a bar, then the project name.
        QCOMPARE(slot.ProjectKey, QStringLiteral("C|Pump"));
        QCOMPARE(slot.ProjectFile, root + "Pump/Pump.ppro");
        QCOMPARE(slot.MainFile, root + "Pump/Pump.pas");
        QCOMPARE(form.workspace().HistoryList.value(0), QStringLiteral("C|Pump"));
        QCOMPARE(projects->Host().currentProject().projectFile, root + "Pump/Pump.ppro");
        TIniEditor settings(root + "QUARN.ini", TFileLocation::PathInFileName);
        QCOMPARE(settings.ReadStr("Projects_Pelmor", "C|Pump", ""), root + "Pump/Pump.ppro");
    }
    kit::setProgramDirForTesting(QString());
}

QTEST_MAIN(TstProjectsMainWindow)
#include "tst_projects_mainwindow.moc"
