/*
 * Edits the header and footer bands in the page setup. Each band has three text fields (left,
 * centre, right), and every line in them becomes one item with its own font; each band also has
 * frame checkboxes, colour swatches and a mirror option. load copies bands into the widgets, and
 * apply rebuilds each band's items from the fields, mapping a field to an alignment and a line to
 * a row. An application-wide focus hook keeps the last focused field in m_current. The macro and
 * font tool buttons act on that field and are enabled only while a field has focus.
 */
#include "print/ui/HeaderFooterPage.h"

#include "print/ui/PrintDevice.h"
#include "print/ui/PrintHints.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace print;

namespace {

// Object names of the fields, indexed first by band (0 header, 1 footer) and then by field
// position.
const char* const kFieldNames[2][3] = {{"REHeaderLeft", "REHeaderCenter", "REHeaderRight"},
                                       {"REFooterLeft", "REFooterCenter", "REFooterRight"}};
// Field order left, centre, right against the item alignments.
constexpr int kFieldAlignment[3] = {AlignLeft, AlignCenter, AlignRight};

// Screen font in points for the editors; a stored size of zero or below shows as 10 points.
QFont screenFont(const PrintFont& f)
{
    QFont font(f.name);
    font.setPointSize(f.size > 0 ? f.size : 10);
    applyStyleBits(font, f.style);
    return font;
}

// Reverse of formatOf for one line. A format with no explicit foreground stores colour 0, and a
// font with no point size stores 10.
PrintFont printFont(const QTextCharFormat& fmt)
{
    PrintFont f;
    const QFont font = fmt.font();
    f.name = font.family();
    f.style = fontStyleBits(font);
    f.color = fmt.hasProperty(QTextFormat::ForegroundBrush) ? colorToWin(fmt.foreground().color()) : 0;
    f.setSize(font.pointSize() > 0 ? font.pointSize() : 10);
    return f;
}

QTextCharFormat formatOf(const PrintFont& f)
{
    QTextCharFormat fmt;
    fmt.setFont(screenFont(f));
    fmt.setForeground(colorFromWin(f.color));
    return fmt;
}

// The format that stands for a whole line: its first character's, or the block's when empty.
QTextCharFormat lineFormat(const QTextBlock& block)
{
    // A block's length includes its closing separator, so a length above 1 means the line has
    // text. The cursor steps past the first character because charFormat reports the format of the
    // character before the cursor.
    if (block.length() > 1) {
        QTextCursor c(block);
        c.movePosition(QTextCursor::NextCharacter);
        return c.charFormat();
    }
    return block.charFormat();
}

// The colour is kept as a dynamic property because the style sheet cannot be read back; an unset
// property yields an invalid QColor.
QColor swatchColor(const QFrame* f) { return f->property("swatchColor").value<QColor>(); }

void setSwatch(QFrame* f, const QColor& c)
{
    f->setProperty("swatchColor", c);
    f->setStyleSheet(QStringLiteral("QFrame { background: %1; border: 1px dotted black; }").arg(c.name()));
}

} // namespace

HeaderFooterPage::HeaderFooterPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    layout->addWidget(buildBand(m_header, QStringLiteral("Header")));
    layout->addWidget(buildBand(m_footer, QStringLiteral("Footer")));
    // The first header field is the target of the tools until another field takes focus.
    m_current = m_header.fields[0];
    setToolsEnabled(false);
    // Focus is watched application-wide because the tool buttons never take focus. The connection
    // is cut in the destructor so it cannot fire while the page's members are being destroyed.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget*, QWidget* now) { focusChanged(now); });
}

HeaderFooterPage::~HeaderFooterPage() { disconnect(m_focusConnection); }

