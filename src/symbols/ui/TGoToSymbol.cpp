#include "symbols/ui/TGoToSymbol.h"

#include "commands/CommandIds.h"
#include "host/ui/IdeServices.h"
#include "kit/ui/TQuickOpenPopup.h"
#include "symbols/ui/TSymbolController.h"

TGoToSymbol::TGoToSymbol(host::IdeServices& ide)
    : TQuickOpenCommand(ide, QLatin1String(commands::GoToSymbolItem), QStringLiteral("GoToSymbol"),
                        QStringLiteral("Go to symbol: type part of its name"),
                        {QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Unit/File")})
{
    // The entries point into the slot's symbols, which a new reading frees.
    if (TSymbolController* symbols = TSymbolController::of(ide.window())) {
        connect(symbols, &TSymbolController::symbolsChanged, this, [this](int slot) {
            if (slot != m_slot)
                return;
            Popup()->hide();
            m_catalog = {};
            m_slot = -1;
        });
    }
}

TGoToSymbol* TGoToSymbol::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TGoToSymbol*>(QStringLiteral("GoToSymbol"), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

bool TGoToSymbol::CanOpen() const
{
    TSymbolController* symbols = TSymbolController::of(m_ide.window());
    if (!symbols)
        return false;
    const SymbolDatabase& db = symbols->CurrentSlotSymbols().database();
    return db.recordCount() > 0 || !db.unit(0).unitName.isEmpty();
}

std::vector<kit::QuickItem> TGoToSymbol::collect()
{
    m_catalog = collectSymbolCatalog(TSymbolController::of(m_ide.window())->CurrentSlotSymbols().database());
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
    TSymbolController* symbols = TSymbolController::of(m_ide.window());
    if (!symbols || m_slot != m_ide.CurrentSlot() || item < 0 || size_t(item) >= m_catalog.entries.size()) {
        m_ide.Beep();
        return;
    }
    const SymbolCatalogEntry entry = m_catalog.entries[size_t(item)];
    const SymbolJump jump = catalogTarget(entry, symbols->CurrentSlotSymbols().database());
    if (!jump.file.isEmpty() && symbols->JumpToDeclaration) {
        static const tSymbDef noSymbol; // a unit has no record of its own
        symbols->JumpToDeclaration(jump, entry.symbol ? *entry.symbol : noSymbol);
        return;
    }
    if (!entry.symbol || !symbols->ShowDeclaration || !symbols->ShowDeclaration(*entry.symbol))
        m_ide.Beep();
}
