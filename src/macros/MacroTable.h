#pragma once
// Keyboard macros: short texts bound to hot keys, 19 at most, kept in a small INI-style file beside
// the language file (sections "Macro1", "Macro2", ... with "HotKey" and "Mac"). A row that holds a
// macro carries the user command its hot key raises in the editors (1001 + row).
#include <QString>
#include <array>

class TIniEditor;

namespace macros {

constexpr int kMacroRows = 19;      // rows 1..19; row 0 is the grid's header
constexpr int kFirstCommand = 1001; // row r raises 1001 + r
constexpr int kMaxMacroText = 80;   // characters of the text field, a line break counting two

struct MacroRow {
    QString hotKey;  // "Shift+", "Ctrl+", "Alt+" as held, then the key's name
    QString text;    // may hold CR LF
    QString command; // decimal text; empty for a row never given a number
};

// The file layer strips a leading blank and holds one line: a leading blank is kept behind the
// character 0xFE and CR LF becomes the single character 0xFF.
QString encodeMacroText(const QString& text);
QString decodeMacroText(const QString& stored);

// The program folder + the language name with its extension (if any) replaced by ".macro".
QString macroFilePath(const QString& programDir, const QString& languageName);
// The language name without its extension, for the editor's caption.
QString languageCaption(const QString& languageName);

// Length of a text as the text field counts it (a line break counting two).
int fieldLength(const QString& text);

class MacroTable {
public:
    // Row 1..19; other numbers give an empty row.
    const MacroRow& row(int r) const;
    void setRow(int r, const MacroRow& row);
    // Puts the hot key and text into a row as "store item" does; the command cell stays.
    void storeItem(int r, const QString& hotKey, const QString& text);

    // Fills rows 1, 2, ... from the complete sections "Macro1".."Macro19" (hot key and text both
    // present) in order; each filled row gets its command number. Rows after the last one filled
    // keep what they held.
    void load(const TIniEditor& file);
    // Writes the rows holding both a hot key and a text as "Macro1", "Macro2", ... and erases
    // every other "Macro" section, so nothing stale comes back on the next load. Each written row
    // gets its command number, so a hot key defined in the window works at once.
    void save(TIniEditor& file);

    // Text of the first row whose command cell holds `command`; empty when none.
    QString macroForCommand(int command) const;
    // Whether a row holds a hot key, a text and a command number (it can be bound).
    static bool bindable(const MacroRow& row, int* command = nullptr);

private:
    std::array<MacroRow, kMacroRows + 1> m_rows{};
};

} // namespace macros
