#pragma once
// The Pascal highlighter's scanner: splits one line at a time into tokens, carries its state
// ("range") from line to line, and gives each token one of eight attributes. Reserved words, their
// colours, styles and case rule come from the dictionary; the scanner itself reads no file.
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <array>

class TDictionary;

// Colours are 0x00BBGGRR; ClNone means "no colour of its own" (the editor's).
constexpr qint32 ClNone = -1;

struct TSynHighlighterAttributes {
    QString Name;        // property name, e.g. "CommentAttri"
    QString DisplayName; // e.g. "Comment"
    qint32 Foreground = ClNone;
    qint32 Background = ClNone;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

enum TtkTokenKind : int {
    tkAsm = 0, tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol,
    tkMarked, tkUnknown
};

enum TRangeState : int {
    rsAnsi = 1, rsAnsiAsm = 2, rsAsm = 3, rsAsmLine = 4, rsBor = 5, rsBorAsm = 6, rsUnknown = 9
};

enum class TSynAttributeCategory { Comment, Identifier, Keyword, String, Whitespace, Symbol, Other };

// The highlighter's share of the IDE options; the defaults are those of a fresh settings file.
struct TSynPasOptions {
    qint32 CmtColor = 0x800000;
    bool CmtItalic = true;
    qint32 StringColor = 0xFF0000;
    qint32 NumberColor = 0x800000;
};

class TSynPasSyn : public QObject {
    Q_OBJECT
public:
    static constexpr qint32 MarkLineColor = 0x008000; // green: all identifiers of a line
    static constexpr qint32 MarkWordColor = 0xFF0000; // blue: one word
    static constexpr qint32 BarLineColor = 0x008000;  // green: "||" lines

    explicit TSynPasSyn(QObject* parent = nullptr);

    // Not owned; may be null (then every word is an identifier). Call DictionaryChanged after the
    // dictionary was loaded again so that attached editors restyle.
    void SetDictionary(const TDictionary* dictionary);
    const TDictionary* Dictionary() const { return m_dictionary; }
    void DictionaryChanged() { emit attributesChanged(); }
    void ApplyOptions(const TSynPasOptions& options);

    // The highlighter interface: hand over one line (without its line break), then pull tokens.
    void SetLine(QByteArrayView line, int lineIndex);
    void Next();
    bool GetEol() const { return m_tokenId == tkNull; }
    QByteArrayView GetToken() const { return m_line.sliced(m_tokenPos, m_run - m_tokenPos); }
    int GetTokenPos() const { return int(m_tokenPos); }
    int GetTokenKind() const;
    const TSynHighlighterAttributes* GetTokenAttribute();
    int GetRange() const { return m_range; }
    void SetRange(int range) { m_range = range; }
    void ResetRange() { m_range = rsUnknown; }
    const TSynHighlighterAttributes* GetDefaultAttribute(TSynAttributeCategory category) const;
    // Characters that make up a word for selection and the word under the mouse.
    static bool IsIdentChar(uchar c);

    // The one underline mark. `line` is 1-based (0 clears); a negative mode marks every identifier
    // of the line, otherwise only those equal to `word`. Returns the previously marked line (0: none).
    int MarkWord(const QString& word, int line, int mode);
    int MarkedLine() const { return m_markedLine + 1; }

    TSynHighlighterAttributes AsmAttri;
    TSynHighlighterAttributes CommentAttri;
    TSynHighlighterAttributes IdentifierAttri;
    TSynHighlighterAttributes KeyAttri;
    TSynHighlighterAttributes NumberAttri;
    TSynHighlighterAttributes SpaceAttri;
    TSynHighlighterAttributes StringAttri;
    TSynHighlighterAttributes SymbolAttri;

signals:
    // Colours, styles or reserved words changed: attached editors restyle everything.
    void attributesChanged();
    // The mark moved (1-based lines, 0 for none): both lines need restyling.
    void markChanged(int previousLine, int markedLine);

private:
    using ProcTableProc = void (TSynPasSyn::*)();

    uchar ch(qsizetype pos) const { return pos < m_line.size() ? uchar(m_line[pos]) : 0; }
    static bool isLineEnd(uchar c) { return c == 0 || c == 10 || c == 13; }
    void runToLineEnd();

    void MakeMethodTables();
    void AnsiProc();
    void BorProc();
    void continueComment(char closing);
    void AsciiCharProc();
    void BarProc();
    void BraceOpenProc();
    void ColonOrGreaterProc();
    void CRProc();
    void IdentProc();
    void IntegerProc();
    void LFProc();
    void LowerProc();
    void NullProc();
    void NumberProc();
    void PointProc();
    void RoundOpenProc();
    void SemicolonProc();
    void SlashProc();
    void SpaceProc();
    void AtProc();
    void StringProc();
    void SymbolProc();
    void UnknownProc();

    std::array<ProcTableProc, 256> m_procTable {};
    const TDictionary* m_dictionary = nullptr;

    QByteArrayView m_line;
    int m_lineIndex = 0;
    qsizetype m_run = 0;
    qsizetype m_tokenPos = 0;
    int m_tokenId = tkNull;
    int m_range = rsUnknown;
    bool m_asmStart = false;

    QString m_markedWord;
    int m_markedLine = -1; // 0-based
    int m_markMode = 0;
};
