// The "Controls" page of the system administration on a temporary program folder.
#include "build/ui/TControlsPage.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "kit/ui/TPickBox.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace build;

// Each test runs the page against a Pelmor.Ctrl in a temporary folder, and init() rewrites that
// file before every test, so a save in one test never reaches the next.
class TstControlsPage : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString prog() const { return tmp.path() + "/"; }
    void writeControl(const QByteArray& text)
    {
        QFile f(prog() + "Pelmor.Ctrl");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString stored(const char* section, const char* key)
    {
        return TIniEditor(prog() + "Pelmor.Ctrl", TFileLocation::PathInFileName).ReadStr(section, key, "<none>");
    }

private slots:
    void init()
    {
        // Row 0 is expected as prog() + "tools/quarnc %Proj", so the page shows the file's {$i}
        // prefix as the program folder set here.
        kit::setProgramDirForTesting(prog());
        writeControl("[Controls]\nMake={$i}tools/quarnc %Proj\nSimulator=|2|7\nErrorFile=%Mp\\%Mb.err\n"
                     "[Delimiters]\nTLeftDelim=# :\nNLeftDelim=*\nNRightDelim=#\n"
                     "[DOCs]\nDocuComp=/docs/c.pdf\n");
    }

    void editStoreSaveWritesRelativeAndEmptiesTheList()
    {
        TControlsPage page;
        page.show();
        page.PageShow();
        TPickBox* box = page.ControlBox();
        auto* edit = page.findChild<QLineEdit*>("ControlEdit");
        // Captions count from 1 while indices count from 0: item 9 is "10 Prom", and item(6) below
        // is "7 Asm".
        QCOMPARE(box->count(), 16);
        QCOMPARE(box->ButtonCaption(9), QString("10 Prom"));
        QCOMPARE(box->RowText(0), prog() + "tools/quarnc %Proj");
        QCOMPARE(box->RowText(4), QString("|2|7"));
        QVERIFY(!edit->isEnabled());
        QVERIFY(!page.Changed());

        // click row "7 Asm", type, store
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(6)).center());
        // Clicking a row enables the edit; storing the row disables it again.
        QVERIFY(edit->isEnabled());
        edit->setText(prog() + "tools/asm %Proj");
        QTest::mouseClick(page.findChild<QPushButton*>("CtrlStoreBtn"), Qt::LeftButton);
        QVERIFY(!edit->isEnabled());
        QCOMPARE(box->RowText(6), prog() + "tools/asm %Proj");
        QVERIFY(page.Changed());

        // a picker replaces the whole row
        page.PickFile = [&](const QString& title, const QString&, const QString& dir) {
            return title == "Select Exe for Prommer" && dir == prog() ? prog() + "tools/prog" : QString();
        };
        page.findChild<QToolButton*>("PromFolder")->click();
        QCOMPARE(box->RowText(9), prog() + "tools/prog");
        page.findChild<QCheckBox*>("RomSimWait")->click();

        QTest::mouseClick(page.findChild<QPushButton*>("CtrlSaveBtn"), Qt::LeftButton);
        // On saving, the program folder is cut off again: prog() + "tools/asm %Proj" is written as
        // "tools/asm %Proj". Row 6 goes under the key Assembler and row 9 under RomSim.
        QCOMPARE(stored("Controls", "Assembler"), QString("tools/asm %Proj"));
        QCOMPARE(stored("Controls", "RomSim"), QString("tools/prog"));
        QCOMPARE(stored("Controls", "Make"), QString("tools/quarnc %Proj"));
        QCOMPARE(stored("Controls", "Simulator"), QString("|2|7"));
        QCOMPARE(stored("Waits", "RomSimW"), QString("False"));
        // The DOCs section, which the page never shows, survives the save unchanged.
        QCOMPARE(stored("DOCs", "DocuComp"), QString("/docs/c.pdf"));
        // after "Save" the rows are empty and closing asks nothing
        QCOMPARE(box->RowText(0), QString());
        bool asked = false;
        page.Ask = [&](const QString&) { asked = true; return true; };
        page.SaveControl(true);
        QVERIFY(!asked);
    }

    void errorFileRowOpensDefinitionsAndAskOnClose()
    {
        TControlsPage page;
        page.PageShow();
        QString shownFile;
        ErrorDelimiters shown;
        // The stub records what the page hands over, then changes the file and NLeftDelim and
        // returns true to accept them.
        page.EditErrorFile = [&](QString& file, ErrorDelimiters& d) {
            shownFile = file;
            shown = d;
            file = "%Mp\\errors.txt";
            d.NLeftDelim = "(";
            return true;
        };
        page.ControlBoxClick(RowErrorFile);
        QCOMPARE(shownFile, QString("%Mp\\%Mb.err"));
        QCOMPARE(shown.TLeftDelim, QString("# :"));
        QCOMPARE(shown.TRightDelim, QString()); // the page reads no defaults
        QVERIFY(page.Changed());

        QStringList questions;
        page.Ask = [&](const QString& q) { questions << q; return false; };
        page.SaveControl(true);
        QCOMPARE(questions, QStringList{"Control changed. Save?"});
        QCOMPARE(stored("Controls", "ErrorFile"), QString("%Mp\\%Mb.err")); // No: nothing written
        page.Ask = [&](const QString&) { return true; };
        page.SaveControl(true);
        QCOMPARE(stored("Controls", "ErrorFile"), QString("%Mp\\errors.txt"));
        QCOMPARE(stored("Delimiters", "NLeftDelim"), QString("("));
    }
};

QTEST_MAIN(TstControlsPage)
#include "tst_controls_page.moc"
