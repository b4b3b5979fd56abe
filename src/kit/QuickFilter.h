#pragma once
// The filter of the quick-open lists (go to symbol, go to file): items are matched against the
// typed text without regard to case, as a substring or, failing that, as a subsequence, and
// ranked best first. Typing on narrows the previous result instead of scanning every item again,
// and going back to an earlier text reuses its result, so large lists stay quick on every key.
#include <QString>
#include <vector>

namespace kit {

struct QuickItem {
    QString name;  // what the text is matched against
    QString kind;  // shown beside the name ("function", "unit", ...)
    QString where; // unit, file or folder
};

class QuickFilter {
public:
    // Scores of the match tiers: a better tier always ranks first.
    static constexpr int kExact = 10000;
    static constexpr int kPrefix = 8000;
    static constexpr int kWordStart = 6000;
    static constexpr int kInitials = 5000; // every character at a word start ("ns": NextStep)
    static constexpr int kSubstring = 4000;
    static constexpr int kSameCaseBonus = 50;

    // How well `name` matches `text`: -1 for no match, 0 for an empty text, else higher is better.
    static int matchScore(const QString& name, const QString& text);

    // Replaces the items; the result is every item in the given order.
    void setItems(std::vector<QuickItem> items);
    const std::vector<QuickItem>& items() const { return m_items; }

    // Indices of the items that match `text`, best first; equal scores keep the shorter name first,
    // then the order of the items.
    const std::vector<int>& filter(const QString& text);
    const std::vector<int>& result() const { return m_result; }
    QString text() const { return m_text; }
    // Items looked at by the last filter(): all of them, only the previous matches when the text
    // grew, or none when an earlier result was reused.
    int examined() const { return m_examined; }

private:
    struct Step {
        QString text;
        QString folded;
        std::vector<int> ranked;
    };
    static int score(const QString& name, const QString& folded, const QString& text, const QString& foldedText);

    std::vector<QuickItem> m_items;
    std::vector<QString> m_folded;
    std::vector<Step> m_steps; // texts typed since the last widening, each one extending the previous
    std::vector<int> m_all;
    std::vector<int> m_result;
    QString m_text;
    int m_examined = 0;
};

} // namespace kit
