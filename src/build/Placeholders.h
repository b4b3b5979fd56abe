#pragma once
// File-name placeholders of tool entries and error-file patterns, and the split of a tool entry
// into the program and its arguments. Arguments are kept as a list: a placeholder value is always
// one argument whatever it holds (blanks, quotes, ";"), because processes start without a shell.
#include <QString>
#include <QStringList>

namespace build {

// The values a placeholder stands for, taken from the current slot and editor at expansion time.
struct PlaceholderValues {
    QString projectFile; // "%Proj": full path of the project file
    QString workFile;    // full path of the file in the current editor; empty without an editor
    QString projectDir;  // "%Mp": the project folder, with its trailing "/"
    QString mainFile;    // full path of the project's main file
};

// The program and arguments of one tool step.
struct ToolCommand {
    QString program;      // executable, quotes removed
    QString args;         // argument string as shown and compared: placeholder values in quotes
    QStringList argList;  // the arguments handed to the process, one per entry

    // Extra text after a chain step ("|2 -x"): appended verbatim, split like a command line.
    void appendArgs(const QString& extra);
};

// Longest argument template taken from an entry; the rest of the entry is ignored.
constexpr int MaxArgTemplate = 255;

// Expands the first occurrence of "%Wp", "%Wb", "%We", "%Mp" (with the character after it),
// "%Mb", "%Me" by their bare values; "%Proj" stays.
QString ExtendFName(const QString& pattern, const PlaceholderValues& values);

// Splits a tool entry: the program is the text before the first "%" (trimmed, quotes removed);
// the argument template runs from the first "%" on. Every occurrence of every placeholder is
// replaced; substituted text is never scanned again, so a value that itself holds "%Proj" cannot
// expand without end. No "%": the whole entry is the program, unchanged, without arguments.
ToolCommand ExtendString(const QString& entry, const PlaceholderValues& values);

// Splits a command line into arguments: blanks and tabs separate outside double quotes; quotes
// group and are removed; "" gives an empty argument.
QStringList SplitCommandLine(const QString& text);

} // namespace build
