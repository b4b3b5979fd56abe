/*
 * Ties a main-form command to a quick-open popup. The constructor makes Open the command's handler
 * and passes a chosen item on to choose. It hides the popup when the form's current slot changes,
 * and it greys the command in the Search menu while CanOpen is false. Open fills the popup from
 * collect, or shows emptyMessage when there is nothing to list.
 */
#include "shell/ui/TQuickOpenCommand.h"

#include "kit/ui/MessageBox.h"
#include "kit/ui/TQuickOpenPopup.h"
#include "shell/ui/TIdeMainForm.h"

TQuickOpenCommand::TQuickOpenCommand(TIdeMainForm* form, const QString& command, const QString& objectName,
                                     const QString& prompt, const QStringList& headers)
    : QObject(form), m_form(form), m_popup(new kit::TQuickOpenPopup(form, objectName + QStringLiteral("Popup"), prompt, headers))
{
    setObjectName(objectName);
    form->onCommand(command, [this] { Open(); });
    connect(m_popup, &kit::TQuickOpenPopup::chosen, this, [this](int item) { choose(item); });
    connect(form, &TIdeMainForm::currentSlotChanged, m_popup, &QWidget::hide);
    kit::greyWhileMenuOpen(form->menu(QStringLiteral("SearchMenu")), form->action(command), [this] { return CanOpen(); });
}

void TQuickOpenCommand::Open()
{
    std::vector<kit::QuickItem> items;
    if (CanOpen())
        items = collect();
    // Empty both when CanOpen refuses and when collect finds nothing; either way no popup opens.
    if (items.empty()) {
        kit::messageBox(m_form, QMessageBox::Information, emptyMessage());
        return;
    }
    m_popup->Open(std::move(items));
}
