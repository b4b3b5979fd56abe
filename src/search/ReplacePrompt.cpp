/*
 * Maps each replace-prompt mode to its buttons and each answer to an action plus the mode that
 * follows. It also builds the question's text and places its box. A caller shows PromptButtons for
 * the current mode, passes the pressed button to AnswerPrompt, and keeps the returned mode for the
 * next prompt.
 */
#include "search/ReplacePrompt.h"

namespace search {

QList<PromptButton> PromptButtons(PromptMode mode)
{
    switch (mode) {
    case PromptMode::Single:
        return {PromptButton::Yes, PromptButton::No};
    case PromptMode::OneFile:
        return {PromptButton::Yes, PromptButton::No, PromptButton::Cancel, PromptButton::All};
    // AcrossFiles, AcrossFilesYesToAll and Cancelled all get this five-button set.
    default:
        return {PromptButton::Yes, PromptButton::No, PromptButton::Cancel, PromptButton::All, PromptButton::YesToAll};
    }
}

PromptOutcome AnswerPrompt(PromptMode mode, PromptButton answer)
{
    switch (answer) {
    case PromptButton::Yes:
        return {ReplaceAction::Replace, mode};
    case PromptButton::No:
        // With one replacement there is nothing to skip to: No ends it.
        if (mode == PromptMode::Single)
            return {ReplaceAction::Cancel, PromptMode::Cancelled};
        return {ReplaceAction::Skip, mode};
    case PromptButton::All:
        return {ReplaceAction::ReplaceAll, mode};
    case PromptButton::YesToAll:
        // Whatever mode it is answered in, Yes to All leaves the mode at AcrossFilesYesToAll.
        return {ReplaceAction::ReplaceAll, PromptMode::AcrossFilesYesToAll};
    case PromptButton::Cancel:
    // Closing the box counts the same as Cancel.
    case PromptButton::Closed:
        break;
    }
    return {ReplaceAction::Cancel, PromptMode::Cancelled};
}

QString PromptQuestion(const QString& found, const QString& replacement)
{
    return QStringLiteral("Replace item\r\n  ") + found + QStringLiteral("\r\nby item\r\n  ") + replacement;
}

QPoint PromptBoxPlace(QPoint caret, int lineHeight, QSize editor)
{
    int x = caret.x();
    // Example: editor 600 wide and caret x 500 leaves 100 pixels, under 180, so the box starts at
    // x 320.
    if (editor.width() - caret.x() < 180)
        x -= 180;
    int y = caret.y() + lineHeight + 10;
    // Example: caret y 400, line height 16 and editor 500 high give y 426, leaving 74 pixels, so y
    // becomes 240.
    if (editor.height() - y < 140)
        y = caret.y() - 160;
    return {x, y};
}

} // namespace search
