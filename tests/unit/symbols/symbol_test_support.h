/*
 * Builds symbol reader inputs for the tests, where fixture paths come from the fixture folder set
 * at build time. Both readers use the project name "Demo": one reads from disk and the other
 * parses given text.
 */
#pragma once
// Helpers shared by the symbol reader tests.
#include "symbols/ReadSymbols.h"

#include <QString>

// The name is appended directly, so it must be a bare file name inside the symbols fixture folder.
inline QString symbolFixture(const QString& name)
{
    return QStringLiteral(QUARN_FIXTURES "/symbols/") + name;
}

// Reads tests/fixtures/symbols/<base>.u as the symbol file of project "Demo".
inline SymbolReadOutcome readFixture(SymbolDatabase& db, const QString& base,
                                     const SymbolReadHooks& hooks = {})
{
    SymbolReadInput in;
    in.projectName = QStringLiteral("Demo");
    in.mainFile = symbolFixture(base + QStringLiteral(".pas"));
    in.cpuName = QStringLiteral("ATmega128");
    return ReadSymbols(db, in, hooks);
}

// No CPU name is set here, and the text is parsed under the file name Demo.u.
inline SymbolReadOutcome readText(SymbolDatabase& db, const QByteArray& text)
{
    SymbolReadInput in;
    in.projectName = QStringLiteral("Demo");
    in.mainFile = QStringLiteral("/nowhere/Demo.pas");
    return ReadSymbolsFromText(db, in, text, QStringLiteral("Demo.u"));
}
