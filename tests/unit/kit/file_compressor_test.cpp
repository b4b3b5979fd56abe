/*
 * Builds gzip members byte by byte with zlib, so that the ID bytes, the flags and the trailer can
 * each be set or damaged. A parameterised table feeds each file to TFileCompressor::Uncompress,
 * decompressing into the buffer. Each case checks the result code, the buffer contents and that
 * the source file stays. While the password is enabled, a valid file carries the password's two
 * bytes in place of the gzip ID bytes. Further tests cover the shared identification bytes, error
 * reporting through ShowError, writing to a destination file and deleting the source.
 */
#include "kit/TFileCompressor.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

constexpr quint16 kPassword = 21073; // bytes 0x51 0x52

// gzip stores the CRC and the length low byte first, so this emits the four bytes from least to
// most significant.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// Negative window bits give raw deflate with no zlib header or checksum, which is what a gzip
// member body holds. The output buffer is sized with deflateBound, so one Z_FINISH call completes
// the stream.
QByteArray rawDeflate(const QByteArray& text)
{
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(text.size()))) + 16, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    zs.avail_in = uInt(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.truncate(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// One gzip member written by hand, so that every header field can be chosen.
struct Member {
    // The two deltas are added to the true CRC and length in the trailer, so a non-zero value
    // corrupts it.
    QByteArray text;
    quint8 id1 = 0x1F, id2 = 0x8B;
    quint8 flags = 0;
    quint32 crcDelta = 0;
    quint32 lengthDelta = 0;

    // The header is ID1, ID2, the method (8 = deflate), the flags, then six zero bytes for the
    // time, extra flags and OS. Optional fields follow in gzip order: extra (0x04, a little-endian
    // length of 3 and three bytes), a zero-terminated name (0x08), a comment (0x10) and a two-byte
    // header CRC (0x02). The header CRC here holds arbitrary bytes, yet AllHeaderFields expects
    // success.
    QByteArray bytes() const
    {
        QByteArray m;
        m += char(id1);
        m += char(id2);
        m += char(8);
        m += char(flags);
        m += QByteArray(6, '\0');
        if (flags & 0x04)
            m += QByteArray("\x03\x00xyz", 5);
        if (flags & 0x08)
            m += QByteArray("unit.pas\0", 9);
        if (flags & 0x10)
            m += QByteArray("a comment\0", 10);
        if (flags & 0x02)
            m += QByteArray("\xAB\xCD", 2);
        m += rawDeflate(text);
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size())));
        m += le32(crc + crcDelta);
        m += le32(quint32(text.size()) + lengthDelta);
        return m;
    }
};

// The password's low byte takes the place of ID1 and its high byte the place of ID2.
Member withPassword(QByteArray text)
{
    Member m{std::move(text)};
    m.id1 = kPassword & 0xFF;
    m.id2 = kPassword >> 8;
    return m;
}

// The text grows past 700000 bytes, and OutputLimit cuts it, as OutputStopsAtTheLimit expects only
// its leading OutputLimit bytes.
QByteArray bigText()
{
    QByteArray t;
    for (int i = 0; t.size() < 700000; ++i)
        t += "|||line " + QByteArray::number(i) + "\r\n";
    return t;
}

// The codes used in the table are 0 for success, 1 when the source cannot be opened, 3 for damaged
// data and 4 when the first bytes do not match the expected identification. Code 2, a destination
// that cannot be written, appears further down.
struct Case {
    const char* name;
    bool password;
    std::function<QByteArray()> file; // null: the file does not exist
    int result;
    std::function<QByteArray()> expected;
};

class FileCompressorTest : public ::testing::TestWithParam<Case> {};

// unComptoBuff sends the output to the buffer instead of a file, and WindowOnError false keeps
// failures from being shown.
TEST_P(FileCompressorTest, DecompressesIntoTheBuffer)
{
    const Case& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("unit.PCU");
    if (c.file) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file());
    }
    TFileCompressor fc;
    fc.unComptoBuff = true;
    fc.WindowOnError = false;
    fc.setPassWord(kPassword);
    fc.setEnablePassWord(c.password);
    fc.FileSource = path;

    EXPECT_EQ(fc.Uncompress(), c.result);
    if (c.result == TFileCompressor::ucOk) {
        const QByteArray expected = c.expected();
        ASSERT_EQ(fc.GetBuffer().size(), expected.size());
        EXPECT_TRUE(fc.GetBuffer() == QByteArrayView(expected));
        // The buffer also holds a zero byte just past its last byte, so its data can be read as a
        // terminated string.
        EXPECT_EQ(fc.GetBuffer().data()[fc.GetBuffer().size()], '\0');
    } else {
        EXPECT_TRUE(fc.GetBuffer().isEmpty());
    }
    EXPECT_TRUE(QFile::exists(path) == bool(c.file)); // the source is kept
}

