#pragma once
// The symbols of a slot as one list for "Go to symbol": the program and its units, then the
// project's routines, types, constants and variables (globally visible ones first, then each
// unit's private ones), then those of the system part; each with its kind and unit or file.
#include "kit/QuickFilter.h"
#include "symbols/SymbolNodes.h"

#include <vector>

struct SymbolCatalogEntry {
    const tSymbDef* symbol = nullptr; // null for the program or a unit
    int unitIndex = -1;               // the unit (0: the program) when `symbol` is null
};

struct SymbolCatalog {
    std::vector<kit::QuickItem> items;
    std::vector<SymbolCatalogEntry> entries; // parallel to items
};

SymbolCatalog collectSymbolCatalog(const SymbolDatabase& db);

// "procedure", "function", "process", "type", "constant", "variable"; empty for locals, which the
// list leaves out as the trees do.
QString symbolKindText(quint8 kind);

// Where choosing an entry leads, as a double-click on the trees does: the source file and line,
// or (empty file) the Declarations window for the entry's symbol. A unit leads to its file's first
// line.
SymbolJump catalogTarget(const SymbolCatalogEntry& entry, const SymbolDatabase& db);
