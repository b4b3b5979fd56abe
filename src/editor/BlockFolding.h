#pragma once
// Block structure of Pascal text as the highlighter's scanner sees it: which reserved words open
// and close a block, the nesting carried from line to line (packed into the editor's per-line
// state together with the scanner's range), the fold level of a line, and the partner of a block
// word for the matching-keyword highlight.
#include <QByteArrayView>
#include <QtGlobal>
#include <vector>

namespace editor {

enum class BlockWord {
    None,
    Open,       // begin, try, loop, repeat, and the assembler block's "Asm"
    OpenRecord, // record
    Case,       // case: a block of its own, except as the variant part of a record
    Close,      // end, endcase, endtry, endloop, until, EndAsm, End_Asm
};

// Case-insensitive. "Asm" is not among them: it opens a block only without a colon after it,
// which the scanner decides.
BlockWord blockWordOf(QByteArrayView word);

// Nesting at the end of a line. Comments over several lines count as one level each.
struct FoldState {
    static constexpr int MaxDepth = 3000; // fits the editor's fold level numbers
    int depth = 0;
    quint16 records = 0; // bit i: level i + 1 was opened by "record"

    void open(bool record = false);
    void close(); // never below 0
    bool inRecord() const;
    // Applies a word of the text; `Case` opens unless the innermost block is a record.
    void apply(BlockWord word);
    bool operator==(const FoldState&) const = default;
};

// The editor keeps one integer per line: the scanner's range in bits 0-3, the depth in bits 4-15,
// the record bits in 16-31. A line at depth 0 outside records holds the bare range.
int packLineState(int range, const FoldState& fold);
int rangeOfLineState(int state);
FoldState foldOfLineState(int state);

// Ranges of the scanner inside a comment opened by "(*" or "{".
bool isCommentRange(int range);

// The fold level of a line that starts at `startDepth`, goes down to `minDepth` and ends at
// `endDepth`: the lowest depth, flagged as a fold header when the line ends deeper than that, so
// that "end else begin" heads the block that follows it. Scintilla's numbering (base 0x400).
int foldLevel(int minDepth, int endDepth);

// The partner of words[index] in a run of block words in text order, or -1. An opener looks
// forward for its closer, a closer backward for its opener; a case word that a record swallowed
// has no partner.
int blockPartner(const std::vector<BlockWord>& words, int index);

} // namespace editor
