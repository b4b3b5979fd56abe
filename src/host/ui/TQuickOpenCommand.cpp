/*
 * Ties a quick-open popup to a main-window command. The constructor registers Open as the
 * command's handler, passes the popup's choice to choose, hides the popup when the slot changes
 * and greys the menu entry while CanOpen is false. Open builds the list afresh each time.
 */
#include "host/ui/TQuickOpenCommand.h"

#include "commands/CommandIds.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "kit/ui/MessageBox.h"
#include "kit/ui/TQuickOpenPopup.h"

TQuickOpenCommand::TQuickOpenCommand(host::IdeServices& ide, const QString& command, const QString& objectName,
                                     const QString& prompt, const QStringList& headers)
    : QObject(ide.window()), m_ide(ide), m_popup(new kit::TQuickOpenPopup(ide.window(), objectName + QStringLiteral("Popup"), prompt, headers))
{
    setObjectName(objectName);
    ide.onCommand(command, [this] { Open(); });
    connect(m_popup, &kit::TQuickOpenPopup::chosen, this, [this](int item) { choose(item); });
    connect(&ide.events(), &host::IdeEvents::currentSlotChanged, m_popup, &QWidget::hide);
    kit::greyWhileMenuOpen(ide.menu(QLatin1String(commands::SearchMenu)), ide.action(command),
                           [this] { return CanOpen(); });
}

void TQuickOpenCommand::Open()
{
    std::vector<kit::QuickItem> items;
    // When CanOpen says no, the list stays empty, so that case and an empty collect both end in
    // emptyMessage.
    if (CanOpen())
        items = collect();
    if (items.empty()) {
        kit::messageBox(m_ide.window(), QMessageBox::Information, emptyMessage());
        return;
    }
    // The items move into the popup; choose later gets an index into this list.
    m_popup->Open(std::move(items));
}
