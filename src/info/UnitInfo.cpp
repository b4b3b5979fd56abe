/*
 * Finds the project's unit files and extracts their information lines. Both unitMenuEntries and
 * readUnitInfo resolve a key's stored path through storedUnitPath, and unitKeyOfCaption turns a
 * menu caption back into that key. readUnitInfo decompresses a ".PCU" file in memory with the
 * caller's TFileCompressor, whose password applyUnitPassword sets beforehand, and reads any other
 * file as text. In both cases informationLines then keeps only the "|||" lines.
 */
#include "info/UnitInfo.h"

#include "kit/FileRead.h"
#include "kit/TextCodec.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace info {
namespace {

// 16 << 20 bytes is 16 MiB, the size passed to readUpTo.
constexpr qint64 kMaxSourceUnit = 16 << 20; // a source unit beyond this is not a source unit
constexpr int kCompilerDefaultPassword = 0x5251; // what the compiler uses without the setting

// The value stored under `key` in "Units", resolved against the project folder; callers treat an
// empty result as not found.
QString storedUnitPath(const TIniEditor& projectIni, const QString& projectDir, const QString& key)
{
    return projects::resolveAgainst(projectDir, projectIni.ReadStr(projects::sect::Units, key, QString()));
}

} // namespace

QList<UnitMenuEntry> unitMenuEntries(const TIniEditor& projectIni, const QString& projectDir)
{
    QList<UnitMenuEntry> entries;
    if (projectIni.FileName().isEmpty())
        return entries;
    for (const QString& key : projectIni.ReadSection(projects::sect::Units)) {
        const QString path = storedUnitPath(projectIni, projectDir, key);
        // Keys whose file is missing are skipped, so the menu only ever lists existing files.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            entries.append({QFileInfo(path).fileName().toUpper(), path});
    }
    return entries;
}

QString unitKeyOfCaption(const QString& caption)
{
    QString name = caption;
    const qsizetype amp = name.indexOf('&');
    // Only the first "&" is removed; "&MAIN.PCU" becomes "MAIN.PCU", and the last dot then cuts it
    // to "MAIN".
    if (amp >= 0)
        name.remove(amp, 1);
    const qsizetype dot = name.lastIndexOf('.');
    // A dot at position 0 is not a cut point, so ".PCU" stays whole instead of becoming empty.
    return dot > 0 ? name.left(dot) : name;
}

QStringList informationLines(const QString& text)
{
    // The two-character breaks come first in the alternation, so "\r\n" splits once rather than
    // twice.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n\r|\r|\n"));
    QStringList out;
    for (const QString& line : text.split(breaks)) {
        if (line.startsWith(QLatin1String("|||")))
            out << line.mid(3);
    }
    return out;
}

void applyUnitPassword(TFileCompressor& compressor, const TIniEditor& controlIni)
{
    const QString pcu = QStringLiteral("PCU");
    const int value = controlIni.ReadInt(pcu, QStringLiteral("PassWord"), kCompilerDefaultPassword);
    // A value outside 0..0xFFFF falls back to the default instead of being truncated (70000 would
    // otherwise become 4464).
    compressor.setPassWord(quint16(value >= 0 && value <= 0xFFFF ? value : kCompilerDefaultPassword));
    compressor.setEnablePassWord(controlIni.ReadBool(pcu, QStringLiteral("EnablePassWord"), true));
}

UnitInfo readUnitInfo(const TIniEditor& projectIni, const QString& projectDir, const QString& key,
                      TFileCompressor& compressor)
{
    UnitInfo info;
    info.path = storedUnitPath(projectIni, projectDir, key);
    if (info.path.isEmpty() || !QFileInfo(info.path).isFile()) {
        info.outcome = UnitInfo::FileNotFound;
        info.message = QStringLiteral("File not found:\r") + info.path;
        return info;
    }
    QString text;
    if (QFileInfo(info.path).suffix().compare(QLatin1String("PCU"), Qt::CaseInsensitive) == 0) {
        // Set on every call, so the result lands in the buffer whatever this shared compressor was
        // set to before.
        compressor.unComptoBuff = true;
        compressor.FileSource = info.path;
        if (compressor.Uncompress() != TFileCompressor::ucOk) {
            info.outcome = UnitInfo::InvalidUnit;
            info.message = QStringLiteral("Invalid Unit file:\r") + info.path;
            return info;
        }
        text = kit::decodeText(compressor.GetBuffer().toByteArray()).text;
    } else {
        QFile f(info.path);
        if (!f.open(QIODevice::ReadOnly)) {
            info.outcome = UnitInfo::FileNotFound;
            info.message = QStringLiteral("File not found:\r") + info.path;
            return info;
        }
        text = kit::decodeText(kit::readUpTo(f, kMaxSourceUnit)).text;
    }
    info.caption = QStringLiteral("Unit informations [") + QFileInfo(info.path).fileName() + ']';
    info.lines = informationLines(text);
    // NoInfos still carries the path and caption; only outcome and message differ from Shown.
    if (info.lines.isEmpty()) {
        info.outcome = UnitInfo::NoInfos;
        info.message = QStringLiteral("No infos found in File:\r") + info.path;
    }
    return info;
}

} // namespace info