QWidget* HeaderFooterPage::buildToolBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setFocusPolicy(Qt::NoFocus); // keeps the caret in the field being edited
        setHint(b, hint);
        row->addWidget(b);
        m_tools << b;
        return b;
    };
    const struct {
        const char* command;
        const char* text;
        const char* macro;
    } inserts[] = {
        {"PAGENUMBER", "#", "$PAGENUM$"},        {"PAGETOTAL", "##", "$PAGECOUNT$"},
        {"TIME", "Time", "$TIME$"},              {"DATE", "Date", "$DATE$"},
        {"PROJECT-NAME", "Proj", "$PROJECT$"},   {"PATH-NAME", "Path", "$FILEPATH$"},
        {"COMPILER REVISION", "Rev", "$COMPREV$"}, {"TITLE", "Title", "$TITLE$"},
    };
    for (const auto& in : inserts) {
        const QString text = QStringLiteral("Insert a place %1 command in any field below at the caret position")
                                 .arg(QLatin1String(in.command));
        // The object name is "Insert" plus the command with spaces and hyphens removed; for
        // example, "COMPILER REVISION" gives InsertCOMPILERREVISION.
        QToolButton* b = add(QStringLiteral("Insert") + QString::fromLatin1(in.command).remove(' ').remove('-'),
                             QString::fromLatin1(in.text), text + '|' + text);
        const QString macro = QString::fromLatin1(in.macro);
        // The macro is captured by value; a click inserts it at the caret of the current field.
        connect(b, &QToolButton::clicked, this, [this, macro] { insertMacro(macro); });
    }
    row->addSpacing(10);
    QToolButton* font = add(QStringLiteral("FontBtn"), QStringLiteral("Font"), QStringLiteral("Font|Font"));
    connect(font, &QToolButton::clicked, this, [this] {
        // The font dialog starts from the line's current font; when cancelled, f stays unchanged
        // and the line keeps its font.
        changeLineFont([this](QFont& f) {
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, f, this);
            if (ok)
                f = chosen;
        });
    });
    QToolButton* bold = add(QStringLiteral("BoldBtn"), QStringLiteral("B"), QStringLiteral("Bold|Bold"));
    // Bold, italic and underline each toggle against the line's first-character format and are
    // applied to the whole line, so a line with mixed styles becomes uniform.
    connect(bold, &QToolButton::clicked, this, [this] { changeLineFont([](QFont& f) { f.setBold(!f.bold()); }); });
    QToolButton* italic = add(QStringLiteral("ItalicBtn"), QStringLiteral("I"), QStringLiteral("Italic|Italic"));
    connect(italic, &QToolButton::clicked, this, [this] { changeLineFont([](QFont& f) { f.setItalic(!f.italic()); }); });
    QToolButton* under = add(QStringLiteral("UnderlineBtn"), QStringLiteral("U"), QStringLiteral("Underline|Underline"));
    connect(under, &QToolButton::clicked, this,
            [this] { changeLineFont([](QFont& f) { f.setUnderline(!f.underline()); }); });
    row->addStretch();
    return bar;
}

