/*
 * Turns the lines of an attached QScintilla editor into printed pages. AttachEditor and loadLines
 * take the text, tab width and selection; prepareLayout builds the printer font in device dots,
 * the line geometry, the highlighter's start states, the page breaks and the header and footer
 * painters, and RenderPage draws one page from that cache. m_pagesValid and m_statesValid mark
 * what must be rebuilt after the setters change the font, lines, highlighter or printer;
 * CountPages and RenderPage lay out again on demand. PrintPages lays out against the real
 * printer's figures and prints the page sequence, copies included.
 */
#include "print/ui/TPrintEngine.h"

#include "print/PrintLines.h"
#include "print/ui/PrintDevice.h"

#include <Qsci/qsciscintilla.h>
#include <Qsci/qscilexer.h>

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTime>

using namespace print;

TPrintEngine::TPrintEngine()
{
    m_font = QFont(QStringLiteral("Monospace"), 10);
    m_font.setStyleHint(QFont::TypeWriter);
    m_info = PrinterInfo::fallback();
}

void TPrintEngine::AttachEditor(QsciScintilla* editor, TPrintHighlighter* highlighter)
{
    m_editor = editor;
    // Detaching also drops the highlighter, since it belongs to the editor.
    m_highlighter = editor ? highlighter : nullptr;
    m_hasSelection = false;
    if (editor) {
        QsciLexer* lexer = editor->lexer();
        // The lexer's default font and colour are the ones the editor shows plain text in.
        m_font = lexer ? lexer->defaultFont() : editor->font();
        m_fontColor = lexer ? lexer->defaultColor() : editor->color();
        m_tabWidth = editor->tabWidth();
        m_hasSelection = editor->hasSelectedText();
        int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
        editor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        // getSelection gives 0-based lines; they are kept 1-based.
        m_selFirst = lineFrom + 1;
        m_selLast = lineTo + 1;
    }
    loadLines();
}

QsciScintilla* TPrintEngine::attachedEditor() const { return m_editor; }

void TPrintEngine::loadLines()
{
    QStringList source;
    if (m_editor) {
        const int count = m_editor->lines();
        for (int i = 0; i < count; ++i) {
            QString line = m_editor->text(i);
            // text(i) includes the line break; CR and LF are stripped from the end.
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            // Tabs are expanded so that each character is one column of the print grid.
            source << expandTabs(line, m_tabWidth);
        }
        // The editor shows an empty last line after a final line break; it is no source line.
        if (!source.isEmpty() && source.last().isEmpty() && count > 1)
            source.removeLast();
    }
    // Only the selected lines, and only when a selection exists and selected-only is on.
    m_lines = choosePrintLines(source, m_hasSelection && m_selectedOnly, m_selFirst, m_selLast);
    m_statesValid = false;
    m_pagesValid = false;
}

void TPrintEngine::SetSelectedOnly(bool on)
{
    // No reload when the setting is unchanged.
    if (m_selectedOnly == on)
        return;
    m_selectedOnly = on;
    loadLines();
}

void TPrintEngine::SetFont(const QFont& font, const QColor& color)
{
    m_font = font;
    m_fontColor = color;
    // The font changes the layout but not the highlighter states, which stay valid.
    m_pagesValid = false;
}

void TPrintEngine::SetHighlighter(TPrintHighlighter* h)
{
    m_highlighter = h;
    m_statesValid = false;
    m_pagesValid = false;
}

void TPrintEngine::SetLines(const QStringList& lines)
{
    m_lines = lines;
    m_statesValid = false;
    m_pagesValid = false;
}

PrinterInfo TPrintEngine::printerInfo() const
{
    return printerInfoOf(m_printer, m_setup.options.Orientation);
}

// Measured with the printer font, so widths are in dots.
int TPrintEngine::textWidth(const QString& s) const { return QFontMetrics(m_printFont).horizontalAdvance(s); }

PageMargins TPrintEngine::marginsOfPage(int page) const
{
    return pageMargins(m_setup.margins, m_info, page, m_labelShift);
}

