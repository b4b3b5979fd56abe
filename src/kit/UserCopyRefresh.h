#pragma once
// Bringing a per-user copy of the program folder up to date after the installed program was
// updated. A file the installed program brings anew, or in a new version, is taken into the copy
// when the user has not changed the copy's file since it was copied; a file the user changed (or
// removed) stays as the user left it and is named, once, as kept. Nothing the user changed is
// ever overwritten, and files the update dropped stay in the copy.
#include <QString>
#include <QStringList>

namespace kit {

struct CopyRefresh {
    QStringList added;   // new files of the installed folder (relative paths)
    QStringList updated; // files replaced by their new installed version
    QStringList kept;    // changed by the user, left as they are though the installed one changed
    QString error;       // what could not be taken over; the copy is used as it is
};

// Compares `installed` with what the copy in `copy` was made from (kit/CopyManifest.h) and takes
// over what changed. Cheap when nothing changed: the installed files are only read.
CopyRefresh refreshPerUserCopy(const QString& installed, const QString& copy);

// The one-time word to the user on a refresh that kept files or failed; empty otherwise.
QString copyRefreshNotice(const CopyRefresh& refresh, const QString& copy);

} // namespace kit
