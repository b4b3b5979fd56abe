/*
 * Builds the About text with carriage returns as line breaks. It gives the product line, the
 * version and commit from build info, and the program folder in use. For a per-user copy it adds
 * the installed folder, and it appends any refresh notice.
 */
#include "shell/AboutText.h"

#include "kit/BuildInfo.h"
#include "kit/Paths.h"

#include <QDir>

QString AboutText(const kit::ProgramFolderChoice& folder)
{
    QString text = QStringLiteral("Nordax QUARN\rIDE for the AVR and XMega Pascal cross-compiler\r\r");
    text += QStringLiteral("Version %1, built from commit %2\r").arg(kit::BuildVersion(), kit::BuildCommit());
    // An empty chosen folder falls back to the program's own directory.
    const QString inUse = QDir::toNativeSeparators(folder.folder.isEmpty() ? kit::programDir() : folder.folder);
    text += QStringLiteral("Program folder: %1").arg(inUse);
    if (folder.perUser)
        text += QStringLiteral("\r(your own copy of the installed program folder %1)")
                    .arg(QDir::toNativeSeparators(folder.installed));
    if (const QString notice = kit::copyRefreshNotice(folder.refresh, folder.folder); !notice.isEmpty())
        text += QStringLiteral("\r\r") + notice;
    return text;
}
