// The help and document entries of the "&Info" menu, F1 and the "?" button, on a fresh copy of
// the shipped program folder. Nothing is really opened: the openers' seams record what the
// desktop's viewer or a help program would have been given.
#include "BoxAnswerer.h"
#include "UserSession.h"
#include "build/ControlFile.h"
#include "build/ui/TBuildSubsystem.h"
#include "docs/ui/TContextHelpMode.h"
#include "docs/ui/TDocsSubsystem.h"
#include "kit/TIniEditor.h"
#include "kit/ui/TListDialog.h"
#include "kit/ui/TQuickOpenPopup.h"

#include <QLineEdit>
#include <QWhatsThis>
#include <algorithm>
#include <QListWidget>
#include <QTreeView>

using testsupport::BoxAnswerer;
using testsupport::UserSession;

// Each test function gets a new session in init and may seed files and control-file keys first;
// start then opens the main window and swaps every document opener for a recorder, so nothing
// reaches the desktop and the tests compare only what would have been opened or started.
class TstHelpMenus : public QObject {
    Q_OBJECT

    std::unique_ptr<UserSession> m_s;
    QStringList m_opened;  // given to the desktop's viewer (help and browsers)
    QStringList m_manuals; // manuals given to the desktop's viewer
    QStringList m_started; // help programs started: program, then arguments
    // Every recording opener returns this flag; false means a desktop with no viewer for the file.
    // It is read on each call, so a test can change it after start.
    bool m_desktopOpens = true;

