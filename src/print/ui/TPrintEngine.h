#pragma once
// Lays the lines of an editor out in printer dots and prints them on a QPrinter, or draws
// single pages for the preview. Settings live in setup(); the layout is cached until the
// font, the highlighter or the lines change.
#include "print/PrintLayout.h"
#include "print/PrintSettings.h"
#include "print/TPrintHighlighter.h"
#include "print/ui/BandPainter.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>

class QPainter;
class QPrinter;
class QsciScintilla;

class TPrintEngine {
public:
    TPrintEngine();

    print::PrintSetup& setup() { return m_setup; }
    const print::PrintSetup& setup() const { return m_setup; }

    // Takes font, tab width, selection and lines from `editor` (null detaches). The editor has
    // no highlighter interface of ours, so the caller hands the one that goes with it.
    void AttachEditor(QsciScintilla* editor, print::TPrintHighlighter* highlighter = nullptr);
    QsciScintilla* attachedEditor() const;
    bool editorHasSelection() const { return m_hasSelection; }

    bool SelectedOnly() const { return m_selectedOnly; }
    void SetSelectedOnly(bool on);

    QFont Font() const { return m_font; }
    QColor FontColor() const { return m_fontColor; }
    void SetFont(const QFont& font, const QColor& color);
    void SetHighlighter(print::TPrintHighlighter* h);
    const QStringList& Lines() const { return m_lines; }
    void SetLines(const QStringList& lines);

    QString Title, Project, FilePath, CompRev;
    QColor Color = Qt::white;

    // The printer whose figures the layout uses (the fallback sheet without one).
    void setPrinter(QPrinter* printer) { m_printer = printer; m_pagesValid = false; }
    print::PrinterInfo printerInfo() const;

    int CountPages();
    // Settings in setup() changed: the next page count or drawing lays out again.
    void invalidateLayout() { m_pagesValid = false; }
    // Lays out against the current printer's figures, as the preview does before drawing.
    void PrepareLayout();
    // One job on `printer`; last -1 means the last page. Returns false when the printer
    // could not start the document.
    bool PrintPages(QPrinter& printer, int first, int last);
    // Draws page `page` (1-based) in printer dots, origin at the printable area's corner.
    void RenderPage(QPainter& p, int page);

    bool isPrinting() const { return m_printing; }
    int maxChars() const { return m_geometry.maxChars; }
    int lineHeight() const { return m_geometry.lineHeight; }
    print::PageMargins marginsOfPage(int page) const;

private:
    void loadLines();
    void prepareLayout(const print::PrinterInfo& info);
    void printLine(QPainter& p, int index, int& y, const print::PageMargins& pm);
    void printSyntaxLine(QPainter& p, int index, const QList<int>& breaks, int y, const print::PageMargins& pm);
    void drawGridText(QPainter& p, const QString& text, int x, int baseline);
    int textWidth(const QString& s) const;

    print::PrintSetup m_setup;
    QPointer<QsciScintilla> m_editor;
    print::TPrintHighlighter* m_highlighter = nullptr;
    QPrinter* m_printer = nullptr;
    bool m_selectedOnly = false;
    bool m_hasSelection = false;
    int m_selFirst = 0, m_selLast = 0;
    int m_tabWidth = 8;

    QFont m_font;
    QColor m_fontColor = Qt::black;
    QStringList m_lines;
    QList<int> m_states;
    bool m_statesValid = false;
    QList<int> m_pages;
    bool m_pagesValid = false;

    // Layout prepared last.
    print::PrinterInfo m_info;
    QFont m_printFont;
    print::PageGeometry m_geometry;
    int m_advance = 1;
    int m_ascent = 0;
    int m_labelShift = 0;
    bool m_syntax = false;
    bool m_printing = false;
    print::BandPainter m_headerPainter, m_footerPainter;
};
