#pragma once
// The compiler's error list of a project slot: reading the error file and the unused-declaration
// report, cutting each line with the control file's delimiters, filtering hints and warnings by
// the report switches, and handing the entries to the editors and the error panel through a host.
#include "build/ControlFile.h"
#include "build/Placeholders.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace build {

struct TErrRec {
    QString FileName; // empty once the entry's mark was removed
    qint32 Line = 0;
    qint32 Column = 0;
    qint32 Index = 0;
};
using tErrorList = std::array<TErrRec, 17>;
constexpr int MaxErrorEntries = 10;

struct ReportSwitches {
    bool UnusedVars = false;
    bool UnusedProcs = false;
    bool Warnings = false;
    bool any() const { return UnusedVars || UnusedProcs || Warnings; }
};

enum class MessageClass { Hint, Warning, Error };

// The error-list part of a slot record. The report switches are not part of it: the slot record
// owns them (they are the project's, stored in its project file) and hands them to each check.
struct ErrorListState {
    tErrorList list;
    std::array<QString, 17> messages; // each entry's message, for comparing builds
    std::array<MessageClass, 17> classes{};
    // The entry's file was changed after the error file was written: the entry may be fixed.
    std::array<bool, 17> stale{};
    qint32 current = -1;      // entry being shown; -1: empty
    qint32 lastWarning = -1;  // warning entries minus one
    qint32 lastEntry = -1;
    bool listFilled = false;
    quint8 failingTool = 0;

    void clear();
    // Entries listed and not removed (a removed entry's mark was deleted with its line).
    int openEntries() const;
};

struct ParsedErrorLine {
    QString fileName;
    qint32 line = 1;
    qint32 column = 1;
    QString message;
    MessageClass cls = MessageClass::Error;
};

// Cuts one line; nothing when neither number delimiter occurs.
std::optional<ParsedErrorLine> ParseErrorLine(const QString& line, const ErrorDelimiters& delims);
MessageClass ClassifyMessage(const QString& message);
// The one rule for the kind of an entry's mark: hints and warnings get a warning mark, errors an
// error mark, whether the mark is set while listing or when the entry's file is opened later.
bool IsWarningMark(MessageClass cls);
// Whether `entryFile` was written after `errorFile`, so the entry read from it may be outdated.
bool IsNewerThan(const QString& entryFile, const QString& errorFile);
// "Blinky.pas:12": where an entry lies, shown beside its message.
QString EntryLocation(const TErrRec& entry);
// Whether the switches let a message of this class be listed.
bool IsListed(const ParsedErrorLine& parsed, const ReportSwitches& switches);
bool IsPcuFile(const QString& fileName);
// The row text of an error in a precompiled unit, which no editor shows.
QString PcuRowText(const ParsedErrorLine& parsed);
// The slot's error-file pattern expanded; a relative result names a file in the project folder
// (the tools' working folder). Empty when there is no pattern.
QString ErrorFileName(const QString& pattern, const PlaceholderValues& values);
// Error file name with its extension replaced by ".unuv".
QString UnusedReportName(const QString& errorFileName);

// The full path of an entry's file: absolute, or relative to `baseDir`, found whatever the case
// of its name; empty when there is no such file.
QString ResolveEntryFile(const QString& fileName, const QString& baseDir);

// What the error list needs from the editors, the error panel and the user.
class ErrorListHost {
public:
    virtual ~ErrorListHost() = default;
    // In every editor of the slot: all error marks, then the warning/hint marks.
    virtual void clearMarks() = 0;
    virtual void reloadChangedFiles() = 0;
    // Opens `fullPath` in an editor page or activates its tab; it becomes the current editor.
    virtual void openFile(const QString& fullPath) = 0;
    virtual bool hasEditor() const = 0;
    virtual QString currentEditorFile() const = 0;
    // Caret to (column, line) in the current editor, mark `number` there; `locate` scrolls it in.
    virtual void markEntry(int number, int line, int column, bool warning, bool locate) = 0;
    // Opens the entry's file, goes to its mark and selects its row.
    virtual void goToEntry(int number, const QString& fileName) = 0;
    virtual void clearRows() = 0;
    virtual void addRow(const QString& text) = 0;
    virtual void showPanel() = 0;
    virtual void hidePanel() = 0;
    // After entries were listed: caption refresh and focus to the main window.
    virtual void entriesListed() = 0;
    virtual void information(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // Warning with Abort and Ignore; true for Abort.
    virtual bool askAbort(const QString& text) = 0;
    virtual void errorSound() = 0;
};

// A host without a window: nothing is shown, marked or asked (abort is the answer). Opening a
// file makes it the current one. Command-line builds and tools override what they collect.
class QuietErrorListHost : public ErrorListHost {
public:
    explicit QuietErrorListHost(QString currentFile = QString()) : m_current(std::move(currentFile)) {}
    void clearMarks() override {}
    void reloadChangedFiles() override {}
    void openFile(const QString& fullPath) override { m_current = fullPath; }
    bool hasEditor() const override { return !m_current.isEmpty(); }
    QString currentEditorFile() const override { return m_current; }
    void markEntry(int, int, int, bool, bool) override {}
    void goToEntry(int, const QString&) override {}
    void clearRows() override {}
    void addRow(const QString&) override {}
    void showPanel() override {}
    void hidePanel() override {}
    void entriesListed() override {}
    void information(const QString&) override {}
    void error(const QString&) override {}
    bool askAbort(const QString&) override { return true; }
    void errorSound() override {}

private:
    QString m_current;
};

struct ErrorCheckContext {
    ErrorListState* state = nullptr;
    ErrorListHost* host = nullptr;
    ErrorDelimiters delimiters;
    QString errorFileName; // the slot's pattern already expanded with ExtendFName
    QString baseDir;       // folder relative file names are taken from (the project folder)
    ReportSwitches switches;
    bool msgBeep = false;
    bool errorPopup = false;
    // The error file is an earlier run's (the step just run did not write it): it is not read.
    bool fileIsStale = false;
};

// Rebuilds the list from the error file; true when the caller should stop its run.
bool CheckForErrors(ErrorCheckContext& ctx, const QString& displayName, bool locate);
// Parses one line and, if it is an entry, adds it.
bool HandleError(ErrorCheckContext& ctx, int position, const QString& line, bool locate);
// Lists the unused-declaration report; true when at least one entry was listed.
bool CheckForUnused(ErrorCheckContext& ctx, bool locate);
void GetNextError(ErrorCheckContext& ctx, int position);
// A mark of the current editor was cleared: the first entry of that file can no longer be
// located. Returns the index of the entry whose file name was emptied, or -1.
int ErrorMarkCleared(ErrorListState& state, const QString& editorFile);

} // namespace build
