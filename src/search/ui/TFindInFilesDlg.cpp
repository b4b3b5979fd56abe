/*
 * Builds the dialog's widgets once in the constructor, each with an object name so they can be
 * found by name. Prepare adjusts title, button text and the replacement row for find or replace
 * before every exec, keeping the earlier choices of scope, folder, mask and options across calls.
 * The getters read the widgets directly, and accept checks the pattern and the folder before
 * closing, adding the text to the combo's history.
 */
#include "search/ui/TFindInFilesDlg.h"

#include "kit/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands the widget back, so it can be named inside the constructor's
// initializer list.
template <typename W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

TFindInFilesDlg::TFindInFilesDlg(QWidget* parent)
    : QDialog(parent)
    , m_text(named(new QComboBox, "FifTextCombo"))
    , m_replLabel(new QLabel(QStringLiteral("Replace with:")))
    , m_replacement(named(new QLineEdit, "FifReplaceEdit"))
    , m_case(named(new QCheckBox(QStringLiteral("Match &case")), "FifCaseBox"))
    , m_word(named(new QCheckBox(QStringLiteral("&Whole words")), "FifWordBox"))
    , m_regex(named(new QCheckBox(QStringLiteral("Regular e&xpressions")), "FifRegexBox"))
    , m_project(named(new QRadioButton(QStringLiteral("&Project files")), "FifProjectBtn"))
    , m_folder(named(new QRadioButton(QStringLiteral("F&older:")), "FifFolderBtn"))
    , m_folderEdit(named(new QLineEdit, "FifFolderEdit"))
    , m_browse(named(new QPushButton(QStringLiteral("...")), "FifBrowseBtn"))
    , m_mask(named(new QLineEdit(QStringLiteral("*.pas;*.inc")), "FifMaskEdit"))
    , m_ok(named(new QPushButton, "FifOkBtn"))
{
    setObjectName(QStringLiteral("FindInFilesDlg"));
    // Editable combo: free text, with earlier texts as items that accept adds.
    m_text->setEditable(true);
    m_text->setMinimumWidth(320);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Search for:"), m_text);
    // The label is kept as a member so Prepare can hide this whole row in find mode.
    form->addRow(m_replLabel, m_replacement);

    auto* options = new QGroupBox(QStringLiteral("Options:"));
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* box : {m_case, m_word, m_regex})
        optionsLayout->addWidget(box);

    auto* where = new QGroupBox(QStringLiteral("Search in:"));
    auto* whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(m_project);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    folderRow->addWidget(m_folderEdit, 1);
    folderRow->addWidget(m_browse);
    whereLayout->addLayout(folderRow);
    auto* maskRow = new QHBoxLayout;
    maskRow->addWidget(new QLabel(QStringLiteral("File mask:")));
    maskRow->addWidget(m_mask, 1);
    whereLayout->addLayout(maskRow);

    auto* buttons = new QDialogButtonBox;
    // Default button: Enter in a field triggers it and so the checking accept below.
    m_ok->setDefault(true);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(named(new QPushButton(QStringLiteral("&Cancel")), "FifCancelBtn"), QDialogButtonBox::RejectRole);
    // Calling QDialog::accept through the member pointer still dispatches virtually, so the
    // override runs.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    row->addWidget(options);
    row->addWidget(where, 1);
    layout->addLayout(row);
    layout->addWidget(buttons);

    // Only the project button is watched: the two radio buttons share a parent and are exclusive,
    // so checking the folder button unchecks this one and emits toggled too.
    connect(m_project, &QRadioButton::toggled, this, [this] { updateScope(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { chooseFolder(); });
}

void TFindInFilesDlg::Prepare(bool replace, const QString& text, bool haveProject, const QString& folder)
{
    setWindowTitle(replace ? QStringLiteral("Replace in files") : QStringLiteral("Find in files"));
    m_ok->setText(replace ? QStringLiteral("&Replace...") : QStringLiteral("&Find"));
    m_replLabel->setVisible(replace);
    m_replacement->setVisible(replace);
    // An empty proposal keeps whatever the combo showed last time.
    if (!text.isEmpty())
        m_text->setCurrentText(text);
    // Without a project the project choice is disabled and the folder forced; with one, a folder
    // chosen last time stays chosen, otherwise the project is checked.
    m_project->setEnabled(haveProject);
    if (!haveProject)
        m_folder->setChecked(true);
    else if (!m_folder->isChecked())
        m_project->setChecked(true);
    // Filled only while empty, so a folder typed or browsed earlier survives later calls.
    if (m_folderEdit->text().isEmpty())
        m_folderEdit->setText(folder);
    // Called directly because setChecked on an already checked button emits no toggled.
    updateScope();
    m_text->setFocus();
    // All selected, so typing replaces the proposal at once.
    m_text->lineEdit()->selectAll();
}

// Folder field, browse button and mask are enabled only in folder scope.
void TFindInFilesDlg::updateScope()
{
    const bool folder = !m_project->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_folderEdit), static_cast<QWidget*>(m_browse), static_cast<QWidget*>(m_mask)})
        w->setEnabled(folder);
}

void TFindInFilesDlg::chooseFolder()
{
    // A cancelled folder dialog returns an empty string and leaves the field unchanged.
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Search in folder"), m_folderEdit->text());
    if (!dir.isEmpty())
        m_folderEdit->setText(dir);
}

search::FileQuery TFindInFilesDlg::Query() const
{
    // Fields in order: text, match case, whole words, regular expressions.
    return {m_text->currentText(), m_case->isChecked(), m_word->isChecked(), m_regex->isChecked()};
}

QString TFindInFilesDlg::Replacement() const { return m_replacement->text(); }
// True whenever the project button is not checked, which is always the case with no project
// loaded.
bool TFindInFilesDlg::InFolder() const { return !m_project->isChecked(); }
QString TFindInFilesDlg::Folder() const { return m_folderEdit->text(); }
QString TFindInFilesDlg::Mask() const { return m_mask->text(); }

void TFindInFilesDlg::accept()
{
    // A broken pattern or a missing folder is said here, so the user can mend it in place.
    QString problem = search::QueryError(Query());
    // The folder is checked only when the pattern is fine and folder scope is chosen, so at most
    // one problem is shown.
    if (problem.isEmpty() && InFolder() && !QFileInfo(Folder()).isDir())
        problem = QStringLiteral("Folder not found: ") + Folder();
    if (!problem.isEmpty()) {
        kit::messageBox(this, QMessageBox::Warning, problem, QMessageBox::Ok);
        // Returning without QDialog::accept keeps the dialog open with its contents.
        return;
    }
    // A new text goes to the top of the history; a text already present keeps its place.
    if (m_text->findText(m_text->currentText()) < 0)
        m_text->insertItem(0, m_text->currentText());
    QDialog::accept();
}