const QByteArray kText = "unit Leds;\r\n|||Unit Leds\r\n|||Uses Defs\r\ninterface\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FileCompressorTest,
    ::testing::Values(
        Case{"PlainGzipPasswordOff", false, [] { return Member{kText}.bytes(); }, 0, [] { return kText; }},
        Case{"PasswordBytes", true, [] { return withPassword(kText).bytes(); }, 0, [] { return kText; }},
        Case{"AllHeaderFields", true, [] {
                 Member m = withPassword(kText);
                 m.flags = 0x02 | 0x04 | 0x08 | 0x10;
                 return m.bytes();
             }, 0, [] { return kText; }},
        Case{"TwoMembers", true, [] { return withPassword("first\n").bytes() + withPassword("second\n").bytes(); },
             0, [] { return QByteArray("first\nsecond\n"); }},
        Case{"OutputStopsAtTheLimit", true, [] { return withPassword(bigText()).bytes(); }, 0,
             [] { return bigText().left(TFileCompressor::OutputLimit); }},
        Case{"StandardGzipWithPasswordOn", true, [] { return Member{kText}.bytes(); }, 4, nullptr},
        Case{"PasswordBytesWithPasswordOff", false, [] { return withPassword(kText).bytes(); }, 4, nullptr},
        Case{"UncompressedText", true, [] { return kText; }, 4, nullptr},
        Case{"EmptyFile", true, [] { return QByteArray(); }, 4, nullptr},
        Case{"BadCrc", true, [] {
                 Member m = withPassword(kText);
                 m.crcDelta = 1;
                 return m.bytes();
             }, 3, nullptr},
        Case{"WrongLength", true, [] {
                 Member m = withPassword(kText);
                 m.lengthDelta = 1;
                 return m.bytes();
             }, 3, nullptr},
        Case{"BadCrcInSecondMember", true, [] {
                 Member second = withPassword("second\n");
                 second.crcDelta = 7;
                 return withPassword("first\n").bytes() + second.bytes();
             }, 3, nullptr},
        Case{"CutShort", true, [] { return withPassword(kText).bytes().chopped(6); }, 3, nullptr},
        Case{"NotDeflate", true, [] {
                 QByteArray b = withPassword(kText).bytes();
                 // Byte 2 is the compression method. Any value but 8 gives code 3 rather than 4,
                 // because the identification bytes still match.
                 b[2] = 7;
                 return b;
             }, 3, nullptr},
        Case{"DamagedDeflateData", true, [] {
                 QByteArray b = withPassword(kText).bytes();
                 // With no flags set, the deflate data starts at byte 10.
                 b[10] = char(0xFF); // reserved block type
                 return b;
             }, 3, nullptr},
        Case{"MissingFile", true, nullptr, 1, nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The second instance's setting overrides the first, because IdentificationBytes is static.
TEST(FileCompressor, IdentificationBytesFollowThePasswordSetting)
{
    TFileCompressor fc;
    fc.setPassWord(kPassword);
    fc.setEnablePassWord(true);
    EXPECT_EQ(TFileCompressor::IdentificationBytes(), QByteArray("\x51\x52"));
    TFileCompressor other; // the bytes are shared by every instance
    other.setEnablePassWord(false);
    EXPECT_EQ(TFileCompressor::IdentificationBytes(), QByteArray("\x1F\x8B"));
}

// ShowError is called only while WindowOnError is true, with "Can't open: " followed by the path.
// Success writes FileDestination, and DeleteSource removes the source. A destination in a folder
// that does not exist gives code 2.
TEST(FileCompressor, ReportsFailuresOnlyWhenAskedAndWritesTheDestinationFile)
{
    QTemporaryDir dir;
    QStringList shown;
    TFileCompressor fc;
    fc.setEnablePassWord(false);
    fc.ShowError = [&](const QString& m) { shown << m; };
    fc.FileSource = dir.filePath("none.PCU");
    fc.WindowOnError = false;
    EXPECT_EQ(fc.Uncompress(), 1);
    EXPECT_TRUE(shown.isEmpty());
    fc.WindowOnError = true;
    EXPECT_EQ(fc.Uncompress(), 1);
    EXPECT_EQ(shown, QStringList{"Can't open: " + fc.FileSource});

    fc.FileSource = dir.filePath("unit.gz");
    QFile f(fc.FileSource);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Member{kText}.bytes());
    f.close();
    fc.FileDestination = dir.filePath("unit.txt");
    fc.DeleteSource = true;
    EXPECT_EQ(fc.Uncompress(), 0);
    QFile out(fc.FileDestination);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), kText);
    EXPECT_FALSE(QFile::exists(fc.FileSource));

    fc.FileDestination = dir.filePath("no/such/folder/unit.txt");
    fc.FileSource = dir.filePath("unit2.gz");
    QFile f2(fc.FileSource);
    ASSERT_TRUE(f2.open(QIODevice::WriteOnly));
    f2.write(Member{kText}.bytes());
    f2.close();
    EXPECT_EQ(fc.Uncompress(), 2);
}

} // namespace
