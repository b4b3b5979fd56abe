/*
 * Builds and runs the find/replace dialog: the search and replacement combos with their histories,
 * a "current file" tab and an "all files" tab of options, and the file-type boxes. Prepare() only
 * stores a proposal; showEvent() pushes the stored state into the widgets each time the dialog
 * opens, so Prepare must come before show. accept() folds the widgets back into the stored fields
 * that SearchText(), Options(), Wrap(), AllFiles() and FileTypes() return afterwards. The Live*
 * getters read the widgets directly, and liveSearchChanged fires on typing, on a tab switch and on
 * most option toggles, so a caller can follow the dialog while it is still open.
 */
#include "search/ui/TSearchDlg.h"

#include "search/SearchHistory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace search;

namespace {

// Returns the same pointer it was given, so a widget can be created, named and assigned in one
// expression.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The box owns its vertical layout, and adding a widget to that layout reparents it to the box;
// the trailing stretch keeps the children packed at the top.
QGroupBox* group(const QString& title, std::initializer_list<QWidget*> children)
{
    auto* box = new QGroupBox(title);
    auto* lay = new QVBoxLayout(box);
    for (QWidget* w : children)
        lay->addWidget(w);
    lay->addStretch();
    return box;
}

} // namespace

// Most of the option widgets exist only after buildCurrentFilePage() and buildAllFilesPage() have
// run inside the addTab calls, so the liveSearchChanged connections at the end must stay below
// them or they would connect null pointers.
TSearchDlg::TSearchDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchDlg"));
    setWindowTitle(QStringLiteral("Find Text"));

    m_findCombo = named(new QComboBox, "FindCombo");
    m_replCombo = named(new QComboBox, "ReplCombo");
    for (QComboBox* c : {m_findCombo, m_replCombo}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert); // the history is kept by accept()
        c->setMinimumWidth(260);
    }
    m_replCombo->setStyleSheet(QStringLiteral("QComboBox:disabled { background: silver; }"));
    m_replLabel = new QLabel(QStringLiteral("Replace with"));

    m_matchCount = named(new QLabel, "MatchCountLabel");
    m_matchCount->setMinimumWidth(90);
    m_matchCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("Search for")), 0, 0);
    texts->addWidget(m_findCombo, 0, 1);
    texts->addWidget(m_matchCount, 0, 2);
    texts->addWidget(m_replLabel, 1, 0);
    texts->addWidget(m_replCombo, 1, 1);

    m_pages = named(new QTabWidget, "PageControl");
    m_pages->addTab(buildCurrentFilePage(), QStringLiteral("current file"));
    m_pages->addTab(buildAllFilesPage(), QStringLiteral("all files"));
    // In replace mode OK is disabled on the "all files" tab, so its state has to be recomputed on
    // every tab switch.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { updateOkButton(); });

    m_okBtn = named(new QPushButton(QStringLiteral("&Search")), "OKBtn");
    m_replaceAllBtn = named(new QPushButton(QStringLiteral("Replace &All")), "ReplaceAllBtn");
    m_cancelBtn = named(new QPushButton(QStringLiteral("&Cancel")), "CancelBtn");
    m_okBtn->setDefault(true);
    connect(m_okBtn, &QPushButton::clicked, this, &TSearchDlg::accept);
    // The flag is set before accept(), whose LiveOptions() keeps only the ssoReplace and
    // ssoReplaceAll bits of m_options, so it reaches Options(); the next showEvent() clears it
    // again.
    connect(m_replaceAllBtn, &QPushButton::clicked, this, [this] {
        m_options = with(m_options, ssoReplaceAll, true);
        accept();
    });
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_replaceAllBtn);
    buttons->addWidget(m_cancelBtn);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(texts);
    lay->addWidget(m_pages);
    lay->addLayout(buttons);
    // Puts the default filter into the three boxes, with m_settingBoxes suppressing the toggle
    // handler while this happens.
    setFileTypeBoxes(m_fileTypes);

    // The marks in the page follow what is typed and chosen.
    connect(m_findCombo, &QComboBox::editTextChanged, this, &TSearchDlg::liveSearchChanged);
    connect(m_pages, &QTabWidget::currentChanged, this, &TSearchDlg::liveSearchChanged);
    // Only one button of the direction pair and of the begin pair is connected: within an
    // exclusive pair the connected button toggles whenever the choice changes either way.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{m_caseBox, m_wordBox, m_backwardBtn, m_wrapBox,
                                                                     m_beginCursorBtn, m_allCaseBox, m_allWordBox})
        connect(b, &QAbstractButton::toggled, this, &TSearchDlg::liveSearchChanged);
}

