#pragma once
// A main-window command that shows a quick-open list (go to symbol, go to file): its menu entry is
// greyed while it cannot work, the list is made afresh each time it opens, and the chosen item is
// handed to the subclass. The list hides when the current slot changes.
#include "kit/QuickFilter.h"

#include <QObject>

namespace host {
class IdeServices;
}
namespace kit {
class TQuickOpenPopup;
}

class TQuickOpenCommand : public QObject {
    Q_OBJECT
public:
    kit::TQuickOpenPopup* Popup() const { return m_popup; }
    // Whether the current slot has anything to list.
    virtual bool CanOpen() const = 0;
    // Shows the list, or tells why there is none.
    void Open();

protected:
    // `command` is the object name of the menu entry that runs Open.
    TQuickOpenCommand(host::IdeServices& ide, const QString& command, const QString& objectName, const QString& prompt,
                      const QStringList& headers);
    // The items of the current slot (only called when CanOpen() says yes).
    virtual std::vector<kit::QuickItem> collect() = 0;
    // Why there is nothing to list.
    virtual QString emptyMessage() const = 0;
    // `item` indexes the items collect() gave last.
    virtual void choose(int item) = 0;

    host::IdeServices& m_ide;

private:
    kit::TQuickOpenPopup* m_popup;
};
