// The message a second copy of the program hands to the running one, and how a command line's
// file arguments become the files it names.
#include "shell/HandOver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using shell::DecodeHandOver;
using shell::EncodeHandOver;

TEST(HandOverTest, PathsComeBackAsTheyWereSent)
{
    const QList<QStringList> cases = {
        {},
        {"/home/ann/Blinky/Blinky.ppro"},
        {"/home/ann/my projects/Leds.pas", QString::fromUtf8("/home/ann/Müller/Ümlaut µ.pas")},
    };
    for (const QStringList& paths : cases) {
        const std::optional<QStringList> back = DecodeHandOver(EncodeHandOver(paths));
        ASSERT_TRUE(back.has_value()) << paths.join('|').toStdString();
        EXPECT_EQ(*back, paths);
    }
}

TEST(HandOverTest, AnythingButAWholeMessageOfAbsolutePathsIsRefused)
{
    const QByteArray tooMany = "QUARN open\n" + QByteArray("/a.pas\n").repeated(shell::MaxHandOverFiles + 1) + "\n";
    const QByteArray tooLong = "QUARN open\n/" + QByteArray(shell::MaxHandOverBytes, 'x') + "\n\n";
    const struct {
        const char* why;
        QByteArray message;
    } cases[] = {
        {"empty", ""},
        {"not ours", "GET / HTTP/1.0\n\n"},
        {"cut off before its end", "QUARN open\n/a.pas\n"},
        {"relative path", "QUARN open\nLeds.pas\n\n"},
        {"empty line among the paths", "QUARN open\n/a.pas\n\n/b.pas\n\n"},
        {"control character", "QUARN open\n/a\r.pas\n\n"},
        {"not UTF-8", "QUARN open\n/a\xff.pas\n\n"},
        {"too many files", tooMany},
        {"too long", tooLong},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeHandOver(c.message).has_value()) << c.why;
}

TEST(HandOverTest, CommandLineFilesBecomeAbsoluteAndSortedIntoProjectAndSources)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"Leds.pas", "my unit.pas", "Blinky.ppro"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString d = dir.path();
    // Relative names are taken from the folder the copy was started in.
    EXPECT_EQ(shell::FilesToHandOver({"Leds.pas", "../x/Other.ppro", d + "/Blinky.ppro"}, d),
              (QStringList{d + "/Leds.pas", QDir::cleanPath(d + "/../x/Other.ppro"), d + "/Blinky.ppro"}));
    // A name with a space given without quotes arrives in two pieces.
    EXPECT_EQ(shell::FilesToHandOver({"my", "unit.pas"}, d), QStringList{d + "/my unit.pas"});
    EXPECT_TRUE(shell::FilesToHandOver({"", "  "}, d).isEmpty());

    // The first project counts; sources that do not exist are left out.
    const shell::FilesToOpen sorted =
        shell::SortFilesToOpen({d + "/Leds.pas", d + "/Blinky.ppro", d + "/gone.pas", d + "/Second.PPRO", d + "/my unit.pas"});
    EXPECT_EQ(sorted.projectFile, d + "/Blinky.ppro");
    EXPECT_EQ(sorted.sources, (QStringList{d + "/Leds.pas", d + "/my unit.pas"}));
}

} // namespace
