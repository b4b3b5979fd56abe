/*
 * Builds a modal form with one field for the error file's name and two boxed left/right pairs, one
 * for the line-number delimiters and one for the error-text delimiters, and converts between those
 * fields and an ErrorDelimiters value. OK and Cancel only close it through accept or reject. A
 * caller fills it with setValues and, after an accepted exec, reads errorFile and delimiters back.
 * The dialog keeps no copy of the values besides the fields' text.
 */
#include "build/ui/TErrDefDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace build {
namespace {

// Gives the field an object name, so it can be found by name (for example with findChild) without
// needing an accessor.
QLineEdit* edit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Lays out one row as label, edit, label, edit. Adding the two edits to the grid reparents them
// into the group box.
QGroupBox* pair(const QString& caption, QLineEdit* left, QLineEdit* right, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("left"), box), 0, 0);
    grid->addWidget(left, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("right"), box), 0, 2);
    grid->addWidget(right, 0, 3);
    return box;
}

} // namespace

// The edits are created in the initializer list so every member is set before the layout code
// below uses it. The initializers follow the order of the member declarations.
TErrDefDlg::TErrDefDlg(QWidget* parent)
    : QDialog(parent), m_errFName(edit("ErrFNameEdit", this)), m_nLeft(edit("NLeftDelim", this)),
      m_nRight(edit("NRightDelim", this)), m_tLeft(edit("TLeftDelim", this)), m_tRight(edit("TRightDelim", this))
{
    setObjectName(QStringLiteral("TErrDefDlg"));
    setWindowTitle(QStringLiteral("Error Definitions"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name of ErrorFile"), m_errFName);
    layout->addLayout(form);
    layout->addWidget(pair(QStringLiteral("Line number Delimiter"), m_nLeft, m_nRight, this));
    layout->addWidget(pair(QStringLiteral("Errortext Delimiter"), m_tLeft, m_tRight, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TErrDefDlg::setValues(const QString& errorFile, const ErrorDelimiters& d)
{
    m_errFName->setText(errorFile);
    m_nLeft->setText(d.NLeftDelim);
    m_nRight->setText(d.NRightDelim);
    m_tLeft->setText(d.TLeftDelim);
    m_tRight->setText(d.TRightDelim);
}

QString TErrDefDlg::errorFile() const
{
    return m_errFName->text();
}

// The text is taken exactly as typed, with no trimming, so a blank field gives an empty delimiter.
ErrorDelimiters TErrDefDlg::delimiters() const
{
    ErrorDelimiters d;
    d.NLeftDelim = m_nLeft->text();
    d.NRightDelim = m_nRight->text();
    d.TLeftDelim = m_tLeft->text();
    d.TRightDelim = m_tRight->text();
    return d;
}

} // namespace build
