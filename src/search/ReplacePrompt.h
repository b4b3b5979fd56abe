#pragma once
// The replace confirmation: which buttons each replace-prompt mode offers, what each answer does,
// the question's text and where its box stands near the caret.
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace search {

// 0 cancelled, 1 one replacement, 2 all in one file, 3 across files, 4 across files after "Yes to All".
enum class PromptMode { Cancelled = 0, Single = 1, OneFile = 2, AcrossFiles = 3, AcrossFilesYesToAll = 4 };

enum class PromptButton { Yes, No, Cancel, All, YesToAll, Closed };
enum class ReplaceAction { Cancel, Skip, Replace, ReplaceAll };

QList<PromptButton> PromptButtons(PromptMode mode);

struct PromptOutcome {
    ReplaceAction action;
    PromptMode mode; // the mode afterwards
};
PromptOutcome AnswerPrompt(PromptMode mode, PromptButton answer);

QString PromptQuestion(const QString& found, const QString& replacement);

// Top-left corner of the box in the editor's coordinates: at the caret, 180 pixels further left
// near the right edge; 10 pixels below the caret line, or 160 above the caret when less than 140
// pixels of editor remain below that.
QPoint PromptBoxPlace(QPoint caret, int lineHeight, QSize editor);

} // namespace search
