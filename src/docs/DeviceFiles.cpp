/*
 * Reads the compiler's device description files into DeviceInfo records and turns them into text
 * for the device list. readCompilerDevices resolves the folder through docFolderPath and hands it
 * to readDeviceFolder, which calls readDeviceFile once per "*.dev" file and sorts the results. A
 * record whose problem is set stays in the vector so the list can report the file, but findDevice
 * skips it. Sizes go through parseSize when read and sizeText when shown, and -1 means unknown at
 * both ends.
 */
#include "docs/DeviceFiles.h"

#include "docs/DocPlaces.h"
#include "kit/TIniEditor.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace docs {

namespace {

const QString kSection = QStringLiteral("Device");

// A size: digits, optionally followed by "K" (kilobytes); -1 when absent or not a size.
qint64 parseSize(const QString& text, bool* bad)
{
    QString t = text.trimmed();
    // An empty or missing value gives -1 without setting *bad, so an absent key counts as unknown
    // rather than wrong. Example: " 128K" becomes "128" with factor 1024, which gives 131072.
    if (t.isEmpty())
        return -1;
    qint64 factor = 1;
    if (t.endsWith(u'K', Qt::CaseInsensitive)) {
        factor = 1024;
        t.chop(1);
    }
    bool ok = false;
    // The second trim accepts "128 K". toLongLong rejects text such as "1.5" or "12KB", which then
    // counts as bad.
    const qint64 n = t.trimmed().toLongLong(&ok);
    // More than 4 GB is no microcontroller's memory; a damaged file must not overflow.
    if (!ok || n < 0 || n > (qint64(1) << 32) / factor) {
        *bad = true;
        return -1;
    }
    return n * factor;
}

} // namespace

// The checks run in order: readable, not too large, has the section. Each failure returns early
// with only file and problem set, so the sizes stay -1. When the file has no "Name" key, the name
// falls back to the file's base name through ReadStr's default.
DeviceInfo readDeviceFile(const QString& path)
{
    DeviceInfo d;
    const QFileInfo fi(path);
    d.file = fi.fileName();
    if (!fi.isReadable()) {
        d.problem = QStringLiteral("cannot be read");
        return d;
    }
    // The size is checked before TIniEditor parses anything, so a file over kMaxDeviceFileSize (64
    // KB) is never loaded.
    if (fi.size() > kMaxDeviceFileSize) {
        d.problem = QStringLiteral("too large for a device description");
        return d;
    }
    const TIniEditor ini(path, TFileLocation::PathInFileName);
    if (!ini.SectionExists(kSection)) {
        d.problem = QStringLiteral("has no section \"Device\"");
        return d;
    }
    d.name = ini.ReadStr(kSection, QStringLiteral("Name"), fi.completeBaseName()).trimmed();
    d.family = ini.ReadStr(kSection, QStringLiteral("Family"), QString()).trimmed();
    QStringList bad;
    // A table of key and field pointers parses all three sizes the same way. Every key is parsed
    // even after one fails, so problem names each bad key, e.g. "not a size: RAM, EEPROM".
    const std::pair<const char*, qint64*> sizes[] = {{"Flash", &d.flash}, {"RAM", &d.ram}, {"EEPROM", &d.eeprom}};
    for (const auto& [key, value] : sizes) {
        bool wrong = false;
        *value = parseSize(ini.ReadStr(kSection, QLatin1String(key), QString()), &wrong);
        if (wrong)
            bad << QLatin1String(key);
    }
    // A record with bad sizes keeps its name and family, but the problem text makes findDevice and
    // deviceListLines treat it as damaged.
    if (!bad.isEmpty())
        d.problem = QStringLiteral("not a size: ") + bad.join(QStringLiteral(", "));
    return d;
}

std::vector<DeviceInfo> readDeviceFolder(const QString& folder)
{
    std::vector<DeviceInfo> out;
    const QDir dir(folder);
    // Each matching file yields exactly one record, even when it cannot be read.
    for (const QString& name : dir.entryList({QStringLiteral("*.dev")}, QDir::Files))
        out.push_back(readDeviceFile(dir.filePath(name)));
    // The sort key falls back to the file name when the name is empty, as it is after an early
    // failure. The comparison ignores case.
    std::sort(out.begin(), out.end(), [](const DeviceInfo& a, const DeviceInfo& b) {
        const QString& x = a.name.isEmpty() ? a.file : a.name;
        const QString& y = b.name.isEmpty() ? b.file : b.name;
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    return out;
}

std::vector<DeviceInfo> readCompilerDevices(const TIniEditor& controlIni, const QString& programDir)
{
    return readDeviceFolder(docFolderPath(controlIni, programDir, DocFolder::Devices));
}

std::optional<DeviceInfo> findDevice(const std::vector<DeviceInfo>& devices, const QString& name)
{
    // When two good files share a name, the first in sorted order wins. Only the query is trimmed
    // here, because stored names were trimmed on reading.
    for (const DeviceInfo& d : devices)
        if (d.problem.isEmpty() && d.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return d;
    return std::nullopt;
}

QString sizesText(const DeviceInfo& device)
{
    return QStringLiteral("Flash %1, RAM %2, EEPROM %3").arg(sizeText(device.flash), sizeText(device.ram), sizeText(device.eeprom));
}

QString sizeText(qint64 bytes)
{
    // Examples: 131072 gives "128 KB", 1536 gives "1536 B", 512 gives "512 B". Zero gives "0 B"
    // because of the >= 1024 test.
    if (bytes < 0)
        return QStringLiteral("?");
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QString::number(bytes / 1024) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" B");
}

QStringList deviceListLines(const std::vector<DeviceInfo>& devices)
{
    const auto row = [](const QString& name, const QString& family, const QString& flash, const QString& ram,
                        const QString& eeprom) {
        // Padding never truncates, so a name longer than 16 characters pushes the columns after it
        // to the right.
        return name.leftJustified(16) + u' ' + family.leftJustified(7) + u' ' + flash.rightJustified(8) + u' '
               + ram.rightJustified(8) + u' ' + eeprom.rightJustified(8);
    };
    QStringList lines{row(QStringLiteral("Device"), QStringLiteral("Family"), QStringLiteral("Flash"),
                          QStringLiteral("RAM"), QStringLiteral("EEPROM"))};
    QStringList damaged;
    for (const DeviceInfo& d : devices) {
        if (!d.problem.isEmpty())
            damaged << d.file + QStringLiteral(": ") + d.problem;
        else
            lines << row(d.name, d.family, sizeText(d.flash), sizeText(d.ram), sizeText(d.eeprom));
    }
    // Damaged files follow a blank line and a "Not read:" heading. With no damaged files, the
    // heading is left out as well.
    if (!damaged.isEmpty())
        lines << QString() << QStringLiteral("Not read:") << damaged;
    return lines;
}

} // namespace docs
