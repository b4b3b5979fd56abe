#pragma once
// One run of the compiler over a project: the sources, the units in order of compilation, the
// system scope, memory allocation, the listing and every problem found.
#include "ErrorReport.h"
#include "Listing.h"
#include "Model.h"
#include "Sources.h"
#include "Target.h"
#include "ToolProject.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace pc {

struct Token;

struct SystemRoutine {
    QString name;
    QString header;
};

class Compilation {
public:
    Compilation(const tools::ProjectInfo& project, const Target& target, tools::DiagnosticList& diags);

    // Reads the system function list (name=header lines) that lives beside the compiler.
    void loadSystemFunctions(const QString& funcsFile);
    // Parses the program and every unit it uses; false when errors were found.
    bool run();
    void reportUnused();

    const tools::ProjectInfo& project() const { return m_project; }
    const Target& target() const { return m_target; }
    tools::DiagnosticList& diags() { return m_diags; }
    SourceSet& sources() { return m_sources; }
    Scope& systemScope() { return m_system; }
    Listing& listing() { return m_listing; }
    const QList<std::shared_ptr<Unit>>& units() const { return m_units; } // program first
    Unit* program() const { return m_units.isEmpty() ? nullptr : m_units.first().get(); }

    // The unit of that name, compiled on first use; null (and an error at the token) when missing.
    Unit* requireUnit(const QString& name, const Token& at);
    QString resolveInclude(const QString& name, int fromFile) const;

    // Memory: variables in RAM and EEPROM, constants in ROM after the code.
    quint32 allocRam(int size);
    quint32 allocEeprom(int size);
    quint32 ramUsedEnd() const { return m_ramNext; }
    int eepromUsed() const { return int(m_eepromNext); }
    void placeRomConstants();
    // A string literal of a statement, stored after the code; answers its label.
    QString addRomString(const QString& text);
    quint32 romConstStart() const { return m_romConstStart; }
    quint32 codeEnd() const { return m_codeEnd; }

    void error(int file, int line, int col, const QString& text);
    void warning(int file, int line, int col, const QString& text);
    QString fileName(int file) const; // as written into the outputs

    QHash<QString, qint64> defines;   // values of the "define" section (upper-case names)
    QList<SymbolRef> romConstants;    // in order of declaration
    QList<std::pair<int, SymbolRef>> enumTypes; // file, type symbol

private:
    void addSystemSymbols();
    QString findUnitSource(const QString& name, bool* precompiled) const;

    const tools::ProjectInfo& m_project;
    Target m_target;
    tools::DiagnosticList& m_diags;
    SourceSet m_sources;
    Scope m_system;
    Listing m_listing;
    QList<std::shared_ptr<Unit>> m_units;
    QSet<QString> m_compiling;
    QList<QPair<QString, QByteArray>> m_romStrings;
    quint32 m_ramNext;
    quint32 m_eepromNext = 0;
    quint32 m_romConstStart = 0;
    quint32 m_codeEnd = 0;
};

} // namespace pc
