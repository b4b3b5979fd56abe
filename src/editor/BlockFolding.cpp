#include "editor/BlockFolding.h"

#include "editor/TSynPasSyn.h"

#include <algorithm>
#include <array>

namespace editor {

namespace {

constexpr int FoldLevelBase = 0x400;     // SC_FOLDLEVELBASE
constexpr int FoldLevelHeader = 0x2000;  // SC_FOLDLEVELHEADERFLAG
constexpr int RecordBits = 16;

struct Entry {
    const char* word;
    BlockWord kind;
};

constexpr std::array<Entry, 13> Words{{
    {"begin", BlockWord::Open},
    {"try", BlockWord::Open},
    {"loop", BlockWord::Open},
    {"repeat", BlockWord::Open},
    {"record", BlockWord::OpenRecord},
    {"case", BlockWord::Case},
    {"end", BlockWord::Close},
    {"endcase", BlockWord::Close},
    {"endtry", BlockWord::Close},
    {"endloop", BlockWord::Close},
    {"until", BlockWord::Close},
    {"endasm", BlockWord::Close},
    {"end_asm", BlockWord::Close},
}};

} // namespace

BlockWord blockWordOf(QByteArrayView word)
{
    // Most words are not block words: their length and first letter rule them out cheaply.
    if (word.size() < 3 || word.size() > 7)
        return BlockWord::None;
    const char first = char(word[0] | 0x20);
    if (first != 'b' && first != 't' && first != 'l' && first != 'r' && first != 'c' && first != 'e'
        && first != 'u')
        return BlockWord::None;
    for (const Entry& e : Words) {
        if (word.compare(QByteArrayView(e.word), Qt::CaseInsensitive) == 0)
            return e.kind;
    }
    return BlockWord::None;
}

void FoldState::open(bool record)
{
    if (depth >= MaxDepth)
        return;
    if (depth < RecordBits) {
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
    return int((quint32(range) & 0xF) | (quint32(fold.depth) << 4) | (quint32(fold.records) << 16));
}

int rangeOfLineState(int state)
{
    return state & 0xF;
}

FoldState foldOfLineState(int state)
{
    FoldState f;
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
