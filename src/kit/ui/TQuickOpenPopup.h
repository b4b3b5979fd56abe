#pragma once
// A quick-open list: a line to type in above a list of items (name, kind, unit or folder) that the
// typed text filters and ranks as you type. Up/Down/PageUp/PageDown move through the list, Enter
// or a double-click chooses, Escape or a click elsewhere closes. The list is a view on the
// filter's result, so a hundred thousand items make no widgets.
#include "kit/QuickFilter.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QTreeView;

namespace kit {

class QuickOpenModel;

class TQuickOpenPopup : public QDialog {
    Q_OBJECT
public:
    TQuickOpenPopup(QWidget* parent, const QString& objectName, const QString& prompt, const QStringList& headers);
    ~TQuickOpenPopup() override;

    // Shows the items with an empty filter, the first one selected, the typing line focused.
    void Open(std::vector<QuickItem> items);

    QLineEdit* FilterEdit() const { return m_edit; }
    QTreeView* View() const { return m_view; }
    const QuickFilter& Filter() const { return m_filter; }
    // The chosen row's item (an index into the items given to Open), -1 when no row is selected.
    int SelectedItem() const;
    // Hides the list and reports the selected item; beeps when there is none.
    void ChooseSelected();

signals:
    // After the list is hidden.
    void chosen(int item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter(const QString& text);
    void selectRow(int row);
    void placeOnParent();

    QuickFilter m_filter;
    QuickOpenModel* m_model;
    QLineEdit* m_edit;
    QTreeView* m_view;
    QLabel* m_count;
};

// While `menu` is open, `item` is greyed when `canRun` says no; once the menu closes the item is
// enabled again, so that its shortcut still reaches the command, which then tells why it cannot run.
void greyWhileMenuOpen(QMenu* menu, QAction* item, std::function<bool()> canRun);

} // namespace kit
