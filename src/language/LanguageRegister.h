#pragma once
// The registered languages: section "Languages" of the settings file, keys "Lang1" to "Lang9".
#include "kit/Result.h"
#include <QString>
#include <QStringList>

class TIniEditor;

namespace language {

constexpr int MaxLanguages = 9;

// The non-empty entries, sorted.
QStringList registeredLanguages(const TIniEditor& settings);

// Registers name + extension in the first free entry. Refuses "Name too short" (fewer than 3
// characters), "File-Extension too short" (fewer than 2), "Language exists" (any case) and a tenth
// language. On success `languageName` receives name + extension.
Result registerLanguage(TIniEditor& settings, const QString& name, const QString& extension,
                        QString* languageName = nullptr);

// The first start: settings without a section "Languages" get the control file's language
// (`languageName`, for example "PASCAL.PAS") registered as "New" would register it, when its file
// (`programDir` + name + ".lng") is there. Once the section exists this does nothing, so a
// language the user removed stays removed. Returns whether a language was registered.
bool registerShippedLanguage(TIniEditor& settings, const QString& programDir, const QString& languageName);

// Empties every entry holding `languageName` (any case). The language file stays on disk.
Result unregisterLanguage(TIniEditor& settings, const QString& languageName);

} // namespace language
