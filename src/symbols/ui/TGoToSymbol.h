#pragma once
// "Go to symbol" (Ctrl+Shift+O): a quick-open list of the current slot's symbols; the chosen one
// is reached as a double-click on the trees reaches it (through the jump history, so "Jump back"
// returns), or listed in the Declarations window when it has no source.
#include "host/ui/TQuickOpenCommand.h"
#include "symbols/SymbolCatalog.h"

class TNavigation;
class TSymbolController;

class TGoToSymbol : public TQuickOpenCommand {
    Q_OBJECT
public:
    // Lists the current slot of `symbols`; `navigation` reaches the chosen one.
    TGoToSymbol(host::IdeServices& ide, TSymbolController& symbols, TNavigation& navigation);

    // The slot's symbol file was read.
    bool CanOpen() const override;

protected:
    std::vector<kit::QuickItem> collect() override;
    QString emptyMessage() const override;
    void choose(int item) override;

private:
    TSymbolController& m_symbols;
    TNavigation& m_navigation;
    SymbolCatalog m_catalog;
    int m_slot = -1; // the slot the list was made from
};
