/*
 * Pairs the entries of two builds' error lists greedily. Each new entry takes the first unused old
 * entry with the same file, line and trimmed message. Old entries left unpaired are reported as
 * fixed.
 */
#include "build/ErrorDiff.h"

#include "kit/Paths.h"

namespace build {
namespace {

bool sameFile(const QString& a, const QString& b)
{
    return kit::normalizeSeparators(a).compare(kit::normalizeSeparators(b), Qt::CaseInsensitive) == 0;
}

bool same(const DiffEntry& old, const DiffEntry& now)
{
    return old.line > 0 && old.line == now.line && old.message.trimmed() == now.message.trimmed()
        && sameFile(old.file, now.file);
}

} // namespace

ErrorDiff CompareBuilds(const QList<DiffEntry>& previous, const QList<DiffEntry>& current)
{
    ErrorDiff diff;
    // used limits each old entry to one match, so two identical messages pair off in order.
    QList<bool> used(previous.size(), false);
    for (const DiffEntry& now : current) {
        EntryStatus status = EntryStatus::New;
        for (qsizetype i = 0; i < previous.size(); ++i) {
            if (!used[i] && same(previous[i], now)) {
                used[i] = true;
                status = EntryStatus::StillOpen;
                break;
            }
        }
        diff.current << status;
    }
    for (qsizetype i = 0; i < previous.size(); ++i)
        if (!used[i])
            diff.fixed << int(i);
    return diff;
}

QString DiffSummary(const ErrorDiff& diff)
{
    return QStringLiteral("Since the previous build: %1 new, %2 still open, %3 fixed")
        .arg(diff.count(EntryStatus::New))
        .arg(diff.count(EntryStatus::StillOpen))
        .arg(diff.fixed.size());
}

} // namespace build
