#pragma once
// User tools: programs the user registers under a title in section "UserTools" of the settings
// file, as "program|working folder|parameters", and starts from the "User Tools" submenu.
#include <QString>
#include <QStringList>

class TIniEditor;

namespace utilities {

struct UserTool {
    QString program;
    QString workDir;
    QString params;
    bool operator==(const UserTool&) const = default;
};

inline QString userToolsSection() { return QStringLiteral("UserTools"); }

// Fields up to the first "|", between the first and second, and after the second up to a further
// "|"; each trimmed, a missing one empty.
UserTool SplitUserToolValue(const QString& value);
QString JoinUserToolValue(const UserTool& tool);

// Titles in the order of the section's keys.
QStringList ReadUserToolTitles(const TIniEditor& ini);
UserTool ReadUserTool(const TIniEditor& ini, const QString& title);
// Stores an entry after OK: erases the key of the new title and of the edited entry's old title
// (`oldTitle`, empty when adding), then writes the new key.
bool StoreUserTool(TIniEditor& ini, const QString& title, const QString& oldTitle, const UserTool& tool);
bool EraseUserTool(TIniEditor& ini, const QString& title);

// A title the settings file can hold as a key: not empty, no "=", not starting like a section
// header or a comment.
bool IsValidUserToolTitle(const QString& title);

// What starting a user tool runs: the program as stored (its file found without regard to case),
// the parameters in lower case split into arguments (quotes group; nothing is expanded and no
// shell sees them), and the working folder, the project folder when none is set.
struct UserToolLaunch {
    QString program;
    QStringList args;
    QString workDir;
    bool programExists = false;
};
UserToolLaunch PrepareUserToolLaunch(const UserTool& tool, const QString& projectDir);

} // namespace utilities
