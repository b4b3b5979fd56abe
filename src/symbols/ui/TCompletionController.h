#pragma once
// Function lists and completion in the main window: the compiler's system function list, code
// completion on Pascal pages (Ctrl+Space; the record fields after a "."), the record items dialog
// that a typed "." opens when "AutoComplete" is on, the function list window of the "Project",
// "System" and "&Info" menus, and help on a completion entry or the word at the caret ("Help
// &Syntax").
#include "symbols/RecordItems.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace host {
class IdeServices;
}
class TSourceEditor;
class TSymbolController;
namespace build {
class TBuildSubsystem;
struct ControlData;
}
class TCompletionPopup;
class TRecordDlg;
class TFuncDialog;
class SymbolDatabase;
struct HelpRequest;

class TCompletionController : public QObject {
    Q_OBJECT
public:
    // Completes from the current slot of `symbols`; the build's control data tells where the
    // compiler's function list and help lie.
    TCompletionController(host::IdeServices& ide, TSymbolController& symbols, const build::TBuildSubsystem& build);

    // Reloads the system function list from the compiler's ".funcs" file and the project's
    // interrupts; a missing file keeps the list (without a compiler the list is emptied).
    void LoadFunctionList();
    const QStringList& SystemFunctionList() const { return m_systemFunctions; }
    // Replaces all completion entries with those of the system function list.
    void RebuildSystemCompletion();
    void AddRoutineCompletion(const QString& name, const QString& header);

    // Shows the function list window: 1 system routines, 2 project routines, 3 reserved words.
    void FuncListItemClick(int mode);
    // Before Ctrl+Space opens its list; false keeps it closed.
    bool CompletionExecute(CompletionRequest::Kind kind, const QString& text);
    void CompletionHelp(const QString& keyword);
    void HelpSyntaxClick();

    TCompletionPopup* Completion() const { return m_completion; }
    TRecordDlg* RecordDlg() const { return m_recordDlg; }
    TFuncDialog* FuncDialog() const { return m_funcDialog; }
    const QStringList& ReservedWords() const { return m_reservedWords; }

    // Seam: starts a program without waiting; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& args)> StartProgram;

private:
    void attach(TSourceEditor* editor, bool pascal);
    // The "." typed into a Pascal page: true when a field was picked (the "." is then not typed).
    bool dotTyped(TSourceEditor* editor);
    bool showRecordItems(TSourceEditor* editor, const QString& word, bool dotMode);
    bool xmega() const;
    SymbolDatabase& database() const;
    const build::ControlData* controlData() const;
    void loadReservedWords();
    void startHelp(const HelpRequest& request);

    host::IdeServices& m_ide;
    TSymbolController& m_symbols;
    const build::TBuildSubsystem& m_build;
    TCompletionPopup* m_completion;
    TRecordDlg* m_recordDlg;
    TFuncDialog* m_funcDialog;
    QStringList m_systemFunctions;
    QStringList m_reservedWords;
    bool m_recordOpen = false;
};
