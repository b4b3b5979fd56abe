/*
 * Feeds the quick-open popup with the current slot's symbol catalog and hands the chosen row to
 * TNavigation. collect builds the catalog and records which slot it came from. choose looks the
 * row up in that same catalog. A symbolsChanged signal for the recorded slot hides the popup and
 * drops the catalog, because its entries point into symbols that a new reading frees.
 */
#include "symbols/ui/TGoToSymbol.h"

#include "commands/CommandIds.h"
#include "host/ui/IdeServices.h"
#include "kit/ui/TQuickOpenPopup.h"
#include "symbols/ui/TNavigation.h"
#include "symbols/ui/TSymbolController.h"

TGoToSymbol::TGoToSymbol(host::IdeServices& ide, TSymbolController& symbols, TNavigation& navigation)
    : TQuickOpenCommand(ide, QLatin1String(commands::GoToSymbolItem), QStringLiteral("GoToSymbol"),
                        QStringLiteral("Go to symbol: type part of its name"),
                        {QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Unit/File")}),
      m_symbols(symbols), m_navigation(navigation)
{
    // The entries point into the slot's symbols, which a new reading frees.
    connect(&symbols, &TSymbolController::symbolsChanged, this, [this](int slot) {
        if (slot != m_slot)
            return;
        Popup()->hide();
        m_catalog = {};
        m_slot = -1;
    });
}

bool TGoToSymbol::CanOpen() const
{
    const SymbolDatabase& db = m_symbols.CurrentSlotSymbols().database();
    // Unit 0 having a name counts as a read symbol file even when the database holds no records.
    return db.recordCount() > 0 || !db.unit(0).unitName.isEmpty();
}

std::vector<kit::QuickItem> TGoToSymbol::collect()
{
    // The catalog is kept so that choose can map the popup's row index back to its entry.
    m_catalog = collectSymbolCatalog(m_symbols.CurrentSlotSymbols().database());
    m_slot = m_ide.CurrentSlot();
    return m_catalog.items;
}

QString TGoToSymbol::emptyMessage() const
{
    return QStringLiteral("No symbols to go to.\rThe symbols of a project are read after a build without errors "
                          "(Make, Ctrl+F9).");
}

void TGoToSymbol::choose(int item)
{
    // A slot switch since collect, or an index outside the catalog, beeps rather than using
    // entries from another slot.
    if (m_slot != m_ide.CurrentSlot() || item < 0 || size_t(item) >= m_catalog.entries.size()) {
        m_ide.Beep();
        return;
    }
    const SymbolCatalogEntry entry = m_catalog.entries[size_t(item)];
    const SymbolJump jump = catalogTarget(entry, m_symbols.CurrentSlotSymbols().database());
    // An entry with a source file is opened at its line through the jump history. Otherwise the
    // symbol's declaration is listed, and a missing symbol or an empty listing beeps.
    if (!jump.file.isEmpty()) {
        m_navigation.JumpToDeclaration(jump);
        return;
    }
    if (!entry.symbol || !m_navigation.ShowDeclaration(*entry.symbol, true))
        m_ide.Beep();
}
