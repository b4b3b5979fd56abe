/*
 * Tests reading device description files. readDeviceFolder parses each ".dev" file in a folder
 * into a DeviceInfo with name, family and memory sizes. It gives damaged files a problem text
 * instead of failing, and sorts the results. sizeText and deviceListLines turn those results into
 * list lines, and the last test reads every description shipped with the program.
 */
#include "docs/DeviceFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace docs;

namespace {

class DeviceFilesTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    void write(const QString& name, const QByteArray& text)
    {
        QFile f(tmp.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

} // namespace

TEST_F(DeviceFilesTest, DescriptionsAreReadWithTheirSizesAndDamagedOnesSayWhy)
{
    // The second file gives the section and key names in lower case and the extension in upper
    // case. Sizes take a K suffix in either case: "32K" is 32768 and "1k" is 1024.
    write("b.dev", "[Device]\nName=mega328\nFamily=AVR\nFlash=32K\nRAM=2048\nEEPROM=1k\n");
    write("A.DEV", "[device]\nname=XMega128A1\nFamily=XMega\nFlash=128K\nRAM=8K\n"); // no EEPROM given
    // Each bad size is named in the problem text, in the order Flash, RAM, EEPROM: a word, a
    // negative number and a value too large.
    write("bad.dev", "[Device]\nName=broken\nFlash=lots\nRAM=-4\nEEPROM=99999999999K\n");
    write("none.dev", "Name=mega8\n");
    // The header line plus kMaxDeviceFileSize bytes goes over the limit, so the file is rejected
    // unparsed and has no name.
    write("big.dev", QByteArray("[Device]\n") + QByteArray(kMaxDeviceFileSize, ';'));
    // Only ".dev" files are read, so five results are expected.
    write("notes.txt", "[Device]\nName=ignored\n");

    const std::vector<DeviceInfo> d = readDeviceFolder(tmp.path());
    ASSERT_EQ(d.size(), 5u);
    // Sorted by device name, a damaged file without one by its file name.
    QStringList order;
    for (const DeviceInfo& i : d)
        order << (i.name.isEmpty() ? i.file : i.name);
    // The sort ignores case, so "XMega128A1" comes last after "none.dev".
    EXPECT_EQ(order.join(',').toStdString(), "big.dev,broken,mega328,none.dev,XMega128A1");

    const DeviceInfo& mega = d[2];
    EXPECT_TRUE(mega.problem.isEmpty());
    EXPECT_EQ(mega.flash, 32768);
    EXPECT_EQ(mega.ram, 2048);
    EXPECT_EQ(mega.eeprom, 1024);
    // An EEPROM size that is not given reads as -1 and is not a problem.
    EXPECT_EQ(d[4].eeprom, -1);
    EXPECT_TRUE(d[4].problem.isEmpty());

    EXPECT_EQ(d[1].problem.toStdString(), "not a size: Flash, RAM, EEPROM");
    EXPECT_EQ(d[3].problem.toStdString(), "has no section \"Device\"");
    EXPECT_EQ(d[0].problem.toStdString(), "too large for a device description");
}

TEST_F(DeviceFilesTest, ListLinesShowSizesAndListDamagedFilesLast)
{
    // Whole multiples of 1024 are shown in KB. 1536 is 1.5 KB, so it stays in bytes.
    EXPECT_EQ(sizeText(-1), "?");
    EXPECT_EQ(sizeText(512), "512 B");
    EXPECT_EQ(sizeText(4096), "4 KB");
    EXPECT_EQ(sizeText(1536), "1536 B");

    DeviceInfo good{"m.dev", "mega8", "AVR", 8192, 1024, 512, {}};
    DeviceInfo bad{"x.dev", {}, {}, -1, -1, -1, "has no section \"Device\""};
    // The damaged entry is passed first but listed after the good devices, under "Not read:", with
    // its file name and problem.
    const QStringList lines = deviceListLines({bad, good});
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("Device"));
    EXPECT_EQ(lines[1].simplified().toStdString(), "mega8 AVR 8 KB 1 KB 512 B");
    EXPECT_EQ(lines[3], "Not read:");
    EXPECT_EQ(lines[4].toStdString(), "x.dev: has no section \"Device\"");
}

// The descriptions shipped in the program folder describe the devices the stand-in compiler
// builds for, with its memory sizes.
TEST(ShippedDevices, EveryShippedDescriptionReadsCleanly)
{
    // The test reads the real data folder, so a damaged or incomplete shipped file fails here.
    const std::vector<DeviceInfo> d = readDeviceFolder(QStringLiteral(QUARN_DATA_DIR "/Devices"));
    ASSERT_FALSE(d.empty());
    for (const DeviceInfo& i : d) {
        EXPECT_TRUE(i.problem.isEmpty()) << i.file.toStdString() << ": " << i.problem.toStdString();
        EXPECT_GT(i.flash, 0) << i.file.toStdString();
        EXPECT_GT(i.ram, 0) << i.file.toStdString();
        EXPECT_GT(i.eeprom, 0) << i.file.toStdString();
        // The family is "XMega" exactly when the name starts with "XMega" in any case.
        EXPECT_EQ(i.family == "XMega", i.name.startsWith("XMega", Qt::CaseInsensitive)) << i.file.toStdString();
    }
}
