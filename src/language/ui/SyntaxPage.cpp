/*
 * Builds and runs the "Syntax" page. The top row picks, registers or removes languages. The middle
 * rows edit one word with a colour, a style and a Case flag. The list shows the loaded file's
 * words, one row per LanguageEditor row. Edits go through m_model and reach disk only through
 * save, which is offered before loading another language. The preview in SyntaxEdit is rebuilt
 * from m_previewColor and the radio buttons each time either of them changes.
 */
#include "language/ui/SyntaxPage.h"

#include "build/ControlFile.h"
#include "editor/ui/PascalLexer.h"
#include "kit/TIniEditor.h"
#include "kit/ui/MessageBox.h"
#include "language/LanguageLine.h"
#include "language/LanguageRegister.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace language;

// The colours offered by the grid, one per button, in the attribute's colour encoding, which
// PascalLexer::toColor turns into screen colours.
const std::array<qint32, 16> SyntaxPage::GridColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

namespace {

// Creates a push button with an object name, so that the buttons can be found by name.
QPushButton* button(const char* text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

SyntaxPage::SyntaxPage(TIniEditor* settings, const QString& programDir, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_programDir(programDir)
{
    // A trailing slash is ensured because paths are built as m_programDir + name + ".lng".
    if (!m_programDir.isEmpty() && !m_programDir.endsWith(u'/'))
        m_programDir += u'/';
    // Questions and warnings go through these two functions, so the handlers below never open a
    // message box directly.
    confirm = [this](const QString& text) {
        return kit::messageBox(window(), QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                               kit::dialogBoxOffset())
            == QMessageBox::Yes;
    };
    inform = [this](const QString& text) {
        kit::messageBox(window(), QMessageBox::Warning, text, QMessageBox::Ok, kit::dialogBoxOffset());
    };

    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Syntax select"), this));
    auto* langRow = new QHBoxLayout;
    LangSelect = new QComboBox(this);
    LangSelect->setObjectName(QStringLiteral("LangSelect"));
    LangSelect->setMaxVisibleItems(9);
    LangSelect->setMinimumWidth(160);
    // The filter lets a double-click on the language box load the language, as the Load button
    // does.
    LangSelect->installEventFilter(this);
    LngLoadBtn = button("Load", "LngLoadBtn", this);
    LngNewBtn = button("New", "LngNewBtn", this);
    LngDelBtn = button("Del", "LngDelBtn", this);
    langRow->addWidget(LangSelect);
    langRow->addWidget(LngLoadBtn);
    langRow->addWidget(LngNewBtn);
    langRow->addWidget(LngDelBtn);
    // The captions are collected so that showNewLanguageFields can hide and show them together
    // with the two edits.
    auto addNewField = [&](const char* caption1, const char* caption2, QLineEdit* edit) {
        auto* caption = new QLabel(QStringLiteral("%1\n%2").arg(caption1, caption2), this);
        m_newCaptions << caption;
        langRow->addWidget(caption);
        langRow->addWidget(edit);
    };
    ExtEdit = new QLineEdit(QStringLiteral(".pas"), this);
    ExtEdit->setObjectName(QStringLiteral("ExtEdit"));
    ExtEdit->setMaxLength(16);
    ExtEdit->setToolTip(kit::displayText(QStringLiteral("Enter File-Extension\rfor the new Syntax")));
    LngNameEdit = new QLineEdit(this);
    LngNameEdit->setObjectName(QStringLiteral("LngNameEdit"));
    LngNameEdit->setMaxLength(16);
    addNewField("Syntax", "Name", LngNameEdit);
    addNewField("File", "Extension", ExtEdit);
    langRow->addStretch();
    top->addLayout(langRow);

    top->addWidget(new QLabel(QStringLiteral("Syntax Edit"), this));
    auto* grid = new QHBoxLayout;
    grid->setSpacing(1);
    for (int i = 0; i < int(GridColors.size()); ++i) {
        auto* cell = new QPushButton(this);
        cell->setObjectName(QStringLiteral("ColorGrid%1").arg(i));
        cell->setFixedSize(22, 22);
        cell->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                .arg(PascalLexer::toColor(GridColors[size_t(i)]).name()));
        // Each cell captures its own index, which ColorGridClick turns into a colour from
        // GridColors.
        connect(cell, &QPushButton::clicked, this, [this, i] { ColorGridClick(i); });
        ColorGrid << cell;
        grid->addWidget(cell);
    }
    grid->addStretch();
    top->addLayout(grid);

    auto* editRow = new QHBoxLayout;
    SyntaxEdit = new QLineEdit(this);
    SyntaxEdit->setObjectName(QStringLiteral("SyntaxEdit"));
    SyntStoreBtn = button("Store", "SyntStoreBtn", this);
    auto* attrBox = new QGroupBox(QStringLiteral("Attribute"), this);
    auto* attrLayout = new QHBoxLayout(attrBox);
    NormBtn = new QRadioButton(QStringLiteral("Norm"), attrBox);
    BoldBtn = new QRadioButton(QStringLiteral("Bold"), attrBox);
    ItalicBtn = new QRadioButton(QStringLiteral("Italic"), attrBox);
    NormBtn->setObjectName(QStringLiteral("NormBtn"));
    BoldBtn->setObjectName(QStringLiteral("BoldBtn"));
    ItalicBtn->setObjectName(QStringLiteral("ItalicBtn"));
    NormBtn->setChecked(true);
    for (QRadioButton* r : {NormBtn, BoldBtn, ItalicBtn}) {
        attrLayout->addWidget(r);
        // All three radios only refresh the preview; the style is read again by currentAttribute
        // when storing.
        connect(r, &QRadioButton::clicked, this, &SyntaxPage::NormBtnClick);
    }
    CaseBtn = new QCheckBox(QStringLiteral("Case"), this);
    CaseBtn->setObjectName(QStringLiteral("CaseBtn"));
    editRow->addWidget(SyntaxEdit, 1);
    editRow->addWidget(SyntStoreBtn);
    editRow->addWidget(attrBox);
    editRow->addWidget(CaseBtn);
    top->addLayout(editRow);

    SyntaxBox = new QListWidget(this);
    SyntaxBox->setObjectName(QStringLiteral("SyntaxBox"));
    // Three columns of words, filled top to bottom.
    SyntaxBox->setFlow(QListView::TopToBottom);
    SyntaxBox->setWrapping(true);
    SyntaxBox->setResizeMode(QListView::Adjust);
    SyntaxBox->setGridSize(QSize(180, 18));
    top->addWidget(SyntaxBox, 1);

    auto* buttons = new QHBoxLayout;
    SyntEditBtn = button("Edit", "SyntEditBtn", this);
    SyntDelBtn = button("Del", "SyntDelBtn", this);
    SyntSaveBtn = button("Save", "SyntSaveBtn", this);
    SyntCancelBtn = button("Exit", "SyntCancelBtn", this);
    for (QPushButton* b : {SyntEditBtn, SyntDelBtn, SyntSaveBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(SyntCancelBtn);
    top->addLayout(buttons);

    connect(LngLoadBtn, &QPushButton::clicked, this, &SyntaxPage::LngLoadBtnClick);
    connect(LngNewBtn, &QPushButton::clicked, this, &SyntaxPage::LngNewBtnClick);
    connect(LngDelBtn, &QPushButton::clicked, this, &SyntaxPage::LngDelBtnClick);
    // Leaving the extension moves on to the name, whose editingFinished then registers the
    // language.
    connect(ExtEdit, &QLineEdit::editingFinished, this, [this] {
        if (ExtEdit->isVisible())
            LngNameEdit->setFocus();
    });
    connect(LngNameEdit, &QLineEdit::editingFinished, this, &SyntaxPage::LngNameEditExit);
    connect(SyntaxBox, &QListWidget::itemDoubleClicked, this, &SyntaxPage::SyntaxBoxDblClick);
    connect(SyntEditBtn, &QPushButton::clicked, this, &SyntaxPage::SyntaxBoxDblClick);
    connect(SyntStoreBtn, &QPushButton::clicked, this, &SyntaxPage::SyntStoreBtnClick);
    // Return in the word field stores it, as the Store button does.
    connect(SyntaxEdit, &QLineEdit::returnPressed, this, &SyntaxPage::SyntStoreBtnClick);
    connect(SyntDelBtn, &QPushButton::clicked, this, &SyntaxPage::SyntDelBtnClick);
    connect(SyntSaveBtn, &QPushButton::clicked, this, &SyntaxPage::SyntSaveBtnClick);
    connect(SyntCancelBtn, &QPushButton::clicked, this, &SyntaxPage::exitRequested);

    // The new-language fields start hidden and the language box starts with no selection.
    showNewLanguageFields(false);
    ReloadLanguages();
}

void SyntaxPage::ReloadLanguages()
{
    LangSelect->clear();
    LangSelect->addItems(registeredLanguages(*m_settings));
    // No language is selected after a reload, so Load and Del do nothing until one is picked.
    LangSelect->setCurrentIndex(-1);
}

void SyntaxPage::PageShown()
{
    // The loaded language is dropped here without offering to save it.
    m_model.clear();
    SyntaxBox->clear();
    SyntaxEdit->clear();
    QPalette pal = SyntaxEdit->palette();
    // The word field takes the editor's background and font, so the preview looks like highlighted
    // text in the editor.
    pal.setColor(QPalette::Base, PascalLexer::toColor(m_settings->ReadInt("Editor", "TextBack", 0xFFFFFF)));
    SyntaxEdit->setPalette(pal);
    QFont font = SyntaxEdit->font();
    font.setFamily(m_settings->ReadStr("Editor", "FontName", QStringLiteral("Courier New")));
    SyntaxEdit->setFont(font);
    updatePreview();
    ReloadLanguages();
    LngNameEdit->clear();
    // The control file's language is selected and loaded when the registered list holds its exact
    // name.
    TIniEditor control(build::ControlFileName(m_programDir), TFileLocation::PathInFileName);
    const QString language = control.ReadStr("Diverse", "Language", QString());
    const int index = language.isEmpty() ? -1 : LangSelect->findText(language);
    if (index >= 0) {
        LangSelect->setCurrentIndex(index);
        LngLoadBtnClick();
    }
}

void SyntaxPage::OfferSave()
{
    // The question is asked only when there are changes.
    if (m_model.isChanged()
        && confirm(QStringLiteral("Language ") + m_model.languageName() + QStringLiteral("\rchanged. Save?")))
        report(m_model.save());
    // The flag is cleared whatever the answer or the save result, so the same changes are not
    // offered again.
    m_model.setChanged(false);
}

void SyntaxPage::report(const Result& result)
{
    if (!result)
        inform(result.message);
}

void SyntaxPage::LngLoadBtnClick()
{
    if (LangSelect->currentIndex() < 0)
        return;
    OfferSave();
    // The list is filled even when the load failed, so it shows the now empty model before the
    // message appears.
    const Result loaded = m_model.load(m_programDir + LangSelect->currentText() + QStringLiteral(".lng"));
    fillSyntaxBox(-1);
    report(loaded);
}

void SyntaxPage::fillSyntaxBox(int selectRow)
{
    SyntaxBox->clear();
    // One list item per model row, in the same order, so a list row indexes the model directly.
    for (int row = 0; row < m_model.lines().size(); ++row)
        SyntaxBox->addItem(m_model.word(row));
    // An index outside the list, such as -1, leaves nothing selected.
    if (selectRow >= 0 && selectRow < SyntaxBox->count())
        SyntaxBox->setCurrentRow(selectRow);
}

void SyntaxPage::showNewLanguageFields(bool visible)
{
    LngNameEdit->setVisible(visible);
    ExtEdit->setVisible(visible);
    for (QLabel* caption : std::as_const(m_newCaptions))
        caption->setVisible(visible);
}

void SyntaxPage::LngNewBtnClick()
{
    showNewLanguageFields(true);
    ExtEdit->setFocus();
}

void SyntaxPage::LngNameEditExit()
{
    // editingFinished can arrive after the fields have been hidden; only a visible field
    // registers.
    if (!LngNameEdit->isVisible())
        return;
    QString full;
    const Result registered = registerLanguage(*m_settings, LngNameEdit->text(), ExtEdit->text(), &full);
    // Hidden before any message, so that the focus change of the box does not register again.
    showNewLanguageFields(false);
    if (!registered) {
        inform(registered.message);
        return;
    }
    ReloadLanguages();
    // The newly registered language is selected but not loaded; Load or a double-click loads it.
    LangSelect->setCurrentIndex(LangSelect->findText(full));
}

void SyntaxPage::LngDelBtnClick()
{
    if (LangSelect->currentIndex() < 0 || !confirm(QStringLiteral("Delete Language ?")))
        return;
    // A failed write is reported, but the language is still removed from the box and the loaded
    // words are dropped without a save offer.
    report(unregisterLanguage(*m_settings, LangSelect->currentText()));
    SyntaxBox->clear();
    m_model.clear();
    LangSelect->removeItem(LangSelect->currentIndex());
    LangSelect->setCurrentIndex(-1);
}

void SyntaxPage::ColorGridClick(int index)
{
    // Only the preview changes; the colour becomes part of a word's attribute when Store is
    // pressed.
    m_previewColor = GridColors[size_t(index)];
    updatePreview();
}

void SyntaxPage::NormBtnClick()
{
    updatePreview();
}

void SyntaxPage::updatePreview()
{
    QPalette pal = SyntaxEdit->palette();
    // The text colour shows the chosen colour, and the font shows bold or italic as checked.
    pal.setColor(QPalette::Text, PascalLexer::toColor(m_previewColor));
    SyntaxEdit->setPalette(pal);
    QFont font = SyntaxEdit->font();
    font.setBold(BoldBtn->isChecked());
    font.setItalic(ItalicBtn->isChecked());
    SyntaxEdit->setFont(font);
}

qint32 SyntaxPage::currentAttribute() const
{
    // When both were set, italic wins over bold, as composeAttribute decides.
    return composeAttribute(quint32(m_previewColor), ItalicBtn->isChecked(), BoldBtn->isChecked(),
                            CaseBtn->isChecked());
}

void SyntaxPage::SyntaxBoxDblClick()
{
    const int row = SyntaxBox->currentRow();
    if (row < 0)
        return;
    SyntaxEdit->setText(m_model.word(row));
    const qint32 attr = m_model.attribute(row);
    // 0x120000FF gives colour 0xFF with Case and Bold checked.
    m_previewColor = attr & ColorMask;
    CaseBtn->setChecked((attr & CaseBit) != 0);
    // Italic is tested first, the same precedence composeAttribute uses when building the value.
    if (attr & ItalicBit)
        ItalicBtn->setChecked(true);
    else if (attr & BoldBit)
        BoldBtn->setChecked(true);
    else
        NormBtn->setChecked(true);
    updatePreview();
}

void SyntaxPage::SyntStoreBtnClick()
{
    // The row is taken before storing. After the re-sort the list reselects that same index, not
    // the stored word's row, and the returned row is used only to detect an empty word.
    const int selected = SyntaxBox->currentRow();
    if (m_model.store(SyntaxEdit->text(), currentAttribute()) < 0)
        return;
    SyntaxEdit->clear();
    fillSyntaxBox(selected);
    SyntaxBox->setFocus();
}

void SyntaxPage::SyntDelBtnClick()
{
    const int row = SyntaxBox->currentRow();
    if (row < 0)
        return;
    m_model.removeRow(row);
    // The same index stays selected, or the last row when the last one was deleted: deleting row 4
    // of 5 selects row 3, and an emptied list gives -1, which selects nothing.
    fillSyntaxBox(std::min(row, int(m_model.lines().size()) - 1));
}

void SyntaxPage::SyntSaveBtnClick()
{
    // Writes only when there are changes; a failure is shown as a warning.
    report(m_model.save());
}

bool SyntaxPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LangSelect && event->type() == QEvent::MouseButtonDblClick) {
        LngLoadBtnClick();
        // The double-click is consumed, so the box does not act on it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
