/*
 * Pure helpers behind the compiler update, with no state of their own. They take the server
 * revision and the published SHA-256 out of the start document's text, compare revision strings
 * with the installed one, choose the update or full package, and read the "Update" settings and
 * the installed revision file. They also decide which addresses, redirects and credential origins
 * are accepted. The dialog calls FindServerRevision and then CompareRevisions after fetching the
 * start page. During a download it calls ChoosePackage, packageUrl, FindPublishedSha256 and
 * Sha256Hex.
 */
#include "update/UpdateLogic.h"

#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace update {

std::optional<QString> FindServerRevision(const QString& startDocument)
{
    // The lines are joined without separators before the marker is looked for.
    QString joined = startDocument;
    joined.remove(u'\r');
    joined.remove(u'\n');
    const qsizetype at = joined.indexOf(QLatin1String("Upload REV "));
    if (at < 0)
        return std::nullopt;
    // 11 is the length of "Upload REV ". The seven characters are taken as they are, with no
    // format check, and there are fewer of them when the text ends sooner.
    return joined.mid(at + 11, 7);
}

CheckOutcome CompareRevisions(const std::optional<QString>& server, const QString& installed)
{
    if (!server)
        return CheckOutcome::NotFound;
    // "0.00" is the major part of kNoRevision, so a server that publishes it is treated as broken
    // rather than older.
    if (majorPart(*server) == QLatin1String("0.00"))
        return CheckOutcome::Corrupted;
    // This is a plain text comparison, so it orders correctly only while both sides keep the fixed
    // "M.mm" width. Example: server "2.01.05" against installed "2.01.03" has equal majors, then
    // patch "05" > "03" gives Newer. Installed "0.00.00" against any real server major gives
    // Newer.
    const int major = QString::compare(majorPart(*server), majorPart(installed));
    if (major != 0)
        return major > 0 ? CheckOutcome::Newer : CheckOutcome::NotNewer;
    return QString::compare(patchPart(*server), patchPart(installed)) > 0 ? CheckOutcome::Newer
                                                                           : CheckOutcome::NotNewer;
}

Package ChoosePackage(const QString& server, const QString& installed)
{
    // Examples against installed "2.01.00": server "2.01.04" gives Update; "2.02.00" gives Full
    // (the major differs); "2.01.00" also gives Full (patch "00").
    return majorPart(server) == majorPart(installed) && patchPart(server) != QLatin1String("00") ? Package::Update
                                                                                                 : Package::Full;
}

// Example: 1536 stays below 1<<20, so the result is "1.50 Kb". 1048576 reaches 1<<20, is divided
// once more and gives "1.00 Mb". The bound unit < 4 stops at index 4, "Pb".
QString FormatByteCount(qint64 n)
{
    if (n < 0)
        return QStringLiteral("unknown (%1)").arg(n);
    if (n < 1024)
        return QStringLiteral("%1 Byte").arg(n);
    static const char* const units[] = {" Kb", " Mb", " Gb", " Tb", " Pb"};
    double value = double(n) / 1024.0;
    int unit = 0;
    // Each unit up to 1024 of it, less one byte; petabytes have no upper end.
    while (unit < 4 && n >= (qint64(1) << (10 * (unit + 2)))) {
        value /= 1024.0;
        ++unit;
    }
    return QString::number(value, 'f', 2) + QLatin1String(units[unit]);
}

namespace {

QString readSetting(const TIniEditor& ini, const char* key, const QString& def)
{
    // Every value is trimmed, so blanks around a setting in the file do not reach addresses or
    // paths.
    return ini.ReadStr(QStringLiteral("Update"), QLatin1String(key), def).trimmed();
}

} // namespace

