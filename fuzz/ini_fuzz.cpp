// The INI store: parsing any bytes, writing them back unchanged, and editing them in place.
#include "FuzzSupport.h"
#include "kit/IniText.h"
#include "kit/TIniEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const kit::IniText ini = kit::IniText::fromBytes(bytes);
    // Reading and writing back without an edit keeps every byte.
    fuzz::check(ini.toBytes() == bytes);

    kit::IniText edited = ini;
    for (const QString& s : ini.sectionNames()) {
        fuzz::check(ini.hasSection(s));
        for (const kit::IniText::Entry& e : ini.entries(s)) {
            QString v;
            ini.find(s, e.key, &v);
        }
        const std::vector<kit::IniText::Entry> entries = ini.entries(s);
        if (!entries.empty() && !entries.front().key.isEmpty()) {
            // A value written is read back as written.
            edited.setValue(s, entries.front().key, QStringLiteral("fuzz"));
            QString v;
            fuzz::check(edited.find(s, entries.front().key, &v) && v == QStringLiteral("fuzz"));
            edited.removeKey(s, entries.back().key);
        }
    }
    edited.setValue(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("Value"));
    if (!ini.sectionNames().isEmpty())
        edited.removeSection(ini.sectionNames().first());
    kit::IniText::fromBytes(edited.toBytes());

    // The same through the file-bound editor, reads only (its writes use the same line model).
    TIniEditor editor(fuzz::writeScratch(QStringLiteral("fuzz.ini"), bytes), TFileLocation::PathInFileName);
    for (const QString& s : editor.ReadAllSections()) {
        const QStringList keys = editor.ReadSection(s);
        editor.LoadSection(s);
        editor.ReadValues(s);
        for (const QString& key : keys) {
            editor.ReadInt(s, key, 0);
            editor.ReadBool(s, key, false);
            editor.ReadChar(s, key, u' ');
            editor.ReadReal(s, key, 0.0);
        }
    }
    return 0;
}
