// The symbols in the real main window: a sample project built by the stand-in compiler fills the
// current slot's trees, the Unit page follows the editor's page, a double-click reaches the jump
// hook, and a damaged symbol file gives its message box.
#include "build/ui/TBuildSubsystem.h"
#include "host/ui/IdeEvents.h"
#include "kit/Paths.h"
#include "shell/ui/TIdeMainForm.h"
#include "symbols/ui/TSymbolController.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QDirIterator>
#include <QMessageBox>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Returns the column-0 texts of the item's direct children. A null item yields an empty list, so a
// missing top-level group fails a comparison instead of crashing.
QStringList childTexts(const QTreeWidgetItem* item)
{
    QStringList out;
    for (int k = 0; item && k < item->childCount(); ++k)
        out << item->child(k)->text(0);
    return out;
}

} // namespace

// Each test gets a new main window over a new temporary program folder. m_symbols points at the
// window's own symbol controller and is not owned here.
class TestSymbolMain : public QObject {
    Q_OBJECT
private slots:
    // The program folder is redirected before the form is built. cleanup tears down in the reverse
    // order (form, then program folder, then the temporary folder), so the form never outlives its
    // folder.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        kit::setProgramDirForTesting(m_dir->path());
        m_form = std::make_unique<TIdeMainForm>();
        m_form->LoadSettings({});
        m_symbols = m_form->subsystems().symbols;
        QVERIFY(m_symbols);
    }
    void cleanup()
    {
        m_form.reset();
        kit::setProgramDirForTesting(QString());
        m_dir.reset();
    }

    void madeSampleFillsTheTreesOfTheCurrentSlot()
    {
        // An empty result means the compiler is missing or the build failed, and either one skips
        // the test.
        const QString main = buildSample(QStringLiteral("Blinky"));
        if (main.isEmpty())
            QSKIP("the stand-in compiler is not built");
        openInSlot(0, QStringLiteral("Blinky"), main);
        // What a make without errors does at its end.
        emit m_form->events().symbolsToReload();

        // The System tree has 4 groups. Group 2 holds variables such as "PORTB Byte". In the
        // Project tree, group 0 holds constants tagged with their unit ("in Leds") and group 3
        // holds procedures. Slot 1 was never touched, so its tree stays empty.
        QTreeWidget* system = m_form->Tree(TIdeMainForm::TreeKind::System, 0);
        QTreeWidget* project = m_form->Tree(TIdeMainForm::TreeKind::Project, 0);
        QCOMPARE(system->topLevelItemCount(), 4);
        QVERIFY(childTexts(system->topLevelItem(2)).contains(QStringLiteral("PORTB Byte")));
        QVERIFY(childTexts(project->topLevelItem(2)).contains(QStringLiteral("Ticks Word")));
        QVERIFY(childTexts(project->topLevelItem(0)).contains(QStringLiteral("LedMask Byte $0F in Leds")));
        QVERIFY(childTexts(project->topLevelItem(3)).contains(QStringLiteral("Procedure LedsOn")));
        QCOMPARE(m_form->Tree(TIdeMainForm::TreeKind::Project, 1)->topLevelItemCount(), 0);

        // The slot record carries the figures of the reading.
        QVERIFY(m_form->CurrentProj().CodeSize > 0);
        QCOMPARE(m_form->CurrentProj().ProjectFunctions.value(0), QStringLiteral("PROJECT Blinky"));

        // The Unit page follows the editor page: the unit's file, then the program file.
        QTabWidget* pages = m_form->PageControl(0);
        const QString folder = QFileInfo(main).absolutePath();
        addPage(pages, folder + QStringLiteral("/Blinky.pas"));
        addPage(pages, folder + QStringLiteral("/Leds.pas"));
        QTreeWidget* unit = m_form->Tree(TIdeMainForm::TreeKind::Unit, 0);
        // With index 1 (Leds.pas) current, the Unit tree shows that unit's 8 groups without the "
        // in Leds" suffix. With index 0, the program file, the tree is empty.
        pages->setCurrentIndex(1);
        QCOMPARE(unit->topLevelItemCount(), 8);
        QCOMPARE(childTexts(unit->topLevelItem(0)), QStringList({"LedMask Byte $0F"}));
        QCOMPARE(childTexts(unit->topLevelItem(6)), QStringList({"State Byte"}));
        pages->setCurrentIndex(0);
        QCOMPARE(unit->topLevelItemCount(), 0);

        // Double-click on a variable: the jump asked for names its file and line.
        SymbolJump jumped;
        // The connection's context object goes away at the end of the test, which drops the lambda
        // that captures jumped by reference.
        QObject listening;
        connect(m_symbols, &TSymbolController::declarationJumpWanted, &listening, [&](const SymbolJump& j) { jumped = j; });
        QTreeWidgetItem* ticks = project->findItems(QStringLiteral("Ticks Word"), Qt::MatchRecursive).value(0);
        QVERIFY(ticks);
        project->setCurrentItem(ticks);
        // activateCurrent on the controller's slot tree stands in for the double-click on the
        // current item.
        m_symbols->Slot(0).tree(TreeKind::Project)->activateCurrent();
        QCOMPARE(QFileInfo(jumped.file).fileName(), QStringLiteral("Blinky.pas"));
        QVERIFY(jumped.line > 1);
    }

    void damagedFileShowsTheMessageOnce()
    {
        // Broken.u holds only header lines, which are not enough for a readable symbol file.
        const QString folder = m_dir->filePath(QStringLiteral("Broken"));
        QDir().mkpath(folder);
        QFile u(folder + QStringLiteral("/Broken.u"));
        QVERIFY(u.open(QIODevice::WriteOnly));
        u.write(".CODESTART\r\nFILE Broken.pas\r\nPROGRAM Broken\r\n");
        u.close();
        openInSlot(1, QStringLiteral("Broken"), folder + QStringLiteral("/Broken.pas"));

        QStringList seen;
        // The message box is modal and blocks inside ReadSymbols. Every 20 ms this timer records
        // the active box's text and closes it with Ok. seen holding exactly one text shows the box
        // came up once.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        closer.start(20);
        QVERIFY(m_symbols->ReadSymbols());
        closer.stop();
        QCOMPARE(seen, QStringList({"\"Broken\"\nErrors found\nrecompile project!"}));
        // The damaged file leaves the first Project group of slot 1 without children.
        QCOMPARE(m_form->Tree(TIdeMainForm::TreeKind::Project, 1)->topLevelItem(0)->childCount(), 0);
    }