UpdateSettings ReadUpdateSettings(const TIniEditor& ini, const QString& programDir)
{
    UpdateSettings s;
    s.startPage = readSetting(ini, "StartPage", QString());
    s.updatePackage = readSetting(ini, "UpdatePackage", QStringLiteral("PelmorUpdate.run"));
    s.fullPackage = readSetting(ini, "FullPackage", QStringLiteral("PelmorSetup.run"));
    s.forumPage = readSetting(ini, "ForumPage", QString());
    QString rev = kit::normalizeSeparators(readSetting(ini, "RevisionFile", QStringLiteral("compiler.rev")));
    // A relative revision file is appended to programDir with no separator added, so programDir
    // has to end in one.
    if (!kit::isAbsoluteStoredPath(rev))
        rev = programDir + rev;
    s.revisionFile = rev;
    return s;
}

QUrl UpdateSettings::packageUrl(Package p) const
{
    const QString name = p == Package::Update ? updatePackage : fullPackage;
    return QUrl(startPage).resolved(QUrl(name));
}

QString UpdateSettings::packageFileName(Package p) const
{
    return packageUrl(p).fileName();
}

QString ReadInstalledRevision(const QString& revisionFile)
{
    QFile f(kit::findExistingPath(revisionFile));
    if (!f.open(QIODevice::ReadOnly))
        return QLatin1String(kNoRevision);
    // Only the first 256 bytes are read. The revision must open the text, after optional blanks,
    // as one digit, a dot, two digits, a dot and two digits.
    static const QRegularExpression rx(QStringLiteral("^\\s*(\\d\\.\\d\\d\\.\\d\\d)"));
    const QRegularExpressionMatch m = rx.match(QString::fromLatin1(f.read(256)));
    return m.hasMatch() ? m.captured(1) : QLatin1String(kNoRevision);
}

bool IsAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // The loopback range 127.0.0.0/8 and ::1.
    const QString host = url.host();
    // QUrl::host() gives an IPv6 address without its brackets, so "::1" is compared bare.
    if (host == QLatin1String("::1"))
        return true;
    static const QRegularExpression v4(QStringLiteral("^127\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch m = v4.match(host);
    return m.hasMatch() && m.captured(1).toInt() < 256 && m.captured(2).toInt() < 256 && m.captured(3).toInt() < 256;
}

bool IsAllowedRedirect(const QUrl& from, const QUrl& to)
{
    if (!IsAllowedAddress(to))
        return false;
    const bool fromSecure = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool toSecure = to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // HTTPS to HTTP is refused. HTTP to HTTPS is allowed, and so is HTTP to HTTP when the target
    // is on the loopback.
    return toSecure || !fromSecure;
}

bool IsSameOrigin(const QUrl& origin, const QUrl& url)
{
    auto port = [](const QUrl& u) {
        return u.port(u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
    };
    return origin.isValid() && url.isValid()
        && origin.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0
        && origin.host().compare(url.host(), Qt::CaseInsensitive) == 0 && !origin.host().isEmpty()
        && port(origin) == port(url);
}

std::optional<QByteArray> FindPublishedSha256(const QString& startDocument, const QString& packageFileName)
{
    // The optional "*" before the name is the binary-mode marker of sha256sum-style lines. The
    // name ends at whitespace or "<".
    static const QRegularExpression rx(QStringLiteral("Upload SHA256 ([0-9A-Fa-f]{64})[ \\t]*\\*?([^\\s<]*)"));
    auto it = rx.globalMatch(startDocument);
    std::optional<QByteArray> any;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2);
        // A line that names this package wins at once. Of the lines without a name, the last one
        // is kept as a fallback. Lines naming other files are ignored. Digits are lowercased to
        // match the lowercase toHex output of Sha256Hex.
        if (name.isEmpty())
            any = m.captured(1).toLatin1().toLower();
        else if (name.compare(packageFileName, Qt::CaseInsensitive) == 0)
            return m.captured(1).toLatin1().toLower();
    }
    return any;
}

QByteArray Sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QString InstallerCopyPath(const QString& downloadPath)
{
    // Example: "/home/u/dl/PelmorSetup.run" gives "/home/u/dl/xxx". Every download therefore
    // reuses the same copy name in its own folder.
    return QFileInfo(downloadPath).absolutePath() + QStringLiteral("/xxx");
}

} // namespace update
