#pragma once
// Which tool buttons and menu items are enabled, and what the status bar shows, decided from a
// small snapshot of the workspace so the rules can be checked without a window.
#include <QHash>
#include <QSet>
#include <QString>

struct ButtonInput {
    int pageCount = 0;          // pages of the current slot's editor page control
    bool haveEditor = false;
    bool canUndo = false;
    bool hasSelection = false;
    bool findHasText = false;   // the find dialog holds a search text
    bool columnSelection = false;
    QString currentExt;         // upper case, with its dot
    QSet<QString> configuredTools; // control-file keys whose command line is not empty
};

struct ButtonOutput {
    QHash<QString, bool> enabled; // object name -> enabled; names not listed are left alone
    bool selVertDown = false;     // else SelHorBtn is down
};

ButtonOutput ComputeButtonStates(const ButtonInput& in);

// Pascal sources: the beautifier and the byte count apply only to these.
bool IsPascalExt(const QString& upperExt);

struct EditorStatus {
    int caretLine = 0;   // 1-based
    int caretColumn = 0; // 1-based
    bool modified = false;
    int lineCount = 0;
    int firstVisibleLine = 0;
    int charCount = 0;   // whole text including line breaks
    bool overwrite = false;
    int errorCount = 0;
    QString currentExt;
};

struct StatusTexts {
    QString panel2, panel3, panel4, panel5, panel6, panel7;
    QString errorCount; // empty means "leave as it is"
};

// Without an editor (`status` null) the editor panels are empty and the error count unchanged.
StatusTexts ComputeStatusTexts(const EditorStatus* status);