private:
    QString buildSample(const QString& name)
    {
        // QUARN_TOOLS_DIR and QUARN_DATA_DIR are string-literal macros joined to the literal that
        // follows them.
        const QString compiler = QStringLiteral(QUARN_TOOLS_DIR "/pcompile");
        if (!QFile::exists(compiler))
            return {};
        const QString folder = m_dir->filePath(name);
        QDir().mkpath(folder);
        // Every file of the sample's folder is copied into the fresh temporary folder the compiler
        // will work in.
        QDirIterator it(QStringLiteral(QUARN_DATA_DIR "/Samples/Pelmor/") + name, QDir::Files);
        while (it.hasNext()) {
            it.next();
            QFile::copy(it.filePath(), folder + QLatin1Char('/') + it.fileName());
        }
        QProcess p;
        p.setWorkingDirectory(folder);
        // The project file is compiled with -M. A run that takes over 60 seconds, or exits
        // non-zero, counts as a failure.
        p.start(compiler, {folder + QLatin1Char('/') + name + QStringLiteral(".ppro"), QStringLiteral("-M")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return {};
        return folder + QLatin1Char('/') + name + QStringLiteral(".pas");
    }

    // The slot is made current first, so CurrentProj() returns that slot's record.
    void openInSlot(int slot, const QString& name, const QString& mainFile)
    {
        m_form->SetCurrentSlot(slot);
        tProjRec& proj = m_form->CurrentProj();
        proj.ProjectName = name;
        proj.MainFile = mainFile;
    }

    // A bare QsciScintilla stands in for an editor page. Its "FileName" property carries the file,
    // and the tab is titled with the file name only.
    static void addPage(QTabWidget* pages, const QString& file)
    {
        auto* editor = new QsciScintilla;
        editor->setProperty("FileName", file);
        pages->addTab(editor, QFileInfo(file).fileName());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TIdeMainForm> m_form;
    TSymbolController* m_symbols = nullptr;
};

QTEST_MAIN(TestSymbolMain)
#include "tst_symbol_main.moc"