QWidget* TSearchDlg::buildCurrentFilePage()
{
    m_caseBox = named(new QCheckBox(QStringLiteral("Case sensitive")), "CaseBox");
    m_wordBox = named(new QCheckBox(QStringLiteral("whole words only")), "WordBox");
    m_promptBox = named(new QCheckBox(QStringLiteral("prompt replace")), "PromptBox");
    m_forwardBtn = named(new QRadioButton(QStringLiteral("forward")), "ForwardBtn");
    m_backwardBtn = named(new QRadioButton(QStringLiteral("backward")), "BackwardBtn");
    m_wrapBox = named(new QCheckBox(QStringLiteral("wrap")), "WrapBox");
    m_areaGlobalBtn = named(new QRadioButton(QStringLiteral("global")), "AreaGlobalBtn");
    m_areaSelectedBtn = named(new QRadioButton(QStringLiteral("highlight text")), "AreaSelectedBtn");
    m_beginGlobalBtn = named(new QRadioButton(QStringLiteral("global")), "BeginGlobalBtn");
    m_beginCursorBtn = named(new QRadioButton(QStringLiteral("from cursor")), "BeginCursorBtn");
    // Each pair is its own choice.
    for (auto [a, b] : {std::pair{m_forwardBtn, m_backwardBtn}, std::pair{m_areaGlobalBtn, m_areaSelectedBtn},
                        std::pair{m_beginGlobalBtn, m_beginCursorBtn}}) {
        // A QButtonGroup is exclusive by default, so once one button of a pair is checked,
        // checking the other unchecks it.
        auto* g = new QButtonGroup(this);
        g->addButton(a);
        g->addButton(b);
    }
    // Choosing "global" shows the "all files" tab; choosing "highlight text" hides it and brings
    // the "current file" tab to the front.
    connect(m_areaGlobalBtn, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showAllFilesPage(true);
    });
    connect(m_areaSelectedBtn, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showAllFilesPage(false);
    });

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(group(QStringLiteral("Options:"), {m_caseBox, m_wordBox, m_promptBox}), 0, 0);
    grid->addWidget(group(QStringLiteral("Direction:"), {m_forwardBtn, m_backwardBtn, m_wrapBox}), 0, 1);
    grid->addWidget(group(QStringLiteral("Area:"), {m_areaGlobalBtn, m_areaSelectedBtn}), 1, 0);
    grid->addWidget(group(QStringLiteral("Begin:"), {m_beginGlobalBtn, m_beginCursorBtn}), 1, 1);
    return page;
}

QWidget* TSearchDlg::buildAllFilesPage()
{
    m_allCaseBox = named(new QCheckBox(QStringLiteral("Case sensitive")), "AllCaseBox");
    m_allWordBox = named(new QCheckBox(QStringLiteral("whole words only")), "AllWordBox");
    m_allPromptBox = named(new QCheckBox(QStringLiteral("prompt replace")), "AllPromptBox");
    m_pasBox = named(new QCheckBox(QStringLiteral("*.pas")), "PasBox");
    m_incBox = named(new QCheckBox(QStringLiteral("*.inc")), "IncBox");
    m_anyBox = named(new QCheckBox(QStringLiteral("*.*")), "AnyBox");
    using Box = FileTypeFilter::Box;
    // The init-capture copies the binding's value into the lambda, so each box reports its own Box
    // value to fileTypeToggled().
    for (auto [box, which] : {std::pair{m_pasBox, Box::Pas}, std::pair{m_incBox, Box::Inc}, std::pair{m_anyBox, Box::All}})
        connect(box, &QCheckBox::toggled, this, [this, which = which](bool on) { fileTypeToggled(which, on); });

    auto* page = new QWidget;
    auto* lay = new QHBoxLayout(page);
    lay->addWidget(group(QStringLiteral("Options:"), {m_allCaseBox, m_allWordBox, m_allPromptBox}));
    lay->addWidget(group(QStringLiteral("file types"), {m_pasBox, m_incBox, m_anyBox}));
    return page;
}

