#pragma once
// The compiler's list of system, library and driver routines ("name=header" lines in the file
// beside the compiler with the extension ".funcs"), the interrupt lines the project adds, the
// completion entries made from them and the texts of the function list window.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TIniEditor;

// The function list of the compiler started by `compilerCommand` (a tool entry, program first):
// the program's path without its extension, followed by ".funcs". Empty without a command.
QString FunctionListFile(const QString& compilerCommand);

// Names listed in the project file's section "Interrupts" ("count", then keys "1".."count").
QStringList InterruptNames(const TIniEditor& projectIni);
// "Interrupt " + name + "=Interrupt Interrupt " + name + ";"
QString InterruptLine(const QString& name);

// The lines of `funcsFile` sorted without regard to case, then one line per interrupt name in
// the given order. Nothing when the file cannot be read (the caller keeps its old list).
std::optional<QStringList> LoadFunctionList(const QString& funcsFile, const QStringList& interrupts);

// A header as the processor family sees it: nothing when the routine belongs to the other
// family ("// AVR" or "// XMega"), otherwise the header with its own family's marker removed.
std::optional<QString> FamilyHeader(const QString& header, bool xmega);

// Display text of a completion entry: keyword, tab, name, then code 3 and "b" before the
// parameter list (or before the last character).
QString MakeCompletionText(const QString& header);
// What typed text is matched against: the display text after its first tab, style codes removed.
QString CompletionMatchText(const QString& displayText);

struct CompletionEntry {
    QString display;
    QString insert;
};
// The entries of the system function list for one processor family, in list order.
std::vector<CompletionEntry> SystemCompletionEntries(const QStringList& functionList, bool xmega);

// The reserved-word list of the function list window: each line of the language file as two
// blanks followed by the text before its first "|".
QStringList ReservedWordLines(const QStringList& languageFileLines);

// Caption, memo hint and lines of the function list window.
struct FunctionListing {
    QString caption;
    QString hint;
    QStringList lines;
};
enum class FunctionListMode { System = 1, Project = 2, ReservedWords = 3 };
FunctionListing SystemFunctionListing(const QStringList& functionList, bool xmega);
FunctionListing ProjectFunctionListing(const QStringList& projectFunctions);
FunctionListing ReservedWordListing(const QStringList& reservedWords);
