#pragma once
// Finding a search text in a page's text the way the find commands do: with or without regard to
// case (characters are equal when their simple case folds are), optionally as a whole word by the
// page's word characters, each search going on behind the previous match.
#include "editor/WordChars.h"

#include <QString>
#include <QStringView>
#include <functional>

namespace search {

class TextMatcher {
public:
    TextMatcher(const QString& pattern, bool matchCase, bool wholeWord,
                editor::WordCharTest isWordChar = editor::isDefaultWordChar);

    // Start of the first match at or after `from`, -1 when there is none (or the pattern is empty).
    qsizetype IndexIn(QStringView text, qsizetype from) const;
    qsizetype Length() const { return m_pattern.size(); }

private:
    static constexpr int kMaxVariants = 4;
    struct Variants {
        char16_t unit[kMaxVariants] = {};
        int count = 0;
    };

    qsizetype candidateIn(const char16_t* text, qsizetype n, qsizetype from) const;
    bool matchesAt(const char16_t* text, qsizetype pos) const;
    bool isWholeWordAt(QStringView text, qsizetype pos) const;
    static Variants variantsOf(char16_t unit, bool matchCase);

    QString m_pattern;
    QString m_folded; // the pattern's case folds, for comparing without regard to case
    bool m_matchCase;
    bool m_wholeWord;
    editor::WordCharTest m_isWordChar;
    Variants m_first; // what the first and last characters of a match may be
    Variants m_last;
};

struct TextMatch {
    int line = 0;       // 1-based
    int column = 0;     // 1-based caret column behind the match
    QStringView lineText; // the whole line, without its line break
};

// Every match of `text`, in order; a line break is "\r\n", "\n" or a lone "\r".
// `found` returns false to stop. Returns the number of matches reported.
int ForEachMatch(QStringView text, const TextMatcher& matcher, const std::function<bool(const TextMatch&)>& found);

// The Pascal highlighter's identifier characters: the word characters of a page it is attached to
// (other pages use editor::isDefaultWordChar).
bool IsHighlighterWordChar(QChar c);

} // namespace search
