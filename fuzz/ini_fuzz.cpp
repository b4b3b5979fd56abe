// The INI store: parsing any bytes, writing them back unchanged, and editing them in place.
#include "FuzzSupport.h"
#include "kit/IniText.h"
#include "kit/TIniEditor.h"

#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace {

// The lines of `bytes`, each with its own ending ("\r\n", "\n", "\r" or none at the end).
std::vector<QByteArray> linesOf(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            lines.push_back(bytes.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < bytes.size())
        lines.push_back(bytes.mid(start));
    return lines;
}

// True when `after` is `before` but for one place where `removed` lines went and `added` came.
bool sameApartFromOnePlace(const QByteArray& before, const QByteArray& after, size_t removed, size_t added)
{
    const std::vector<QByteArray> a = linesOf(before);
    const std::vector<QByteArray> b = linesOf(after);
    if (a.size() - removed + added != b.size())
        return false;
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    return a.size() - head - tail <= removed && b.size() - head - tail <= added;
}

// True when `after` is `before` with some whole lines taken out and nothing else changed. The
// bytes are compared, not the lines of `after`: a line ended by "\r" that comes to stand before an
// empty line ended by "\n" reads as one line afterwards, every byte still in place.
bool linesTakenOut(const QByteArray& before, const QByteArray& after)
{
    const std::vector<QByteArray> a = linesOf(before);
    std::set<std::pair<size_t, qsizetype>> dead; // (line, position in after) that lead nowhere
    std::function<bool(size_t, qsizetype)> fits = [&](size_t i, qsizetype pos) {
        if (i == a.size())
            return pos == after.size();
        if (dead.count({i, pos}))
            return false;
        const bool kept = after.size() - pos >= a[i].size()
            && std::memcmp(after.constData() + pos, a[i].constData(), size_t(a[i].size())) == 0;
        if ((kept && fits(i + 1, pos + a[i].size())) || fits(i + 1, pos))
            return true;
        dead.insert({i, pos});
        return false;
    };
    return after.size() < before.size() && fits(0, 0);
}

} // namespace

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
            // A value written is read back as written, and replaces its own line only (the last
            // line may gain a line ending); every other line keeps its bytes.
            const QByteArray unedited = edited.toBytes();
            edited.setValue(s, entries.front().key, QStringLiteral("fuzz"));
            QString v;
            fuzz::check(edited.find(s, entries.front().key, &v) && v == QStringLiteral("fuzz"));
            fuzz::check(sameApartFromOnePlace(unedited, edited.toBytes(), 1, 1));
            const QByteArray beforeRemoval = edited.toBytes();
            // Removing a key takes out its lines (all of them, when it stands twice) and no other.
            if (edited.removeKey(s, entries.back().key))
                fuzz::check(linesTakenOut(beforeRemoval, edited.toBytes()));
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
