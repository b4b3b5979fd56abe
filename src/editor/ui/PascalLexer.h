#pragma once
// Styles a QScintilla editor from the Pascal scanner. The scanner's range at the end of every line is
// kept as Scintilla's line state, so styling can start at any line; after an edit, styling stops
// as soon as a line ends in the range it had before and skips ahead over lines still styled.
// One scanner serves every Pascal page; each page has its own lexer.
#include <Qsci/qscilexercustom.h>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <vector>

class TSynPasSyn;
struct TSynHighlighterAttributes;

class PascalLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    // Indicator that underlines the highlighter's mark (Ctrl/Shift hover of declarations).
    static constexpr int MarkIndicator = 20;
    // Reserved words get styles from here on, one per distinct colour and style.
    static constexpr int FirstLookStyle = 40;

    explicit PascalLexer(TSynPasSyn* scanner, QObject* parent = nullptr);

    const char* language() const override { return "Pascal"; }
    QString description(int style) const override;
    const char* wordCharacters() const override;
    int styleBitsNeeded() const override { return 8; }
    void styleText(int start, int end) override;
    void setEditor(QsciScintilla* editor) override;

    // The page's font and its plain text and background colours ("TextColor", "TextBack", or the
    // read-only pair); tokens without a colour of their own take these.
    void setEditorLook(const QFont& font, const QColor& text, const QColor& paper);
    // For all styles at once (style -1) these set the page's font, text or background colour in
    // the same sense, keeping the bold and italic and the colours of the highlighter's own
    // styles; the looks are rebuilt once control returns to the event loop.
    void setColor(const QColor& c, int style = -1) override;
    void setFont(const QFont& f, int style = -1) override;
    void setPaper(const QColor& c, int style = -1) override;
    QFont baseFont() const { return m_font; }
    // The dark colour scheme: the highlighter's colours (the language file's, the settings',
    // the marks') are carried over to a dark page; so are the page colours given above.
    void setDarkScheme(bool on);
    bool darkScheme() const { return m_dark; }

    // Converts a 0x00BBGGRR value; ClNone gives an invalid colour.
    static QColor toColor(qint32 bgr);
    // Style of a token kind that is not a reserved word.
    static int styleOfKind(int kind) { return kind; }

    // Lines scanned since the lexer was made (for tests and benchmarks).
    qint64 linesStyled() const { return m_linesStyled; }

private slots:
    void rebuildLooks();
    void markMoved(int previousLine, int markedLine);
    void textModified(int position, int type, const char* text, int length, int linesAdded, int line,
                      int foldNow, int foldPrev, int token, int annotationLinesAdded);

private:
    struct Look {
        qint32 foreground;
        qint32 background;
        bool bold;
        bool italic;
        bool operator==(const Look&) const = default;
    };
    Look lookOf(const TSynHighlighterAttributes& a) const;
    int styleOfLook(const Look& look);
    void applyStyle(int style, const Look& look);
    QColor foregroundOf(qint32 bgr) const; // ClNone: the page's text colour
    QColor backgroundOf(qint32 bgr) const; // ClNone: the page's paper
    void invalidateFrom(int position);
    void scheduleRebuild();
    bool styleLines(long firstLine, long lastLine);
    void styleLongLine(long line);
    void paintMark(long from, long to);
    void setFoldLevels(long firstLine, const std::vector<int>& levels);
    long send(unsigned int msg, unsigned long w = 0, long l = 0) const;

    TSynPasSyn* m_scanner;
    QFont m_font;
    QColor m_paper = Qt::white;
    bool m_rebuildPending = false;
    bool m_dark = false;
    std::vector<Look> m_looks; // m_looks[i] is style FirstLookStyle + i
    int m_lastLook = -1;
    QByteArray m_buffer;
    QByteArray m_styles;
    struct MarkRun {
        long position;
        long length;
        qint32 color;
    };
    std::vector<MarkRun> m_markRuns; // marked tokens of the lines being styled
    bool m_markPainted = false;
    // Styles beyond the styled end are still right up to m_validEnd, except for the text from
    // the styled end to m_dirtyEnd, which was edited since.
    long m_validEnd = 0;
    long m_dirtyEnd = -1;
    qint64 m_linesStyled = 0;
};