void TPrintEngine::prepareLayout(const PrinterInfo& info)
{
    const PrintOptions& o = m_setup.options;
    m_info = info;
    // pointSizeF is negative for fonts sized in pixels; 10 points is used then. At 600 dpi 10
    // points become about 83 dots.
    m_printFont = fontInDots(m_font.family(), m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 10, info.dpiY);
    const QFontMetrics fm(m_printFont);
    // Negative leading is ignored, and the height is at least 1 so pagination never sees a zero
    // line height.
    m_geometry.lineHeight = std::max(1, fm.height() + std::max(0, fm.leading()));
    // The average width serves as the column width of the grid used by syntax printing.
    m_advance = std::max(1, fm.averageCharWidth());
    m_ascent = fm.ascent();
    m_labelShift = 0;
    // Room for the widest label, e.g. "1234: " for 1234 lines, passed to pageMargins; labels that
    // go into the margin need no shift.
    if (o.LineNumbers && !o.LineNumbersInMargin)
        m_labelShift = fm.horizontalAdvance(QString::number(m_lines.size()) + QStringLiteral(": "));

    // The geometry of every page is taken from page 1's margins.
    const PageMargins first = marginsOfPage(1);
    // States are rebuilt only when the lines or the highlighter changed, so a new font or printer
    // reuses them.
    if (m_highlighter && !m_lines.isEmpty() && !m_statesValid) {
        m_states = lineStartStates(*m_highlighter, m_lines);
        m_statesValid = true;
    }
    const auto width = [this](const QString& s) { return textWidth(s); };
    m_geometry.textTop = first.textTop;
    m_geometry.textBottom = first.textBottom;
    m_geometry.wrap = o.Wrap;
    m_geometry.maxChars = maxCharsPerLine(first.textRight - first.textLeft, width);
    // The width of maxChars 'W's is the threshold printLine uses to decide whether a line wraps.
    m_geometry.usableWidth = textWidth(QString(m_geometry.maxChars, 'W'));
    m_pages = paginate(m_lines, m_geometry, width);
    m_pagesValid = true;

    MacroValues macros;
    macros.pageCount = int(m_pages.size());
    macros.title = Title;
    macros.project = Project;
    macros.filePath = FilePath;
    macros.compRev = CompRev;
    // Date and time are taken at layout time, so every layout refreshes them.
    macros.date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    macros.time = QLocale().toString(QTime::currentTime(), QLocale::LongFormat);
    m_headerPainter.prepare(m_setup.header, info.dpiX, info.dpiY, first.internalMargin, macros);
    m_footerPainter.prepare(m_setup.footer, info.dpiX, info.dpiY, first.internalMargin, macros);

    // Syntax printing needs the option, a highlighter and at least one line.
    m_syntax = o.Highlight && m_highlighter && !m_lines.isEmpty();
}

void TPrintEngine::PrepareLayout() { prepareLayout(printerInfo()); }

int TPrintEngine::CountPages()
{
    if (!m_pagesValid)
        prepareLayout(printerInfo());
    return int(m_pages.size());
}

bool TPrintEngine::PrintPages(QPrinter& printer, int first, int last)
{
    // isPrinting reports true for the whole job.
    m_printing = true;
    printer.setDocName(Title);
    const PrinterInfo info = printerInfoOf(&printer, m_setup.options.Orientation);
    QPainter painter;
    // When the printer cannot start the document, the flag is reset and the cached layout is left
    // as it was.
    if (!painter.begin(&printer)) {
        m_printing = false;
        return false;
    }
    // From here the cache holds this printer's layout.
    prepareLayout(info);
    const QList<int> sequence = printSequence(first, last, int(m_pages.size()), m_setup.options.Copies);
    for (int i = 0; i < sequence.size(); ++i) {
        // A new page goes between pages, never before the first, so the job starts without a blank
        // sheet.
        if (i > 0)
            printer.newPage();
        RenderPage(painter, sequence.at(i));
    }
    painter.end();
    m_printing = false;
    return true;
}

void TPrintEngine::RenderPage(QPainter& p, int page)
{
    if (!m_pagesValid)
        prepareLayout(printerInfo());
    const PageMargins pm = marginsOfPage(page);
    p.save();
    // QRect from two points is inclusive, hence the -1 on the right and bottom edges.
    p.fillRect(QRect(QPoint(pm.textLeft, pm.textTop), QPoint(pm.textRight - 1, pm.textBottom - 1)), Color);
    m_headerPainter.paint(p, m_setup.header, pm, page);
    // Indices first..end-1 of m_lines belong to this page.
    const LineRange range = pageLines(m_pages, page, int(m_lines.size()));
    int y = pm.textTop;
    for (int i = range.first; i < range.end; ++i)
        printLine(p, i, y, pm);
    m_footerPainter.paint(p, m_setup.footer, pm, page);
    p.restore();
}