// Only stores the proposal; the widgets change in the next showEvent(). The replacement text is
// left untouched, so the last one typed is proposed again.
void TSearchDlg::Prepare(const Proposal& proposal)
{
    m_searchText = proposal.searchText;
    m_options = proposal.options;
    m_selectedOnlyEnabled = proposal.selectedOnlyEnabled;
}

// Sets both the stored value and the box, so the change shows even while the dialog is open;
// showOptions() also reapplies m_wrap on every show.
void TSearchDlg::SetWrap(bool on)
{
    m_wrap = on;
    m_wrapBox->setChecked(on);
}

// Each opening starts from the stored state on the first tab, and ssoReplaceAll is cleared so an
// earlier "Replace All" does not carry over.
void TSearchDlg::showEvent(QShowEvent* e)
{
    const bool replace = has(m_options, ssoReplace);
    setWindowTitle(replace ? QStringLiteral("Replace Text") : QStringLiteral("Find Text"));
    m_okBtn->setText(replace ? QStringLiteral("&Replace") : QStringLiteral("&Search"));
    m_findCombo->setEditText(m_searchText);
    m_replCombo->setEditText(m_replaceText);
    // The first tab is selected before showOptions(), which may hide the second one.
    m_pages->setCurrentIndex(0);
    setReplaceControlsEnabled(replace);
    m_options = with(m_options, ssoReplaceAll, false);
    showOptions();
    m_okBtn->setEnabled(true);
    updateOkButton();
    QDialog::showEvent(e);
    // Focus and the selection are set after the base showEvent, so typing at once replaces the
    // proposed text.
    m_findCombo->setFocus();
    m_findCombo->lineEdit()->selectAll();
}

// The case and word flags are shown on both tabs at once, so each tab opens with the same
// settings.
void TSearchDlg::showOptions()
{
    for (QCheckBox* b : {m_caseBox, m_allCaseBox})
        b->setChecked(has(m_options, ssoMatchCase));
    for (QCheckBox* b : {m_wordBox, m_allWordBox})
        b->setChecked(has(m_options, ssoWholeWord));
    (has(m_options, ssoBackwards) ? m_backwardBtn : m_forwardBtn)->setChecked(true);
    (has(m_options, ssoEntireScope) ? m_beginGlobalBtn : m_beginCursorBtn)->setChecked(true);
    const bool selectedOnly = has(m_options, ssoSelectedOnly);
    (selectedOnly ? m_areaSelectedBtn : m_areaGlobalBtn)->setChecked(true);
    m_areaSelectedBtn->setEnabled(m_selectedOnlyEnabled);
    // Called explicitly because toggled is emitted only on a change, so the lambdas on the area
    // buttons do not fire when the right button was already checked.
    showAllFilesPage(!selectedOnly);
    m_wrapBox->setChecked(m_wrap);
}

void TSearchDlg::setReplaceControlsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_replLabel, m_replCombo, m_replaceAllBtn, m_promptBox, m_allPromptBox})
        w->setEnabled(on);
}

// On the first tab, or outside replace mode, OK stays enabled.
void TSearchDlg::updateOkButton()
{
    // Across files only "Replace All" replaces.
    m_okBtn->setEnabled(!(has(m_options, ssoReplace) && m_pages->currentIndex() == 1));
}

// The first tab is made current before the second is hidden, so a hidden tab never stays in front.
void TSearchDlg::showAllFilesPage(bool visible)
{
    if (!visible)
        m_pages->setCurrentIndex(0);
    m_pages->setTabVisible(1, visible);
}

void TSearchDlg::setFileTypeBoxes(const FileTypeFilter& f)
{
    // Checking a box here emits toggled, which would re-enter fileTypeToggled() and call this
    // function again; the flag breaks that loop.
    m_settingBoxes = true;
    m_pasBox->setChecked(f.pas);
    m_incBox->setChecked(f.inc);
    m_anyBox->setChecked(f.all);
    m_settingBoxes = false;
}

