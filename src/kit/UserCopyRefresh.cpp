/*
 * Updates a user's copy of the installed program folder after an update without overwriting files
 * the user changed. A CopyManifest records, per relative path, the checksum of the installed file
 * and of the file as copied. When every installed data file still matches it, nothing is done.
 * Otherwise makePerUserCopy builds a fresh copy in a temporary folder beside the copy, and each
 * fresh file is compared with the old record and with the user's file: it is taken over, kept as
 * the user's, or noted as already current. The manifest is rewritten last, and copyRefreshNotice
 * turns the outcome into text for the user.
 */
#include "kit/UserCopyRefresh.h"

#include "kit/AtomicFile.h"
#include "kit/CopyManifest.h"
#include "kit/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace kit {
namespace {

QString withSlash(const QString& dir) { return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'); }

// Does the copy's manifest already record every installed file as it is now?
bool upToDate(const QString& installed, const CopyManifest& manifest)
{
    // An empty manifest always forces the full comparison.
    if (manifest.isEmpty())
        return false;
    const QStringList files = installedDataFiles(installed);
    // Every file that installedDataFiles lists needs an entry whose installedSum matches its
    // checksum now; a new or changed installed file triggers the refresh.
    return std::all_of(files.begin(), files.end(), [&](const QString& rel) {
        const auto it = manifest.find(rel);
        return it != manifest.end() && it->installedSum == fileChecksum(installed + rel);
    });
}

Result takeOver(const QString& fresh, const QString& target)
{
    QFile in(fresh);
    if (!in.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Cannot read \"%1\".").arg(fresh));
    QDir().mkpath(QFileInfo(target).path());
    // The target's folder is created first, and the whole fresh file is written atomically.
    return writeFileAtomically(target, in.readAll());
}

} // namespace

CopyRefresh refreshPerUserCopy(const QString& installedDir, const QString& copyDir)
{
    const QString installed = withSlash(installedDir);
    const QString copy = withSlash(copyDir);
    CopyRefresh refresh;
    const CopyManifest manifest = readCopyManifest(copy);
    if (upToDate(installed, manifest))
        return refresh;

    // A fresh copy of the installed folder, made as at a first start (tools named where they are),
    // shows what each file of the copy would be now.
    QTemporaryDir work(QFileInfo(QDir::cleanPath(copy)).path() + QStringLiteral("/.quarn-refresh-XXXXXX"));
    // QTemporaryDir removes the work folder and the fresh copy when this function returns.
    if (!work.isValid()) {
        refresh.error = QStringLiteral("Cannot create a folder beside \"%1\": %2").arg(copy, work.errorString());
        return refresh;
    }
    const QString fresh = work.path() + QStringLiteral("/copy/");
    if (Result r = makePerUserCopy(installed, QDir::cleanPath(fresh)); !r) {
        refresh.error = r.message;
        return refresh;
    }

    CopyManifest next;
    const CopyManifest now = readCopyManifest(fresh);
    for (auto it = now.begin(); it != now.end(); ++it) {
        const QString& rel = it.key();
        const bool known = manifest.contains(rel);
        const CopiedFile before = manifest.value(rel);
        // The installed file did not change, so the user's file is not looked at and the old
        // record is carried over.
        if (known && before.installedSum == it->installedSum) {
            next.insert(rel, before); // nothing new for this file
            continue;
        }
        const QString target = copy + rel;
        const QByteArray mine = fileChecksum(target);
        const bool present = QFileInfo::exists(target);
        // A present file is untouched only when its checksum still equals the recorded copySum. An
        // absent file is untouched only when it was never recorded, so a recorded file that the
        // user deleted is kept deleted. Example: copySum A with the file summing to A leads to a
        // replacement; a sum of B keeps the file.
        const bool untouched = present ? known && !before.copySum.isEmpty() && mine == before.copySum : !known;
        if (present && mine == it->copySum) {
            next.insert(rel, *it); // already what the update brings
        } else if (untouched) {
            // On failure, error holds the latest message and the old record stays. The next run
            // then sees a changed installedSum and tries again.
            if (Result r = takeOver(fresh + rel, target); !r) {
                refresh.error = r.message;
                if (known)
                    next.insert(rel, before);
                continue;
            }
            (present ? refresh.updated : refresh.added) << rel;
            next.insert(rel, *it);
        } else {
            // The user's version stays; it is still the user's at the next update.
            refresh.kept << rel;
            // The new installedSum stops the same update from being offered again. The old
            // copySum, or an empty one for a new file, keeps the file counted as the user's.
            next.insert(rel, CopiedFile{it->installedSum, known ? before.copySum : QByteArray()});
        }
    }
    // Files the update no longer brings stay in the copy, noted as they were.
    for (auto it = manifest.begin(); it != manifest.end(); ++it)
        if (!next.contains(it.key()))
            next.insert(it.key(), *it);
    // A manifest write failure is reported only when no file failed before it.
    if (Result r = writeCopyManifest(copy, next); !r && refresh.error.isEmpty())
        refresh.error = r.message;
    return refresh;
}

QString copyRefreshNotice(const CopyRefresh& refresh, const QString& copy)
{
    // Lines end with '\r'. The text is empty when nothing was kept and no error occurred.
    QString text;
    if (!refresh.kept.isEmpty()) {
        text = QStringLiteral("QUARN was updated and brought new versions of these files, which you changed in "
                              "your program folder %1. They were kept as you left them:\r")
                   .arg(QDir::toNativeSeparators(copy));
        for (const QString& rel : refresh.kept)
            text += QStringLiteral("  %1\r").arg(QDir::toNativeSeparators(rel));
    }
    if (!refresh.error.isEmpty())
        text += QStringLiteral("The update could not be taken over completely: %1\r").arg(refresh.error);
    return text;
}

} // namespace kit
