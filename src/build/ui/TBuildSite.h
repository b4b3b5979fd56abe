#pragma once
// What the build commands need from the main window, its project slots and its editors. The main
// window implements it (an adapter in the shell); tests implement it with a small fake.
#include "build/ErrorList.h"
#include "kit/Result.h"

#include <QString>
#include <optional>

class QWidget;
class TIniEditor;
class TSourceEditor;

namespace build {

struct BuildOptions {
    bool msgBeep = false;     // "MsgBeep"
    bool errorPopup = true;   // "ErrorPopup"
    bool saveBefore = false;  // "SaveBefore"
    bool showCompile = false; // "ShowCompile"
    bool showAssemble = false; // "ShowAssemble"
};

class TBuildSite {
public:
    virtual ~TBuildSite() = default;

    virtual QWidget* mainWindow() const = 0;
    virtual BuildOptions options() const = 0;

    // The current slot.
    virtual int currentSlot() const = 0;
    virtual bool haveEditor() const = 0;
    virtual QString projectFile() const = 0;
    virtual QString projectDir() const = 0;   // with trailing "/"
    virtual QString projectName() const = 0;
    virtual QString mainFile() const = 0;
    virtual TIniEditor* projectIni() const = 0;
    virtual QString currentEditorFile() const = 0;
    // First line of the main file's editor; nothing when the main file is not open.
    virtual std::optional<QString> mainEditorFirstLine() const = 0;
    // The report switches of the current slot. The slot record owns them: the editor keys, the
    // popup items and every build read and change that one copy, which goes into the project file.
    virtual ReportSwitches reportSwitches() const = 0;
    virtual void setReportSwitches(const ReportSwitches& switches) = 0;
    // The height the user last gave the error panel ("ErrorBox"); 0: none known.
    virtual int errorPanelHeight() const { return 0; }
    virtual void setErrorPanelHeight(int height) { Q_UNUSED(height); }

    // Editors of the current slot.
    virtual void openFile(const QString& fullPath) = 0;
    virtual void clearAllErrorMarks() = 0;  // all marks, then warning marks, in every editor
    virtual void setErrorMark(int number, int line, int column, bool warning, bool locate) = 0;
    virtual void goToErrorMark(int number) = 0;
    // The open page of `file` in the current slot, if any.
    virtual TSourceEditor* sourceEditor(const QString& file) const { Q_UNUSED(file); return nullptr; }
    // Caret of the current editor to (line, column), scrolled into view, focused.
    virtual void showPosition(int line, int column) { Q_UNUSED(line); Q_UNUSED(column); }
    // Saves every modified editor of the slot; a failure names the file that could not be saved
    // (the editors keep their text).
    virtual Result saveModifiedFiles() = 0;
    virtual void reloadChangedFiles() = 0;   // without asking
    virtual void focusCurrentEditor() = 0;

    // A warning beep; the main window sounds it only when "message beeps" is on.
    virtual void beep() = 0;

    // While a tool runs: skip the changed-on-disk check, disable the tool bar.
    virtual void setBusy(bool busy) = 0;
    virtual void refreshCaption() = 0;
    virtual void pageControlChange() = 0;

    // Hooks of other subsystems; empty until those exist.
    virtual void reloadSymbols() {}
    virtual void reloadFunctionList() {}
    virtual void loadLanguage(const QString& languageFile) { Q_UNUSED(languageFile); }
};

} // namespace build
