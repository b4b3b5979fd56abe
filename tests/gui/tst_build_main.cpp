// End to end through the real main window and the stand-in compiler: a sample project with an
// error is made with Ctrl+F9, the error is listed and marked; after the fix a make succeeds,
// raises "PROJECTBUILD" and hides the panel.
#include "build/ui/TBuildController.h"
#include "build/ui/TBuildSubsystem.h"
#include "build/ui/TErrorPanel.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "kit/ui/TPickBox.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "SampleProgramDir.h"

using namespace build;

class TstBuildMain : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TIdeMainForm> m_form;
    QStringList m_boxes;

    QString projectDir() const { return m_dir->path() + "/proj/Blinky/"; }

    TSourceEditor* openPage(const QString& path)
    {
        auto* ed = new TSourceEditor;
        ed->setFileName(path);
        if (!ed->loadFile())
            return nullptr;
        ed->storeFileStamp();
        QTabWidget* pages = m_form->CurrentPageControl();
        pages->setCurrentIndex(pages->addTab(ed, QFileInfo(path).fileName()));
        m_form->AddEditor(ed);
        m_form->SetCurrentEditor(ed);
        return ed;
    }
    void ctrlF9()
    {
        QWidget* target = m_form->ProjPageControl();
        QTest::keyPress(target, Qt::Key_Control, Qt::NoModifier);
        QTest::keyPress(target, Qt::Key_F9, Qt::ControlModifier);
        QTest::keyRelease(target, Qt::Key_F9, Qt::ControlModifier);
        QTest::keyRelease(target, Qt::Key_Control, Qt::NoModifier);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        kit::setProgramDirForTesting(m_dir->path());
        if (!QFileInfo(testsupport::standInCompiler()).isExecutable())
            QSKIP("the stand-in compiler is not built");
        QCOMPARE(testsupport::setUpSampleProgramDir(m_dir->path(), projectDir()), QString());
    }

    void cleanup()
    {
        m_form.reset();
        kit::setProgramDirForTesting(QString());
        m_dir.reset();
    }

    void makeListsMarksThenFixRaisesBuild()
    {
        QFile src(projectDir() + "Blinky.pas");
        QVERIFY(src.open(QIODevice::ReadOnly));
        const QByteArray good = src.readAll();
        src.close();
        QByteArray bad = good;
        bad.replace("  Ticks   : Word;", "  Ticks   : Word;\n  Bad : NoSuchType;");
        QVERIFY(bad != good);
        QVERIFY(src.open(QIODevice::WriteOnly | QIODevice::Truncate));
        src.write(bad);
        src.close();

        m_form = std::make_unique<TIdeMainForm>();
        m_form->LoadSettings({});
        m_form->Options().Diverse.ErrorPopup = false;
        m_form->Options().Diverse.MsgBeep = false;
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

        tProjRec& p = m_form->CurrentProj();
        p.ProjectFile = projectDir() + "Blinky.ppro";
        p.ProjectDir = projectDir();
        p.MainFile = projectDir() + "Blinky.pas";
        p.ProjectName = "Blinky";
        p.ProjectIni.SetFileName(p.ProjectFile);
        p.ProjectIni.SetFileLocation(TFileLocation::PathInFileName);

        TBuildSubsystem* build = TBuildSubsystem::of(m_form.get());
        QVERIFY(build);
        build->OpenFile = [this](const QString& path) { return openPage(path) != nullptr; };
        TSourceEditor* main = openPage(p.MainFile);
        QVERIFY(main);
        QVERIFY(openPage(projectDir() + "Leds.pas")); // the error is in another page than the current one
        build->ReadControlFile();
        QVERIFY(m_form->toolButton("MakeBtn")->isEnabled());

        ctrlF9();
        auto* box = qobject_cast<TPickBox*>(m_form->ErrorBox());
        QVERIFY(box);
        QVERIFY(m_form->ErrorPanel()->isVisible());
        QCOMPARE(box->count(), 1);
        QVERIFY2(box->RowText(0).contains("NoSuchType"), qPrintable(box->RowText(0)));
        QCOMPARE(m_form->CurrentEditor(), static_cast<QsciScintilla*>(main)); // located in its page
        const auto mark = main->errorMark(0);
        QVERIFY(mark.has_value());
        QCOMPARE(mark->line, 27); // "Bad : NoSuchType;" stands on line 27
        QVERIFY(!mark->warning);
        QCOMPARE(main->caretLine(), 27);
        QCOMPARE(p.ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1), 0);
        QVERIFY(m_form->CurrentProj().ListFilled);

        // Fix in the editor (the file is saved before the tool runs), make again.
        m_form->Options().Editor.SaveBefore = true;
        main->setText(QString::fromUtf8(good));
        QVERIFY(main->isModified());
        ctrlF9();
        QVERIFY(!m_form->ErrorPanel()->isVisible());
        QVERIFY(!main->errorMark(0).has_value());
        QCOMPARE(p.ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1), 1);
        ctrlF9();
        QCOMPARE(p.ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1), 2);
    }

    void missingManualIsLocatedAndStored()
    {
        m_form = std::make_unique<TIdeMainForm>();
        m_form->LoadSettings({});
        TBuildSubsystem* build = TBuildSubsystem::of(m_form.get());
        QStringList opened, asked;
        const QString located = m_dir->path() + "/manuals/comp.pdf";
        build->OpenDocument = [&](const QString& path) {
            opened << path;
            return QFileInfo::exists(path);
        };
        build->LocateManual = [&](const QString& defaultFile) {
            asked << defaultFile;
            return located;
        };
        QVERIFY(QDir().mkpath(m_dir->path() + "/manuals"));
        QFile(located).open(QIODevice::WriteOnly);

        QVERIFY(m_form->runCommand("CompilerManualItem"));
        QCOMPARE(asked, QStringList{"DocuCompiler.pdf"});
        QCOMPARE(opened, (QStringList{QDir::cleanPath(m_dir->path() + "/../DOCs/DocuCompiler.pdf"), located}));
        QCOMPARE(TIniEditor(m_dir->path() + "/Pelmor.Ctrl", TFileLocation::PathInFileName).ReadStr("DOCs", "DocuComp", ""),
                 located);
        asked.clear();
        QVERIFY(m_form->runCommand("CompilerManualItem")); // found where it was put: no question
        QVERIFY(asked.isEmpty());
    }
};

QTEST_MAIN(TstBuildMain)
#include "tst_build_main.moc"
