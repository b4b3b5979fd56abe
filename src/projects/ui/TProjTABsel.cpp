#include "projects/ui/TProjTABsel.h"

#include "projects/ProjectRegistry.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

// Offers one radio button per group inside a box and reports which one is checked. setGroups
// replaces the letters with captions and preselects a group. The dialog has only an OK button.
TProjTABsel::TProjTABsel(QWidget* parent) : QDialog(parent), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("TProjTABsel"));
    setWindowTitle(QStringLiteral("Project Name"));
    auto* box = new QGroupBox(QStringLiteral("Select Destination Book Page"), this);
    box->setObjectName(QStringLiteral("RadioGroup"));
    auto* grid = new QGridLayout(box);
    // Buttons fill the first column downward, then the second; for a GroupCount of 10, rows is 5,
    // so group 7 lands at row 2, column 1.
    constexpr int rows = projects::GroupCount / 2;
    for (int i = 0; i < projects::GroupCount; ++i) {
        auto* b = new QRadioButton(projects::groupLetter(i), box);
        b->setObjectName(QStringLiteral("Group%1").arg(projects::groupLetter(i)));
        // The button id equals the group index, which checkedId and button(i) depend on.
        m_group->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows); // two columns, filled top to bottom
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
}

void TProjTABsel::setGroups(const QStringList& captions, int active)
{
    // Extra captions are ignored, and groups with no caption keep their letter.
    for (int i = 0; i < projects::GroupCount && i < captions.size(); ++i)
        m_group->button(i)->setText(captions[i]);
    selectGroup(active >= 0 && active < projects::GroupCount ? active : 0);
}

// checkedId is -1 when no button is checked; that case reports group 0.
int TProjTABsel::selectedGroup() const { return qMax(0, m_group->checkedId()); }

void TProjTABsel::selectGroup(int index)
{
    if (auto* b = m_group->button(index))
        b->setChecked(true);
}
