#pragma once
// The sample of SampleProgramDir.h opened into the current slot of a real main window the way
// the project administration would leave it: slot record, editor pages, control file read.
#include "SampleProgramDir.h"
#include "build/ui/TBuildSubsystem.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/Paths.h"
#include "shell/ui/TIdeMainForm.h"

#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace testsupport {

// An editor page of the current slot showing `path`; null when the file cannot be read.
inline TSourceEditor* openSamplePage(TIdeMainForm& form, const QString& path)
{
    auto* ed = new TSourceEditor;
    ed->setFileName(path);
    if (!ed->loadFile()) {
        delete ed;
        return nullptr;
    }
    ed->storeFileStamp();
    QTabWidget* pages = form.CurrentPageControl();
    pages->setCurrentIndex(pages->addTab(ed, QFileInfo(path).fileName()));
    form.SetCurrentEditor(ed);
    return ed;
}

// Binds the current slot to `projectDir`/Blinky.ppro and opens its main file; the main editor.
inline TSourceEditor* openSampleInSlot(TIdeMainForm& form, const QString& projectDir)
{
    tProjRec& p = form.CurrentProj();
    p.ProjectFile = projectDir + "Blinky.ppro";
    p.ProjectDir = projectDir;
    p.MainFile = projectDir + "Blinky.pas";
    p.ProjectName = "Blinky";
    p.ProjectIni.SetFileName(p.ProjectFile);
    p.ProjectIni.SetFileLocation(TFileLocation::PathInFileName);
    p.CPUName = p.ProjectIni.ReadStr("MainParams", "CPUname", QString());
    build::TBuildSubsystem* build = form.subsystems().build;
    build->OpenFile = [&form](const QString& path) { return openSamplePage(form, path) != nullptr; };
    TSourceEditor* main = openSamplePage(form, p.MainFile);
    build->ReadControlFile();
    return main;
}

// A scratch program folder with the sample and a main window on it, for tests that make the
// sample; the program folder is set back when it goes.
struct SampleWindow {
    QTemporaryDir dir;
    std::unique_ptr<TIdeMainForm> form;

    QString projectDir() const { return dir.path() + "/proj/Blinky/"; }
    // Empty when ready, else what failed.
    QString prepare()
    {
        if (!dir.isValid())
            return "no temporary folder";
        kit::setProgramDirForTesting(dir.path());
        return setUpSampleProgramDir(dir.path(), projectDir());
    }
    // The window, shown, with message beeps and error pop-ups off.
    TIdeMainForm& start()
    {
        form = std::make_unique<TIdeMainForm>();
        form->LoadSettings({});
        form->Options().Diverse.ErrorPopup = false;
        form->Options().Diverse.MsgBeep = false;
        form->show();
        QTest::qWaitForWindowExposed(form.get());
        return *form;
    }
    ~SampleWindow()
    {
        form.reset();
        kit::setProgramDirForTesting(QString());
    }
};

} // namespace testsupport
