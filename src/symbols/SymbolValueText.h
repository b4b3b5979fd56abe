#pragma once
#include "symbols/SymbolTypes.h"

// The value of a symbol as the trees and hints show it, by its type code.
QString SymbolValueText(const tSymbDef& symbol);