    docs::TDocsSubsystem* docs() const { return m_s->form().subsystems().docs; }
    // Expected paths go through QDir::cleanPath so that doubled separators or "." parts from
    // joining the program folder with a relative name do not spoil the comparisons with the
    // recorded paths.
    QString prog(const QString& rel) const { return QDir::cleanPath(m_s->path(rel)); }
    // Makes a one-byte file at a path relative to the program folder. Extra permissions such as
    // QFile::ExeOwner are added to the ones the file got when it was created.
    void touch(const QString& rel, QFile::Permissions extra = {})
    {
        // QFile::open does not create missing folders, so the parent folders are made first.
        QDir().mkpath(QFileInfo(m_s->path(rel)).absolutePath());
        QFile f(m_s->path(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // An empty set of extra permissions leaves the file as it was created.
        if (extra)
            f.setPermissions(f.permissions() | extra);
    }
    // QVERIFY in a void helper returns only from the helper: a failed write still fails the test,
    // but the caller goes on.
    void setControl(const QString& section, const QString& key, const QString& value)
    {
        QVERIFY(TIniEditor(m_s->path("Pelmor.Ctrl"), TFileLocation::PathInFileName).WriteStr(section, key, value));
    }
    void start()
    {
        m_s->start();
        // record makes an opener bound to one list. Each call appends the path and answers with
        // m_desktopOpens as it is at that moment.
        const auto record = [this](QStringList* into) {
            return [this, into](const QString& path) {
                *into << path;
                return m_desktopOpens;
            };
        };
        docs()->OpenDocument = record(&m_opened);
        // A started help program always reports success; m_started receives the program first,
        // then its arguments.
        docs()->StartProgram = [this](const QString& program, const QStringList& args) {
            m_started << program << args;
            return true;
        };
        // Manuals go to their own list, so the help tests and the manual tests can check their
        // openers separately.
        m_s->form().subsystems().build->OpenDocument = record(&m_manuals);
    }

private slots:
    // init runs before every test function and every data row, so files, control-file edits and
    // recorded lists never carry over. The flag is reset here because start only installs the
    // recorders.
    void init()
    {
        m_s = std::make_unique<UserSession>();
        QVERIFY2(m_s->error().isEmpty(), qPrintable(m_s->error()));
        m_opened.clear();
        m_manuals.clear();
        m_started.clear();
        m_desktopOpens = true;
    }
    void cleanup() { m_s.reset(); }

    void ideHelpOpensOrSaysWhatIsMissing_data()
    {
        QTest::addColumn<QString>("helpFile");    // "HelpFile" of the control file
        QTest::addColumn<QStringList>("files");   // made in the program folder
        QTest::addColumn<QString>("viewer");      // "HelpViewer" of the settings
        QTest::addColumn<bool>("desktopOpens");
        QTest::addColumn<bool>("byF1");           // F1 away from an editor instead of the menu
        QTest::addColumn<QString>("opened");      // given to the desktop's viewer
        QTest::addColumn<QStringList>("started"); // help program and arguments
        QTest::addColumn<QString>("says");        // part of the message shown

        const QStringList html{"help/Compiler.html"};
        // No HelpFile key at all: nothing is opened and the one message names the missing key.
        QTest::newRow("shipped: none named") << "" << QStringList() << "" << true << false << "" << QStringList()
                                             << "key \"HelpFile\"";
        QTest::newRow("named, not there") << "{$i}help/Compiler.html" << QStringList() << "" << true << false << ""
                                          << QStringList() << "help/Compiler.html";
        QTest::newRow("desktop viewer") << "{$i}help/Compiler.html" << html << "" << true << false
                                        << "help/Compiler.html" << QStringList() << "";
        QTest::newRow("F1 away from an editor") << "{$i}help/Compiler.html" << html << "" << true << true
                                                << "help/Compiler.html" << QStringList() << "";
        // With a compiled help named, the IDE's own help beside it is what opens: "QUARN.chm"
        // reaches the viewer, though "Compiler.hlp" was the name given.
        QTest::newRow("IDE help beside the compiled help")
            << "{$i}help/Compiler.hlp" << QStringList{"help/Compiler.chm", "help/QUARN.chm"} << "" << true << false
            << "help/QUARN.chm" << QStringList() << "";
        // The file exists and is handed over once, but the desktop answers false, so the message
        // points at the HelpViewer setting instead.
        QTest::newRow("desktop has no viewer") << "{$i}help/Compiler.html" << html << "" << false << false
                                               << "help/Compiler.html" << QStringList()
                                               << "key \"HelpViewer\"";
        // A configured viewer takes over: nothing goes to the desktop, and the program is started
        // with the help file as its only argument.
        QTest::newRow("configured viewer") << "{$i}help/Compiler.html" << QStringList{"help/Compiler.html", "bin/viewer"}
                                           << "{prog}bin/viewer" << true << false << ""
                                           << QStringList{"bin/viewer", "help/Compiler.html"} << "";
        // A viewer name that is no file leads to a message that repeats that name, and nothing is
        // started.
        QTest::newRow("configured viewer missing") << "{$i}help/Compiler.html" << html << "no-such-help-viewer-here"
                                                   << true << false << "" << QStringList()
                                                   << "no-such-help-viewer-here";
    }

    void ideHelpOpensOrSaysWhatIsMissing()
    {
        QFETCH(QString, helpFile);
        QFETCH(QStringList, files);
        QFETCH(QString, viewer);
        QFETCH(bool, desktopOpens);
        QFETCH(bool, byF1);
        QFETCH(QString, opened);
        QFETCH(QStringList, started);
        QFETCH(QString, says);

        // Files under "bin/" get the owner's execute bit so that the configured viewer is a
        // runnable program.
        for (const QString& f : files)
            touch(f, f.startsWith("bin/") ? QFile::ExeOwner : QFile::Permissions());
        if (!helpFile.isEmpty())
            setControl("Controls", "HelpFile", helpFile);
        start();
        // "{prog}bin/viewer" becomes the program folder followed by "bin/viewer", which is what
        // prog("bin/viewer") expects in m_started.
        if (!viewer.isEmpty())
            m_s->form().MainIni().WriteStr("Tools", "HelpViewer", QString(viewer).replace("{prog}", m_s->path("")));
        m_desktopOpens = desktopOpens;

        BoxAnswerer boxes;
        if (byF1) {
            QTest::keyClick(&m_s->form(), Qt::Key_F1);
        } else {
            QVERIFY(m_s->clickMenu("HelpIdeItem"));
        }
        // An empty expectation means nothing was given to the desktop; otherwise exactly one path,
        // cleaned in the same way.
        QCOMPARE(m_opened, opened.isEmpty() ? QStringList() : QStringList{prog(opened)});
        QStringList expectStarted;
        for (const QString& s : started)
            expectStarted << prog(s);
        QCOMPARE(m_started, expectStarted);
        // An empty expected text demands that no message box was shown; otherwise exactly one box
        // whose text contains it.
        if (says.isEmpty()) {
            QCOMPARE(boxes.texts, QStringList());
        } else {
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts[0].contains(says), qPrintable(boxes.texts[0]));
        }
    }

    void folderBrowserListsItsFolderAndOpensTheChosenFile_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("folder");     // "" keeps the shipped default
        QTest::addColumn<QStringList>("files");  // made in the program folder
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");     // the one file left by the typed text
        QTest::addColumn<int>("listed");         // files listed before typing; -1: those of the folder on disk

        QTest::newRow("shipped data sheets") << "DataSheetsItem" << "DataSheets" << "" << QStringList() << "memory"
                                             << "DataSheets/mega128-memory.txt" << -1;
        QTest::newRow("shipped driver headers") << "DriverHeadersItem" << "DriverHeaders" << "" << QStringList()
                                                << "serp" << "DriverHeaders/SerPort.pas" << -1;
        // Three files are made, but only two are listed: the hidden ".hidden.pdf" is left out
        // while the file in the XMega subfolder is listed. Typing "128a" then leaves only
        // XMega128A1.pdf.
        QTest::newRow("folder of the control file")
            << "DataSheetsItem" << "DataSheets" << "{$i}sheets"
            << QStringList{"sheets/mega8.pdf", "sheets/XMega/XMega128A1.pdf", "sheets/.hidden.pdf"} << "128a"
            << "sheets/XMega/XMega128A1.pdf" << 2;
    }

