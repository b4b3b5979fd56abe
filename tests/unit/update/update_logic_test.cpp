// The compiler update's decisions: revision comparison, the package chosen, byte counts, the
// published checksum and which addresses may be contacted.
#include "kit/TIniEditor.h"
#include "update/UpdateLogic.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace update;

TEST(UpdateLogic, ComparesRevisionsAndChoosesThePackage)
{
    struct Case {
        const char* page;
        const char* installed;
        CheckOutcome outcome;
        Package package;
    } cases[] = {
        {"<p>Upload REV 5.12.03</p>", "5.12.01", CheckOutcome::Newer, Package::Update},
        {"Upload REV 5.13.00", "5.12.07", CheckOutcome::Newer, Package::Full},
        {"Upload REV 5.12.00", "5.12.00", CheckOutcome::NotNewer, Package::Full},
        {"Upload REV 5.11.09", "5.12.00", CheckOutcome::NotNewer, Package::Full},
        {"Upload REV 5.12.09", "0.00.00", CheckOutcome::Newer, Package::Full},
        {"Upload REV 0.00.05", "5.12.00", CheckOutcome::Corrupted, Package::Full},
        {"line one\r\nUpload\r\n REV 6.01.02", "5.12.00", CheckOutcome::Newer, Package::Full},
        {"Upload REV 6.01\r\n.02 rest", "6.01.01", CheckOutcome::Newer, Package::Update}, // lines are joined
        {"no marker here", "5.12.00", CheckOutcome::NotFound, Package::Full},
    };
    for (const Case& c : cases) {
        const std::optional<QString> server = FindServerRevision(c.page);
        EXPECT_EQ(CompareRevisions(server, c.installed), c.outcome) << c.page;
        // Only these outcomes guarantee a server revision to pass on; NotFound and Corrupted skip
        // the package check.
        if (c.outcome == CheckOutcome::Newer || c.outcome == CheckOutcome::NotNewer) {
            EXPECT_EQ(ChoosePackage(*server, c.installed), c.package) << c.page;
        }
    }
}

