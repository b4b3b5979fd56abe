#pragma once
// Reading the compiler's symbol file (main file name with ".u") into a slot's symbol database.
#include "symbols/SymbolDatabase.h"

#include <QList>
#include <functional>

struct SymbolReadInput {
    QString projectName;
    QString mainFile; // full path of the project's main source
    QString cpuName;  // "CPUname" of the project's "MainParams"
};

// What the reader asks of the rest of the program while it reads (code completion).
struct SymbolReadHooks {
    // Replace all completion entries with those of the system function list.
    std::function<void()> rebuildSystemCompletion;
    // The completion entry of a routine header of the system part, the program, an interface part
    // or an external routine (interrupt handlers get none). The reader itself keeps the project
    // function list and SymbolDatabase::routineCompletions.
    std::function<void(const QString& name, const QString& header)> addRoutineCompletion;
};

struct SymbolMessage {
    enum class Kind { Error, ErrorIgnore, ErrorAbort };
    Kind kind = Kind::Error;
    QString text;
    bool beep = false; // sounded only when the user lets messages beep
};

struct SymbolReadOutcome {
    bool found = false; // the symbol file exists
    QList<SymbolMessage> messages;
};

QString symbolFileFor(const QString& mainFile);

// Rebuilds `db` from the symbol file of the project described by `input`. The database is
// emptied first, also when the file is missing. Damaged files never stop the program: what
// could not be read is reported in the outcome's messages (each kind of problem once) and
// everything read before it is kept.
SymbolReadOutcome ReadSymbols(SymbolDatabase& db, const SymbolReadInput& input,
                              const SymbolReadHooks& hooks = {});

// Same on the text of a symbol file already in memory; `fileName` is used in messages.
SymbolReadOutcome ReadSymbolsFromText(SymbolDatabase& db, const SymbolReadInput& input,
                                      const QByteArray& text, const QString& fileName,
                                      const SymbolReadHooks& hooks = {});