QWidget* HeaderFooterPage::buildBand(Band& band, const QString& kind)
{
    // The caption decides the band, which selects the row of object names and the wording of the
    // line checkbox.
    const bool header = kind == QLatin1String("Header");
    auto* group = new QGroupBox(kind, this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QTextEdit(group);
        edit->setObjectName(QLatin1String(kFieldNames[header ? 0 : 1][i]));
        edit->setLineWrapMode(QTextEdit::NoWrap);
        // Only plain text is accepted, so pasted text brings no formatting of its own; line fonts
        // come only from the tool buttons.
        edit->setAcceptRichText(false);
        edit->setMinimumHeight(60);
        // The centre and right fields align their documents the way the text will be placed; the
        // left field keeps the default alignment.
        if (i > 0) {
            QTextOption opt = edit->document()->defaultTextOption();
            opt.setAlignment(i == 1 ? Qt::AlignHCenter : Qt::AlignRight);
            edit->document()->setDefaultTextOption(opt);
        }
        band.fields[i] = edit;
        grid->addWidget(edit, 0, i);
    }
    band.mirror = new QCheckBox(QStringLiteral("Mirror position"), group);
    band.mirror->setObjectName(kind + QStringLiteral("MirrorBox"));
    grid->addWidget(band.mirror, 1, 0);

    auto* look = new QGroupBox(QStringLiteral("Appearance"), group);
    auto* lookRow = new QHBoxLayout(look);
    band.line = new QCheckBox(header ? QStringLiteral("Line under") : QStringLiteral("Line above"), look);
    band.box = new QCheckBox(QStringLiteral("Box"), look);
    band.shadow = new QCheckBox(QStringLiteral("Shadow"), look);
    band.line->setObjectName(kind + QStringLiteral("LineBox"));
    band.box->setObjectName(kind + QStringLiteral("BoxBox"));
    band.shadow->setObjectName(kind + QStringLiteral("ShadowBox"));
    lookRow->addWidget(band.line);
    lookRow->addWidget(band.box);
    lookRow->addWidget(band.shadow);
    const auto swatch = [&](QFrame** frame, const QString& caption) {
        *frame = new QFrame(look);
        (*frame)->setFixedSize(24, 18);
        auto* button = new QPushButton(caption, look);
        // The name joins kind, caption with spaces removed, and "Btn"; for example, "Header" with
        // "Line color" gives HeaderLinecolorBtn.
        button->setObjectName(kind + caption.simplified().remove(' ') + QStringLiteral("Btn"));
        // The frame pointer is copied out so the click handler captures the widget itself rather
        // than the lambda's local parameter.
        QFrame* f = *frame;
        connect(button, &QPushButton::clicked, this, [this, f, caption] {
            // The dialog opens at the swatch's colour; a cancel returns an invalid colour and the
            // swatch stays as it was.
            const QColor c = QColorDialog::getColor(swatchColor(f), this, caption);
            if (c.isValid())
                setSwatch(f, c);
        });
        lookRow->addWidget(f);
        lookRow->addWidget(button);
    };
    swatch(&band.lineSwatch, QStringLiteral("Line color"));
    swatch(&band.shadeSwatch, QStringLiteral("Shadow color"));
    grid->addWidget(look, 1, 1, 1, 2);
    return group;
}

bool HeaderFooterPage::isField(QWidget* w) const
{
    // Matches a field itself or any widget inside it, because focus may sit on a child of the text
    // edit.
    for (const Band* b : {&m_header, &m_footer})
        for (QTextEdit* f : b->fields)
            if (w == f || (w && f->isAncestorOf(w)))
                return true;
    return false;
}

void HeaderFooterPage::focusChanged(QWidget* now)
{
    // When focus moves to nothing or outside this page, the tool state and current field stay
    // unchanged.
    if (!now || !isAncestorOf(now))
        return;
    if (isField(now)) {
        // If the focused widget is not the text edit itself, its parent is taken as the field.
        m_current = qobject_cast<QTextEdit*>(now) ? qobject_cast<QTextEdit*>(now)
                                                  : qobject_cast<QTextEdit*>(now->parentWidget());
        setToolsEnabled(true);
    } else {
        // Focus on any other control of the page disables the tools but leaves m_current naming
        // the last field.
        setToolsEnabled(false);
    }
}

void HeaderFooterPage::setToolsEnabled(bool on)
{
    for (QToolButton* b : m_tools)
        b->setEnabled(on);
}

void HeaderFooterPage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Checked again on show because focus may have moved while the page was hidden.
    setToolsEnabled(isField(QApplication::focusWidget()));
}

void HeaderFooterPage::insertMacro(const QString& macro)
{
    if (!m_current)
        return;
    // Goes in at the caret or replaces the selection; focus returns to the field so typing carries
    // on there.
    m_current->textCursor().insertText(macro);
    m_current->setFocus();
}

void HeaderFooterPage::changeLineFont(const std::function<void(QFont&)>& change)
{
    if (!m_current)
        return;
    QTextCursor caret = m_current->textCursor();
    // The caret position is saved because the line-wide cursor below works separately; restoring
    // it puts the caret back after the format change.
    const int position = caret.position();
    const QTextBlock block = caret.block();
    // The whole line takes its first character's font, since each line maps to one item with one
    // font.
    QTextCharFormat fmt = lineFormat(block);
    QFont font = fmt.font();
    change(font);
    fmt.setFont(font);
    QTextCursor line(block);
    // Selects from the start of the block to its end, without the block separator.
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.setCharFormat(fmt);
    // Setting the block format as well makes an empty line, or text typed at its start, keep the
    // new font.
    line.setBlockCharFormat(fmt);
    caret.setPosition(position);
    m_current->setTextCursor(caret);
    m_current->setFocus();
}

