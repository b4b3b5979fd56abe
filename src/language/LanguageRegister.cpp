/*
 * Reads and writes the "Languages" entries of the settings through TIniEditor. Every function
 * scans all nine keys rather than stopping at the first gap, because entries can be emptied in the
 * middle. A write failure becomes a Result that carries the editor's last error.
 */
#include "language/LanguageRegister.h"

#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "language/LanguageLine.h"

#include <algorithm>

namespace language {

namespace {

const QString Section = QStringLiteral("Languages");

QString key(int n)
{
    return QStringLiteral("Lang") + QString::number(n);
}

Result written(const TIniEditor& settings, bool ok)
{
    // Turns a write call's success flag into a Result, taking the message from the settings' last
    // error.
    return ok ? Result::success() : Result::failure(settings.LastError());
}

} // namespace

QStringList registeredLanguages(const TIniEditor& settings)
{
    QStringList names;
    // Empty keys are skipped, so gaps left by unregistering do not appear as names.
    for (int n = 1; n <= MaxLanguages; ++n) {
        const QString value = settings.ReadStr(Section, key(n), QString());
        if (!value.isEmpty())
            names.append(value);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return collate(a, b, Qt::CaseSensitive) < 0; });
    return names;
}

Result registerLanguage(TIniEditor& settings, const QString& name, const QString& extension,
                        QString* languageName)
{
    if (name.size() < 3)
        return Result::failure(QStringLiteral("Name too short"));
    if (extension.size() < 2)
        return Result::failure(QStringLiteral("File-Extension too short"));
    const QString full = name + extension;
    int freeEntry = 0;
    // The whole range is scanned even after a free entry is found, so that a duplicate stored in a
    // later key is still refused.
    for (int n = 1; n <= MaxLanguages; ++n) {
        const QString value = settings.ReadStr(Section, key(n), QString());
        if (value.isEmpty()) {
            if (freeEntry == 0)
                freeEntry = n;
        } else if (value.compare(full, Qt::CaseInsensitive) == 0) {
            return Result::failure(QStringLiteral("Language exists"));
        }
    }
    if (freeEntry == 0)
        return Result::failure(QStringLiteral("No free entry: at most %1 languages").arg(MaxLanguages));
    // The full name is handed out before the write, so it is set even when the write fails.
    if (languageName)
        *languageName = full;
    return written(settings, settings.WriteStr(Section, key(freeEntry), full));
}

bool registerShippedLanguage(TIniEditor& settings, const QString& programDir, const QString& languageName)
{
    if (languageName.isEmpty() || settings.SectionExists(Section)
        || !kit::existsIgnoringCase(programDir + languageName + QStringLiteral(".lng")))
        return false;
    // The split is at the last dot: "PASCAL.PAS" gives name "PASCAL" and extension ".PAS", which
    // registerLanguage joins back into the same string.
    const qsizetype dot = languageName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false; // a name without an extension cannot be registered
    return registerLanguage(settings, languageName.left(dot), languageName.mid(dot)).ok;
}

Result unregisterLanguage(TIniEditor& settings, const QString& languageName)
{
    // Every matching entry is cleared, not only the first. The loop stops at the first write that
    // fails, and no match at all counts as success.
    for (int n = 1; n <= MaxLanguages; ++n) {
        const QString value = settings.ReadStr(Section, key(n), QString());
        if (!value.isEmpty() && value.compare(languageName, Qt::CaseInsensitive) == 0
            && !settings.WriteStr(Section, key(n), QString()))
            return written(settings, false);
    }
    return Result::success();
}

} // namespace language
