// The version archive through the real main window: a project is opened into the slot, a
// snapshot is stored with a comment, the list shows it with its files, and restoring it over the
// project brings back the old text.
#include "OnModal.h"
#include "archive/ui/TSCCSdialog.h"
#include "archive/ui/TShowHistFile.h"
#include "archive/ui/TVersionArchive.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "projects/ui/TProjectAdmin.h"
#include "projects/ui/TProjectsController.h"
#include "shell/ui/TIdeMainForm.h"

#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testsupport::onModal;

// QVERIFY returns only from this void helper, so a failed open is recorded and the test itself
// goes on.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// An unreadable file reads as an empty array, which then fails the comparisons against the
// expected text.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstArchive : public QObject {
    Q_OBJECT
private slots:
    void storeListAndRestoreOverTheProject();
};

void TstArchive::storeListAndRestoreOverTheProject()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    const QString project = root + "Blink/";
    QDir().mkpath(project + "lib");
    // Points the program folder at the temporary one, which is where QUARN.ini is written a few
    // lines below; it is reset after the form is gone.
    kit::setProgramDirForTesting(root);
    // The [SCCS] section marks the main file and the Leds unit, so both show as checked, "[x]
    // Blink" and "[x] Leds", in the file list.
    writeFile(project + "Blink.ppro", "[MainParams]\nMainFile=Blink.pas\n[Units]\nLeds=lib/Leds.pas\n"
                                      "[SCCS]\n$MainFile=True\nLeds=True\n");
    writeFile(project + "Blink.pas", "program Blink; { old text }");
    writeFile(project + "lib/Leds.pas", "unit Leds; { old text }");
    // Registers the project under group A and name Blink, which SelectGroup and setSelectedProject
    // pick below.
    TIniEditor(root + "QUARN.ini", TFileLocation::PathInFileName).WriteStr("Projects_Pelmor", "A|Blink", project + "Blink.ppro");
    {
        TIdeMainForm form;
        form.LoadSettings({});
        auto* projects = form.subsystems().projects;
        projects->ProjectAdmin()->SelectGroup("A");
        projects->ProjectAdmin()->setSelectedProject("Blink");
        QVERIFY(projects->OpenChosenProject());
        auto* archive = form.subsystems().archive;
        QVERIFY(archive);
        // Replaces the folder dialog for the restore: returning the start folder makes the restore
        // go into the project itself.
        archive->Host().chooseFolder = [&](QWidget*, const QString&, const QString& start) {
            return start; // restore over the project's own folder
        };

        QStringList listed;
        QStringList files;
        QString question;
        // The handler is registered before the command that opens the dialog. The whole archive
        // session, store, list and restore, runs inside it while runCommand("SCCSbtn") waits.
        onModal<TSCCSdialog>([&](TSCCSdialog* dlg) {
            auto* hist = dlg->findChild<QListWidget*>("HistList");
            // Storing first asks for a comment. The proposed text is checked, then replaced, and
            // the replacement ends up in Backup.info.
            onModal<TShowHistFile>([](TShowHistFile* comment) {
                QVERIFY(comment->memo()->toPlainText().startsWith("Backup of Blink "));
                comment->memo()->setPlainText("before the change");
                comment->accept();
            });
            dlg->findChild<QPushButton*>("StoreBtn")->click();
            for (int i = 0; i < hist->count(); ++i)
                listed << hist->item(i)->text();

            // Row 0 is the snapshot just stored, and it is the only one.
            hist->setCurrentRow(0);
            auto* box = dlg->findChild<QListWidget*>("ListBox");
            for (int i = 0; i < box->count(); ++i) {
                const QListWidgetItem* item = box->item(i);
                // Heading rows have no check state and are recorded as "# ..."; file rows are
                // recorded as checked or unchecked.
                const bool checkable = item->data(Qt::CheckStateRole).isValid();
                files << (checkable ? (item->checkState() == Qt::Checked ? "[x] " : "[ ] ") : "# ") + item->text();
            }

            // The files are changed after the snapshot so that the restore has something to bring
            // back.
            writeFile(project + "Blink.pas", "program Blink; { new text }");
            writeFile(project + "lib/Leds.pas", "unit Leds; { new text }");
            // The restore asks before it overwrites. Clicking Yes lets it go on, and the question
            // text is kept for the check after the dialog closes.
            onModal<QMessageBox>([&](QMessageBox* warning) {
                question = warning->text();
                warning->button(QMessageBox::Yes)->click();
            });
            dlg->findChild<QPushButton*>("RestoreBtn")->click();
        });
        // Blocks until the handler above has run the session and the dialog has closed; the checks
        // below rely on what it recorded.
        QVERIFY(form.runCommand("SCCSbtn"));

        QCOMPARE(listed.size(), 1);
        // The entry is a date and time, as year.month.day hours:minutes, followed by the project
        // name.
        QVERIFY2(QRegularExpression("^20\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d Blink$").match(listed[0]).hasMatch(),
                 qPrintable(listed[0]));
        QCOMPARE(files, (QStringList{"# Project", "[x] Blink", "# Units", "[x] Leds", "# Includes", "# AnyFiles"}));
        QCOMPARE(question, QStringLiteral("This will overwrite files of the current version!"));
        QCOMPARE(readFile(project + "Blink.pas"), QByteArray("program Blink; { old text }"));
        QCOMPARE(readFile(project + "lib/Leds.pas"), QByteArray("unit Leds; { old text }"));
        // Snapshots are folders under _sccs_ in the project folder, and a single store makes
        // exactly one of them.
        const QStringList snapshots = QDir(project + "_sccs_").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(snapshots.size(), 1);
        QCOMPARE(readFile(project + "_sccs_/" + snapshots[0] + "/Backup.info"), QByteArray("before the change"));
        // The project is open in the slot again.
        QCOMPARE(form.workspace().Current().ProjectName, QStringLiteral("Blink"));
    }
    kit::setProgramDirForTesting(QString());
}

QTEST_MAIN(TstArchive)
#include "tst_archive.moc"
