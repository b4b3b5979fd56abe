#pragma once
// "&Go to line...": the question and the line the caret goes to.
#include <QString>
#include <optional>

namespace search {

QString GotoLinePrompt(int lineCount);

// The line typed, kept within 1..lineCount; none when the text is not a number.
std::optional<int> GotoLineTarget(const QString& typed, int lineCount);

} // namespace search