// Below 1024 the count is printed as "N Byte". From 1024 on it is scaled with two decimals, so
// 1536 gives "1.50 Kb". The unit changes only at an exact power of 1024, so M - 1 still reads
// "1024.00 Kb". There is no unit above Pb, so P * 2048 gives "2048.00 Pb". Negative counts give
// "unknown (n)".
TEST(UpdateLogic, FormatsByteCounts)
{
    // Successive powers of 1024; P * 2048 is 2^61 and still fits in qint64.
    const qint64 K = 1024, M = K * K, G = M * K, T = G * K, P = T * K;
    struct Case {
        qint64 n;
        const char* text;
    } cases[] = {
        {-5, "unknown (-5)"}, {0, "0 Byte"}, {1023, "1023 Byte"}, {1024, "1.00 Kb"}, {1536, "1.50 Kb"},
        {M - 1, "1024.00 Kb"}, {M, "1.00 Mb"}, {G - 1, "1024.00 Mb"}, {G, "1.00 Gb"}, {T, "1.00 Tb"},
        {P, "1.00 Pb"}, {P * 2048, "2048.00 Pb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatByteCount(c.n), c.text) << c.n;
}

TEST(UpdateLogic, FindsThePublishedChecksumOfAPackage)
{
    // Three 64-character digests; b is upper-case, so the test shows the result comes back in
    // lower case.
    const QString a(64, u'a'), b(64, u'B'), c(64, u'c');
    // The two package lines use the two separators seen in sha256sum output: two spaces, and a
    // space plus '*'.
    const QString page = "Upload REV 5.12.03\nUpload SHA256 " + a + "  PelmorUpdate.run\nUpload SHA256 " + b
        + " *PelmorSetup.run\n";
    EXPECT_EQ(FindPublishedSha256(page, "PelmorUpdate.run"), a.toLatin1());
    // The file name is matched without regard to case, and the digest is lower-cased.
    EXPECT_EQ(FindPublishedSha256(page, "pelmorsetup.run"), b.toLower().toLatin1());
    EXPECT_EQ(FindPublishedSha256(page, "Other.run"), std::nullopt);
    // A checksum line without a file name applies to whatever package is asked for.
    EXPECT_EQ(FindPublishedSha256("Upload SHA256 " + c + "\n", "Other.run"), c.toLatin1()); // for any package
    // A digest that is not 64 hex characters is not accepted.
    EXPECT_EQ(FindPublishedSha256("Upload SHA256 abc\n", "x"), std::nullopt);
    // Sha256Hex returns lower-case hex; this is the known SHA-256 digest of "abc".
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(UpdateLogic, ContactsOnlySecureOrLocalAddresses)
{
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://updates.example/quarn/index.html", true}, {"http://updates.example/index.html", false},
        {"http://127.0.0.1:8080/x", true},  {"http://localhost/x", true}, {"http://[::1]:9/x", true},
        {"http://127.0.0.300/x", false},    {"http://10.0.0.1/x", false}, {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},      {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAllowedAddress(QUrl(c.url)), c.allowed) << c.url;
}

TEST(UpdateLogic, SettingsDefaultsAndInstalledRevision)
{
    // The temporary directory serves as the program directory, and the INI file in it does not
    // exist yet, so only defaults are read.
    QTemporaryDir dir;
    const QString prog = dir.path() + "/";
    TIniEditor ini(prog + "QUARN.ini", TFileLocation::PathInFileName);
    UpdateSettings s = ReadUpdateSettings(ini, prog);
    EXPECT_TRUE(s.startPage.isEmpty()); // nothing is contacted until a server is set
    // With no revision file present, the installed revision reads as "0.00.00", which any real
    // server revision exceeds.
    EXPECT_EQ(ReadInstalledRevision(s.revisionFile), "0.00.00");

    ini.WriteStr("Update", "StartPage", "https://host.example/quarn/start.html");
    ini.WriteStr("Update", "FullPackage", "https://files.example/Full.run");
    s = ReadUpdateSettings(ini, prog);
    // The update package's URL is formed in the start page's directory: start.html is replaced by
    // PelmorUpdate.run. An explicit FullPackage setting is used as given, and its file name is its
    // last path segment.
    EXPECT_EQ(s.packageUrl(Package::Update).toString(), "https://host.example/quarn/PelmorUpdate.run");
    EXPECT_EQ(s.packageUrl(Package::Full).toString(), "https://files.example/Full.run");
    EXPECT_EQ(s.packageFileName(Package::Full), "Full.run");

    struct Case {
        const char* content;
        const char* revision;
    } cases[] = {{"5.12.03\n", "5.12.03"}, {"  5.12.04 built today", "5.12.04"}, {"garbage", "0.00.00"}, {"", "0.00.00"}};
    for (const Case& c : cases) {
        QFile f(s.revisionFile);
        // Truncate makes each case replace the previous content; ASSERT ends the test if the file
        // cannot be written.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(ReadInstalledRevision(s.revisionFile), c.revision) << c.content;
    }
}

// Every hop of a redirect passes the address rule, and none falls from HTTPS to plain HTTP.
TEST(UpdateLogic, RedirectsKeepTheAddressRuleAndHttps)
{
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"https://updates.example/p.run", "https://files.example/p.run", true},
        {"https://updates.example/p.run", "https://updates.example/files/p.run", true},
        {"https://updates.example/p.run", "http://updates.example/p.run", false},   // https -> http
        {"https://updates.example/p.run", "http://127.0.0.1:8080/p.run", false},    // https -> http, even here
        {"http://127.0.0.1:8080/p.run", "http://elsewhere.example/p.run", false},   // loopback -> elsewhere
        {"http://127.0.0.1:8080/p.run", "http://127.0.0.2:8081/p.run", true},      // another host the rule allows
        {"http://127.0.0.1:8080/p.run", "https://files.example/p.run", true},
        {"http://127.0.0.1:8080/p.run", "ftp://127.0.0.1/p.run", false},
        {"http://127.0.0.1:8080/p.run", "file:///etc/passwd", false},
    };
    // A loopback start over plain HTTP may move to another loopback host or to any HTTPS address,
    // but not to a non-loopback HTTP host. A start over HTTPS refuses plain HTTP even to loopback.
    for (const Case& c : cases)
        EXPECT_EQ(IsAllowedRedirect(QUrl(c.from), QUrl(c.to)), c.allowed) << c.from << " -> " << c.to;
}

// Credentials given for one address answer challenges from that scheme, host and port only.
TEST(UpdateLogic, CredentialsStayWithTheOriginTheyWereGivenFor)
{
    struct Case {
        const char* url;
        bool same;
    } cases[] = {
        {"https://updates.example/other/path.run", true}, {"https://UPDATES.example:443/p.run", true},
        {"http://updates.example/p.run", false},          {"https://updates.example:8443/p.run", false},
        {"https://files.example/p.run", false},           {"https://updates.example.evil/p.run", false},
    };
    const QUrl origin("https://updates.example/p.run");
    // Hosts compare without regard to case, and an explicit :443 equals the HTTPS default. A
    // different scheme, a different port, or a host that only begins with the origin's name
    // ("updates.example.evil") is a different origin.
    for (const Case& c : cases)
        EXPECT_EQ(IsSameOrigin(origin, QUrl(c.url)), c.same) << c.url;
}
