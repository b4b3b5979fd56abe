#pragma once
// The compiler update: revisions "M.mm.pp" compared as text, the start document of the update
// server, the package a download fetches, the published checksum and byte counts for display.
#include "kit/Result.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

class TIniEditor;

namespace update {

inline constexpr const char* kNoRevision = "0.00.00";

// "M.mm" of "M.mm.pp" and "pp".
inline QString majorPart(const QString& revision) { return revision.left(4); }
inline QString patchPart(const QString& revision) { return revision.mid(5); }

// The seven characters after "Upload REV " in the joined lines of the start document.
std::optional<QString> FindServerRevision(const QString& startDocument);

enum class CheckOutcome { NotFound, Corrupted, Newer, NotNewer };
// The answer of a check for a start document against the installed revision.
CheckOutcome CompareRevisions(const std::optional<QString>& server, const QString& installed);

enum class Package { Update, Full };
// The update package when the major parts are equal and the server's patch is not "00".
Package ChoosePackage(const QString& server, const QString& installed);

// "unknown (n)" for negative values, "n Byte" below 1024, else Kb/Mb/Gb/Tb/Pb with two decimals.
QString FormatByteCount(qint64 n);

// Where the update lives. Every address is a setting of section "Update" in the settings file.
struct UpdateSettings {
    QString startPage;       // "StartPage": the start document; empty = no server configured
    QString updatePackage;   // "UpdatePackage": file name (or address) of the update package
    QString fullPackage;     // "FullPackage": file name (or address) of the full installer
    QString forumPage;       // "ForumPage"
    QString revisionFile;    // "RevisionFile": the installed compiler's revision (first line)
    QUrl packageUrl(Package p) const;  // a file name is taken relative to the start page
    QString packageFileName(Package p) const;
};
UpdateSettings ReadUpdateSettings(const TIniEditor& ini, const QString& programDir);

// The installed compiler's revision; "0.00.00" when the file is missing or holds no revision.
QString ReadInstalledRevision(const QString& revisionFile);

// Addresses the program talks to: HTTPS, or plain HTTP to this machine only.
bool IsAllowedAddress(const QUrl& url);
// A redirect from `from` to `to` may be followed when the target passes the address rule and the
// hop does not fall from HTTPS to plain HTTP.
bool IsAllowedRedirect(const QUrl& from, const QUrl& to);
// Credentials given for `origin` answer a challenge from `url` only: same scheme, host and port.
bool IsSameOrigin(const QUrl& origin, const QUrl& url);

// The SHA-256 the start document publishes for a package: a line "Upload SHA256 " + 64 hex digits,
// optionally followed by the package's file name (then it applies to that file only).
std::optional<QByteArray> FindPublishedSha256(const QString& startDocument, const QString& packageFileName);
QByteArray Sha256Hex(const QByteArray& data);

// Packages of at most this many bytes count as failed downloads.
inline constexpr qint64 kMinPackageBytes = 10000;
// A package is held in memory before it is written; larger ones are refused.
inline constexpr qint64 kMaxPackageBytes = qint64(1) << 30;

// The name of the copy that is run: "xxx" beside the download.
QString InstallerCopyPath(const QString& downloadPath);

} // namespace update
