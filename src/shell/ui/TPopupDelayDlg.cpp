/*
 * Dialog offering the function-popup delay as six radio buttons, captioned 0.5 to 3.0 seconds, in
 * one button group whose ids 0 to 5 are the choice indexes. SetDelay turns milliseconds into a
 * choice through PopupDelayChoice and checks that button. Delay turns the checked id back into
 * milliseconds through PopupDelayOfChoice. The constructor starts the dialog at 2000 ms.
 */
#include "shell/ui/TPopupDelayDlg.h"

#include "shell/SystemPaths.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TPopupDelayDlg::TPopupDelayDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PopupDelayDlg"));
    setWindowTitle(QStringLiteral("Show functions timer"));
    auto* lay = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Popup time"), this);
    auto* bLay = new QVBoxLayout(box);
    m_group = new QButtonGroup(this);
    static const char* const captions[6] = {"0.5 sec", "1.0 sec", "1.5 sec", "2.0 sec", "2.5 sec", "3.0 sec"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QLatin1String(captions[i]), box);
        // Each button is named after the milliseconds of its choice, so it can be found by its
        // delay rather than by its caption.
        r->setObjectName(QStringLiteral("Delay%1").arg(PopupDelayOfChoice(i)));
        // The id equals the caption's index, which is the choice number that SetDelay and Delay
        // use.
        m_group->addButton(r, i);
        bLay->addWidget(r);
    }
    lay->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(buttons);
    SetDelay(2000);
}

void TPopupDelayDlg::SetDelay(int ms) { m_group->button(PopupDelayChoice(ms))->setChecked(true); }

// With no button checked, checkedId is -1; qMax turns that into choice 0.
int TPopupDelayDlg::Delay() const { return PopupDelayOfChoice(qMax(0, m_group->checkedId())); }
