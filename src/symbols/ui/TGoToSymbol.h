#pragma once
// "Go to symbol" (Ctrl+Shift+O): a quick-open list of the current slot's symbols; the chosen one
// is reached as a double-click on the trees reaches it (through the jump history, so "Jump back"
// returns), or listed in the Declarations window when it has no source.
#include "host/ui/TQuickOpenCommand.h"
#include "symbols/SymbolCatalog.h"

class TGoToSymbol : public TQuickOpenCommand {
    Q_OBJECT
public:
    explicit TGoToSymbol(host::IdeServices& ide);

    static TGoToSymbol* of(QObject* mainWindow);

    // The slot's symbol file was read.
    bool CanOpen() const override;

protected:
    std::vector<kit::QuickItem> collect() override;
    QString emptyMessage() const override;
    void choose(int item) override;

private:
    SymbolCatalog m_catalog;
    int m_slot = -1; // the slot the list was made from
};