    void folderBrowserListsItsFolderAndOpensTheChosenFile()
    {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        QFETCH(QString, folder);
        QFETCH(QStringList, files);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(int, listed);

        for (const QString& f : files)
            touch(f);
        if (!folder.isEmpty())
            setControl("DOCs", key, folder);
        start();
        // A value of -1 counts the plain files directly in the shipped folder. Without
        // QDir::Hidden, QDir::Files leaves hidden files out.
        if (listed < 0)
            listed = QDir(m_s->path(key)).entryList(QDir::Files).size();

        BoxAnswerer boxes;
        QVERIFY(m_s->clickMenu(entry));
        // Only two folders have a browser, so any key other than "DataSheets" selects the driver
        // headers.
        kit::TQuickOpenPopup* browser = docs()->Browser(key == "DataSheets" ? docs::DocFolder::DataSheets
                                                                            : docs::DocFolder::DriverHeaders);
        QVERIFY(browser->isVisible());
        QCOMPARE(browser->View()->model()->rowCount(), listed);
        QTest::keyClicks(browser->FilterEdit(), typed);
        // Exactly one row must remain so that Return has a single file to open.
        QCOMPARE(browser->View()->model()->rowCount(), 1);
        QTest::keyClick(browser->FilterEdit(), Qt::Key_Return);
        QVERIFY(!browser->isVisible());
        QCOMPARE(m_opened, QStringList{prog(chosen)});
        QCOMPARE(boxes.texts, QStringList());

        // A file the desktop has no viewer for says so.
        m_desktopOpens = false;
        // The same browser is reused. Its filter is typed again because the menu entry opens it
        // anew.
        QVERIFY(m_s->clickMenu(entry));
        QTest::keyClicks(browser->FilterEdit(), typed);
        QTest::keyClick(browser->FilterEdit(), Qt::Key_Return);
        // The message may appear only after the key press returns, so the count is polled.
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(prog(chosen)), qPrintable(boxes.texts[0]));
    }

    void missingDocumentFolderIsNamedWithItsKey_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::newRow("data sheets") << "DataSheetsItem" << "DataSheets";
        QTest::newRow("driver headers") << "DriverHeadersItem" << "DriverHeaders";
        QTest::newRow("devices") << "SupportedDevicesItem" << "Devices";
    }

    void missingDocumentFolderIsNamedWithItsKey()
    {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        // The test expects "{$i}" to resolve to the program folder, which is why the message must
        // name prog("gone").
        setControl("DOCs", key, "{$i}gone");
        start();
        BoxAnswerer boxes;
        QVERIFY(m_s->clickMenu(entry));
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(prog("gone")), qPrintable(boxes.texts[0]));
        QVERIFY2(boxes.texts[0].contains("key \"" + key + "\""), qPrintable(boxes.texts[0]));
        QCOMPARE(m_opened, QStringList());
    }

    void supportedDevicesListsTheShippedDescriptions()
    {
        // One damaged description beside the shipped ones.
        QFile bad(m_s->path("Devices/odd.dev"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("[Device]\nName=odd\nFlash=much\n");
        bad.close();
        // The damaged file is counted by the "*.dev" filter, so one is subtracted to get the
        // number of shipped descriptions.
        const int shipped = QDir(m_s->path("Devices")).entryList({"*.dev"}, QDir::Files).size() - 1;
        QVERIFY(shipped > 0);
        start();

        QStringList lines;
        testsupport::onModal<TListDialog>([&](TListDialog* dlg) {
            lines = dlg->lines();
            dlg->reject();
        });
        QVERIFY(m_s->clickMenu("SupportedDevicesItem"));
        QCOMPARE(lines.size(), 1 + shipped + 3); // header, devices, blank, "Not read:", the damaged one
        QVERIFY(lines[0].startsWith("Device"));
        QStringList rows;
        for (const QString& line : lines)
            rows << line.simplified();
        // simplified collapses the padding between columns into single spaces, so the rows match
        // whatever column widths are used.
        QVERIFY2(rows.contains("mega128 AVR 128 KB 4 KB 4 KB"), qPrintable(lines.join('\n')));
        QVERIFY2(rows.contains("XMega128A1 XMega 128 KB 8 KB 2 KB"), qPrintable(lines.join('\n')));
        // "much" is not a size, so the damaged description is reported last, by its file name and
        // the key that failed.
        QCOMPARE(lines.last(), QString("odd.dev: not a size: Flash"));
    }

    // Every manual of section "DOCs" has its entry in the Info menu, and each entry opens its own.
    void everyManualHasItsInfoEntry()
    {
        // Each Info menu entry is paired with the key of section "DOCs" that names its manual.
        const std::pair<const char*, const char*> entries[] = {
            {"CompilerManualItem", "DocuComp"},     {"DriverManualItem", "DocuStd"},
            {"ProfiDriverManualItem", "DocuProfi"}, {"ToolsManualItem", "DocuTool"},
            {"ReferenceManualItem", "DocuRef"},     {"OptimiserManualItem", "DocuOptimiser"},
            {"ReleaseNewsItem", "ReleaseNews"},     {"ProgrammerManualItem", "DocuProg"},
        };
        // With as many entries as manuals, and distinct keys, every manual in build::kManuals has
        // exactly one entry.
        QCOMPARE(int(std::size(entries)), build::ManualCount);
        for (const build::ManualDef& m : build::kManuals) {
            touch("manuals/" + QString(m.fileName));
            // Each key gets the manual's absolute path, and the file is created there first.
            setControl("DOCs", m.key, m_s->path("manuals/" + QString(m.fileName)));
        }
        start();
        for (const auto& [entry, key] : entries) {
            // The list is cleared before each click, so every entry must open exactly its own
            // manual.
            m_manuals.clear();
            QVERIFY2(m_s->clickMenu(entry), entry);
            const auto it = std::find_if(std::begin(build::kManuals), std::end(build::kManuals),
                                         [key = key](const build::ManualDef& m) { return QString(m.key) == key; });
            QCOMPARE(m_manuals, QStringList{prog("manuals/" + QString(it->fileName))});
        }

        // A manual that is there but that no program opens is not asked for again.
        m_desktopOpens = false;
        QStringList asked;
        // Any request to locate a manual is recorded and finds nothing. An empty list later shows
        // that the existing file was not searched for again.
        m_s->form().subsystems().build->LocateManual = [&](const QString& file) {
            asked << file;
            return QString();
        };
        BoxAnswerer boxes;
        QVERIFY(m_s->clickMenu("ToolsManualItem"));
        QCOMPARE(asked, QStringList());
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(prog("manuals/DocuTools.pdf")), qPrintable(boxes.texts[0]));
    }

    void contextHelpButtonAsksForHelpOnWhatIsClicked()
    {
        start();
        QVERIFY(m_s->loadSample("Blinky"));
        TSourceEditor* editor = m_s->openMainFile();
        QVERIFY(editor);
        QApplication::setActiveWindow(&m_s->form()); // the project dialog was the active window last
        QVERIFY(QTest::qWaitForWindowActive(&m_s->form()));
        QAbstractButton* button = m_s->toolButton("BtnContexthelp");
        auto* mode = docs()->ContextHelp();

        // A click into the editor asks for help on the word under the mouse (the shipped control
        // file names no compiled help, so the answer says which word was asked about).
        BoxAnswerer boxes;
        button->click();
        QVERIFY(mode->Active());
        QVERIFY(button->isChecked());
        // Adding 4 puts the position inside "NextStep", after "Next", so the word under the mouse
        // is NextStep.
        const int pos = editor->text().indexOf("NextStep(s: Byte)") + 4;
        // Scintilla gives the pixel at the top of the line; 2 is added so the click lands inside
        // the line rather than on its upper edge.
        const QPoint at(int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, long(pos))),
                        int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, long(pos))) + 2);
        // This one click both asks for help and ends the mode, which also unchecks the button.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!mode->Active());
        QVERIFY(!button->isChecked());
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains("\"NextStep\""), qPrintable(boxes.texts[0]));

        // A click on a tool button shows its description and does not run it.
        button->click();
        QAbstractButton* find = m_s->toolButton("FindBtn");
        QVERIFY(find->isEnabled());
        QTest::mouseClick(find, Qt::LeftButton);
        QVERIFY(!mode->Active());
        QWidget* shown = nullptr;
        // The What's This popup has Qt's internal class name "QWhatsThat"; it is found among the
        // visible top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && QByteArray(w->metaObject()->className()) == "QWhatsThat")
                shown = w;
        QVERIFY(shown);
        QWhatsThis::hideText();
        // The count is still one: the click on Find added no message box.
        QCOMPARE(boxes.texts.size(), 1);
        // No modal window is open, which shows that Find did not run.
        QVERIFY(!QApplication::activeModalWidget());

        // Escape leaves the mode; the next click is an ordinary one.
        button->click();
        // Escape goes to whatever has the focus, and to the form if nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &m_s->form(), Qt::Key_Escape);
        QVERIFY(!mode->Active());
        QVERIFY(!button->isChecked());
    }
};

QTEST_MAIN(TstHelpMenus)
#include "tst_help_menus.moc"