void TSearchDlg::fileTypeToggled(FileTypeFilter::Box box, bool checked)
{
    if (m_settingBoxes)
        return;
    // The state is read back from all three boxes, and FileTypeFilter::Toggled decides what the
    // boxes show.
    const FileTypeFilter now{m_pasBox->isChecked(), m_incBox->isChecked(), m_anyBox->isChecked()};
    // The box itself already shows `checked`; Toggled decides the other two.
    setFileTypeBoxes(now.Toggled(box, checked));
}

QStringList TSearchDlg::items(const QComboBox* combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Only a change in item count is detected: when AddToHistory leaves the count as it was, the combo
// keeps its items and their order, and otherwise the text is inserted at the top.
void TSearchDlg::addToCombo(QComboBox* combo, const QString& text)
{
    QStringList history = items(combo);
    AddToHistory(history, text);
    if (history.size() != combo->count())
        combo->insertItem(0, text);
}

void TSearchDlg::accept()
{
    const bool replace = has(m_options, ssoReplace);
    // Both texts are read before the inserts and written back after them, so adding history items
    // leaves the edit fields showing what was typed.
    const QString text = m_findCombo->currentText();
    const QString replacement = m_replCombo->currentText();
    addToCombo(m_findCombo, text);
    if (replace)
        addToCombo(m_replCombo, replacement);
    m_findCombo->setEditText(text);
    m_replCombo->setEditText(replacement);

    // Read from the tab in front at the moment of acceptance; LiveOptions() relies on the same
    // index, so the two always agree.
    m_allFiles = m_pages->currentIndex() == 1;
    m_options = LiveOptions();
    m_searchText = text;
    m_replaceText = replacement;
    m_wrap = m_wrapBox->isChecked();
    m_fileTypes = {m_pasBox->isChecked(), m_incBox->isChecked(), m_anyBox->isChecked()};
    QDialog::accept();
}

QString TSearchDlg::LiveSearchText() const { return m_findCombo->currentText(); }

bool TSearchDlg::LiveWrap() const { return m_wrapBox->isChecked(); }

// Keeps only the replace bits of the stored options and rebuilds every other flag from the widgets
// of the tab in front. On "all files" the search is always over the entire scope and never
// backwards or selection-only; for example, in replace mode with only "Case sensitive" checked
// there, the result is ssoReplace, ssoEntireScope and ssoMatchCase. Wrap is not part of the
// options; LiveWrap() reads it separately.
SearchOptions TSearchDlg::LiveOptions() const
{
    SearchOptions o = m_options & (ssoReplace | ssoReplaceAll);
    if (m_pages->currentIndex() == 1) {
        o |= ssoEntireScope;
        o = with(o, ssoPrompt, m_allPromptBox->isChecked());
        o = with(o, ssoMatchCase, m_allCaseBox->isChecked());
        o = with(o, ssoWholeWord, m_allWordBox->isChecked());
        return o;
    }
    o = with(o, ssoSelectedOnly, m_areaSelectedBtn->isChecked());
    o = with(o, ssoBackwards, m_backwardBtn->isChecked());
    o = with(o, ssoEntireScope, m_beginGlobalBtn->isChecked());
    o = with(o, ssoPrompt, m_promptBox->isChecked());
    o = with(o, ssoMatchCase, m_caseBox->isChecked());
    o = with(o, ssoWholeWord, m_wordBox->isChecked());
    return o;
}

void TSearchDlg::SetMatchCount(const QString& text) { m_matchCount->setText(text); }

QStringList TSearchDlg::FindHistory() const { return items(m_findCombo); }
QStringList TSearchDlg::ReplaceHistory() const { return items(m_replCombo); }

// After the items are replaced, setEditText restores the stored search and replacement texts in
// the edit fields.
void TSearchDlg::SetHistories(const QStringList& find, const QStringList& replace)
{
    m_findCombo->clear();
    m_findCombo->addItems(find);
    m_replCombo->clear();
    m_replCombo->addItems(replace);
    m_findCombo->setEditText(m_searchText);
    m_replCombo->setEditText(m_replaceText);
}