void TPrintEngine::printLine(QPainter& p, int index, int& y, const PageMargins& pm)
{
    const PrintOptions& o = m_setup.options;
    const QString& line = m_lines.at(index);
    if (o.LineNumbers) {
        const QString label = QString::number(index + 1) + QStringLiteral(": ");
        p.setFont(m_printFont);
        p.setPen(Qt::black);
        // The label ends at textLeft and reaches left into the space kept by m_labelShift or the
        // margin.
        p.drawText(QPoint(pm.textLeft - textWidth(label), y + m_ascent), label);
    }
    // Wrapping is decided by the width in dots against usableWidth, not by character count.
    const bool wrapped = o.Wrap && textWidth(line) > m_geometry.usableWidth;
    if (m_syntax) {
        const QList<int> breaks = wrapped ? breakPositions(line, m_geometry.maxChars) : QList<int> {};
        printSyntaxLine(p, index, breaks, y, pm);
        // Each break adds a row: two breaks take three line heights.
        y += m_geometry.lineHeight * int(breaks.size() + 1);
        return;
    }
    p.setFont(m_printFont);
    p.setPen(Qt::black);
    // plainPieces splits at maxChars when wrapping is on; each piece takes one row.
    const QStringList pieces = plainPieces(line, m_geometry.maxChars, o.Wrap);
    for (const QString& piece : pieces) {
        p.drawText(QPoint(pm.textLeft, y + m_ascent), piece);
        y += m_geometry.lineHeight;
    }
}

void TPrintEngine::printSyntaxLine(QPainter& p, int index, const QList<int>& breaks, int y,
                                   const PageMargins& pm)
{
    // Tokens start from the highlighter state stored for this line, or 0 when there is none.
    const QList<StyledToken> tokens = lineTokens(*m_highlighter, m_states.value(index, 0), m_lines.at(index), index);
    QList<GridToken> grid;
    grid.reserve(tokens.size());
    for (const StyledToken& t : tokens)
        grid << GridToken {t.start, t.text};
    const bool colors = m_setup.options.Colors;
    // placeTokens gives every token piece its row and column after the breaks.
    for (const GridPiece& piece : placeTokens(grid, breaks)) {
        const StyledToken& tok = tokens.at(piece.token);
        QFont font = m_printFont;
        QColor fg = m_fontColor;
        if (tok.hasStyle) {
            applyStyleBits(font, tok.style.style);
            // Without colours the text is black; a negative foreground means the style has none,
            // and the default font colour is used.
            fg = !colors ? QColor(Qt::black) : tok.style.foreground >= 0 ? colorFromWin(tok.style.foreground) : m_fontColor;
        }
        // The x position comes from the column, so text stays on the grid whatever the font style.
        const int x = pm.textLeft + piece.column * m_advance;
        const int top = y + piece.row * m_geometry.lineHeight;
        // The background is filled before the text so it does not cover it.
        if (tok.hasStyle && tok.style.background >= 0)
            p.fillRect(QRect(x, top, int(piece.text.size()) * m_advance, m_geometry.lineHeight),
                       colorFromWin(tok.style.background));
        p.setFont(font);
        p.setPen(fg);
        drawGridText(p, piece.text, x, top + m_ascent);
    }
    // Lines that follow start from the plain printer font.
    p.setFont(m_printFont);
}

void TPrintEngine::drawGridText(QPainter& p, const QString& text, int x, int baseline)
{
    // A monospaced font already lands on the grid; others are set character by character.
    const QFontMetrics fm(p.font());
    // When the string is exactly chars × m_advance wide it already lies on the grid and is drawn
    // in one call; otherwise, e.g. with a wider bold font, each character is placed at its own
    // column.
    if (fm.horizontalAdvance(text) == int(text.size()) * m_advance) {
        p.drawText(QPoint(x, baseline), text);
        return;
    }
    for (int i = 0; i < text.size(); ++i)
        p.drawText(QPoint(x + i * m_advance, baseline), QString(text.at(i)));
}
