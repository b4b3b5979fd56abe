/*
 * Sorts the scanner's reserved words into block openers and closers, tracks their nesting from
 * line to line in FoldState, and converts that state to and from the one integer the editor keeps
 * per line. Each block word of a line is applied in turn, the result is packed for that line, and
 * foldOfLineState of it is the starting state of the next line. foldLevel turns the depths a line
 * passes through into a fold level. blockPartner pairs block words with a stack that uses the same
 * rule as FoldState::apply: a case word opens a block unless it sits inside a record.
 */
#include "editor/BlockFolding.h"

#include "editor/TSynPasSyn.h"

#include <algorithm>
#include <cstring>

namespace editor {

namespace {

constexpr int FoldLevelBase = 0x400;     // SC_FOLDLEVELBASE
constexpr int FoldLevelHeader = 0x2000;  // SC_FOLDLEVELHEADERFLAG
// Only the first 16 levels get a record bit, the width of FoldState::records; a deeper level never
// counts as a record.
constexpr int RecordBits = 16;

struct Entry {
    const char* word; // lower case
    BlockWord kind;
};

// By length, so that a word is compared only with the few of its own length.
constexpr Entry Words3[] = {{"end", BlockWord::Close}, {"try", BlockWord::Open}};
constexpr Entry Words4[] = {{"case", BlockWord::Case}, {"loop", BlockWord::Open}};
constexpr Entry Words5[] = {{"begin", BlockWord::Open}, {"until", BlockWord::Close}};
constexpr Entry Words6[] = {{"record", BlockWord::OpenRecord}, {"repeat", BlockWord::Open},
                            {"endtry", BlockWord::Close}, {"endasm", BlockWord::Close}};
constexpr Entry Words7[] = {{"endcase", BlockWord::Close}, {"endloop", BlockWord::Close},
                            {"end_asm", BlockWord::Close}};

// Each entry of a table has exactly `length` letters, so memcmp reads no further than either word,
// and `lower` needs no terminator.
template <size_t N>
BlockWord lookUp(const Entry (&words)[N], const char* lower, size_t length)
{
    for (const Entry& e : words) {
        if (std::memcmp(e.word, lower, length) == 0)
            return e.kind;
    }
    return BlockWord::None;
}

} // namespace

// Called for every reserved word the highlighter meets: no allocation, no locale.
BlockWord blockWordOf(QByteArrayView word)
{
    const size_t length = size_t(word.size());
    if (length < 3 || length > 7)
        return BlockWord::None;
    // `length` is at most 7 here, so eight bytes hold it; only ASCII letters are lowered, and
    // every other byte is compared as it is.
    char lower[8];
    for (size_t i = 0; i < length; ++i) {
        const char c = word[qsizetype(i)];
        lower[i] = c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
    }
    switch (length) {
    case 3: return lookUp(Words3, lower, length);
    case 4: return lookUp(Words4, lower, length);
    case 5: return lookUp(Words5, lower, length);
    case 6: return lookUp(Words6, lower, length);
    default: return lookUp(Words7, lower, length);
    }
}

void FoldState::open(bool record)
{
    if (depth >= MaxDepth)
        return;
    if (depth < RecordBits) {
        // The bit is written for plain openers too, so it always tells how the block opened last
        // at this level began.
        const quint16 bit = quint16(1u << depth);
        records = record ? quint16(records | bit) : quint16(records & ~bit);
    }
    ++depth;
}

void FoldState::close()
{
    if (depth == 0)
        return;
    --depth;
    if (depth < RecordBits)
        records = quint16(records & ~(1u << depth));
}

bool FoldState::inRecord() const
{
    // The innermost open level is `depth`, and its bit is depth - 1; with no block open, or deeper
    // than 16 levels, the answer is false.
    return depth > 0 && depth <= RecordBits && (records & (1u << (depth - 1))) != 0;
}

void FoldState::apply(BlockWord word)
{
    switch (word) {
    case BlockWord::Open:
        open();
        break;
    case BlockWord::OpenRecord:
        open(true);
        break;
    case BlockWord::Case:
        if (!inRecord())
            open();
        break;
    case BlockWord::Close:
        close();
        break;
    case BlockWord::None:
        break;
    }
}

int packLineState(int range, const FoldState& fold)
{
    // Example: range 2 at depth 3, with levels 1 and 3 opened by record (records 0b101), packs as
    // 2 | 3 << 4 | 5 << 16 = 327730. MaxDepth 3000 fits the 12 depth bits.
    return int((quint32(range) & 0xF) | (quint32(fold.depth) << 4) | (quint32(fold.records) << 16));
}

int rangeOfLineState(int state)
{
    return state & 0xF;
}

FoldState foldOfLineState(int state)
{
    FoldState f;
    // The mask drops the sign that a set top record bit gives the int; the cap keeps any stored
    // value within MaxDepth.
    f.depth = std::min((state >> 4) & 0xFFF, FoldState::MaxDepth);
    f.records = quint16(quint32(state) >> 16);
    return f;
}

bool isCommentRange(int range)
{
    return range == rsAnsi || range == rsAnsiAsm || range == rsBor || range == rsBorAsm;
}

int foldLevel(int minDepth, int endDepth)
{
    // Example: "end else begin" on a line that starts at depth 2 goes down to 1 and ends at 2, so
    // it gives 0x401 | 0x2000.
    return (FoldLevelBase + minDepth) | (endDepth > minDepth ? FoldLevelHeader : 0);
}

int blockPartner(const std::vector<BlockWord>& words, int index)
{
    if (index < 0 || index >= int(words.size()))
        return -1;
    struct Open {
        int index;
        bool record;
    };
    std::vector<Open> stack;
    // Replays the run from its start with a stack of open blocks. A closer at `index` answers with
    // the opener on top, and an opener at `index` answers when a closer finds it on top.
    for (int i = 0; i < int(words.size()); ++i) {
        switch (words[size_t(i)]) {
        case BlockWord::Open:
        case BlockWord::OpenRecord:
            stack.push_back({i, words[size_t(i)] == BlockWord::OpenRecord});
            break;
        case BlockWord::Case:
            if (!stack.empty() && stack.back().record) {
                if (i == index)
                    return -1; // the variant part of a record
            } else {
                stack.push_back({i, false});
            }
            break;
        case BlockWord::Close:
            // A closer with nothing open is skipped, so extra closers do not shift the pairs after
            // them.
            if (stack.empty()) {
                if (i == index)
                    return -1;
                break;
            }
            if (i == index)
                return stack.back().index;
            if (stack.back().index == index)
                return i;
            stack.pop_back();
            break;
        case BlockWord::None:
            if (i == index)
                return -1;
            break;
        }
    }
    return -1; // an opener without its closer
}

} // namespace editor