void HeaderFooterPage::load(const THeaderFooter& header, const THeaderFooter& footer)
{
    loadBand(m_header, header);
    loadBand(m_footer, footer);
    m_current = m_header.fields[0];
}

void HeaderFooterPage::loadBand(Band& band, const THeaderFooter& hf)
{
    // The band's default font becomes each field's font for freshly typed text.
    const QTextCharFormat base = formatOf(hf.DefaultFont);
    // Records, per field, whether a line has been written, so a new block is opened before every
    // line except the first.
    bool started[3] = {false, false, false};
    for (QTextEdit* f : band.fields) {
        f->clear();
        f->setCurrentFont(base.font());
        f->document()->setDefaultFont(base.font());
    }
    band.line->setChecked(hf.FrameTypes & ftLine);
    band.box->setChecked(hf.FrameTypes & ftBox);
    band.shadow->setChecked(hf.FrameTypes & ftShaded);
    setSwatch(band.lineSwatch, colorFromWin(hf.LineColor));
    setSwatch(band.shadeSwatch, colorFromWin(hf.ShadedColor));
    band.mirror->setChecked(hf.MirrorPosition);

    // A field's lines are its items row by row. The items of a band applied from this page come
    // field by field (rows 1, 2, 1, 2 …), so they are put in row order on a copy: renumbering
    // them as they stand would make a new row of every step back.
    THeaderFooter shown = hf;
    shown.sortAndRenumberRows();
    for (const THeaderFooterItem& item : shown.items()) {
        // The alignment picks the field; any value other than centre or right goes to the left
        // field.
        const int field = item.alignment == AlignCenter ? 1 : item.alignment == AlignRight ? 2 : 0;
        QTextCursor c(band.fields[field]->document());
        c.movePosition(QTextCursor::End);
        if (started[field])
            c.insertBlock();
        started[field] = true;
        const QTextCharFormat fmt = formatOf(item.font);
        // The block format carries the font even for an empty item, and lineFormat reads it back
        // when the line has no text.
        c.setBlockCharFormat(fmt);
        c.insertText(item.text, fmt);
    }
}

void HeaderFooterPage::apply(THeaderFooter& header, THeaderFooter& footer) const
{
    applyBand(m_header, header);
    applyBand(m_footer, footer);
}

void HeaderFooterPage::applyBand(const Band& band, THeaderFooter& hf) const
{
    // The frame bits are rebuilt from the three checkboxes alone, so any other bits in FrameTypes
    // are cleared.
    hf.FrameTypes = (band.line->isChecked() ? ftLine : 0) | (band.box->isChecked() ? ftBox : 0)
        | (band.shadow->isChecked() ? ftShaded : 0);
    hf.LineColor = colorToWin(swatchColor(band.lineSwatch));
    hf.ShadedColor = colorToWin(swatchColor(band.shadeSwatch));
    hf.MirrorPosition = band.mirror->isChecked();
    // All existing items are dropped, and each field's lines are then added in turn, left field
    // first.
    hf.ClearItems();
    for (int i = 0; i < 3; ++i) {
        QList<QTextBlock> blocks;
        for (QTextBlock b = band.fields[i]->document()->begin(); b.isValid(); b = b.next())
            blocks << b;
        // Like a text field's line list: a final empty line after a line break is no line.
        if (!blocks.isEmpty() && blocks.last().text().isEmpty())
            blocks.removeLast();
        for (int row = 0; row < blocks.size(); ++row) {
            const PrintFont f = printFont(lineFormat(blocks.at(row)));
            // The row is the 1-based line number within its field; for example, the second line of
            // the right field becomes row 2 with right alignment.
            hf.AddItem(blocks.at(row).text(), &f, row + 1, kFieldAlignment[i]);
        }
    }
}
