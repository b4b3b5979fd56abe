// Compiled units: gzip members whose identification bytes carry the password of the control file.
// They inflate with zlib once the standard bytes are put back, and the compiler reads them in
// place of a unit's source.
#include "toolchain_support.h"

#include "kit/TIniEditor.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace toolchain_test;

namespace {

// Fixture project copied into each test's own scratch folder.
const QString kGolden = QStringLiteral(QUARN_FIXTURES "/toolchain/golden");

// Reads the PassWord key of the PCU section from the installed control file. A missing key gives
// -1, which the cast turns into 0xFFFF.
quint16 installedPassword()
{
    const TIniEditor ctrl(QStringLiteral(QUARN_DATA_DIR "/Pelmor.Ctrl"), TFileLocation::PathInFileName);
    return quint16(ctrl.ReadInt(QStringLiteral("PCU"), QStringLiteral("PassWord"), -1));
}

// Takes member by value, so the caller keeps its password bytes. The first two bytes are set back
// to the gzip magic 1F 8B before inflating.
QByteArray gunzip(QByteArray member, int* rc)
{
    member[0] = char(0x1F);
    member[1] = char(0x8B);
    z_stream zs{};
    // A window of 15 plus 16 tells zlib to expect a gzip header and trailer instead of a zlib one.
    inflateInit2(&zs, 15 + 16);
    zs.next_in = reinterpret_cast<Bytef*>(member.data());
    zs.avail_in = uInt(member.size());
    QByteArray out;
    char buf[4096];
    // Inflates in 4096-byte pieces for as long as inflate returns Z_OK. rc ends as Z_STREAM_END
    // for a whole, intact member and as another code when inflating fails.
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        *rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buf, int(sizeof buf - zs.avail_out));
    } while (*rc == Z_OK);
    inflateEnd(&zs);
    return out;
}

QString buildGolden(QTemporaryDir& dir)
{
    copyTree(kGolden, dir.path());
    const ToolRun run = runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Golden.ppro")), QStringLiteral("-M")}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.output);
    // The -M build is expected to leave Pump.PCU beside the project. A failed build is reported,
    // but the path is still returned.
    return dir.filePath(QStringLiteral("Pump.PCU"));
}

TEST(CompiledUnit, CarriesThePasswordAndInflatesWithZlib)
{
    QTemporaryDir dir;
    const QByteArray packed = readBytes(buildGolden(dir));
    ASSERT_GT(packed.size(), 18);
    const quint16 password = installedPassword();
    // The password's low byte comes first and its high byte second, in place of the magic bytes.
    // Byte 2 keeps the compression method.
    EXPECT_EQ(quint8(packed[0]), password & 0xFF);
    EXPECT_EQ(quint8(packed[1]), password >> 8);
    EXPECT_EQ(quint8(packed[2]), 8); // deflate

    int rc = 0;
    const QByteArray text = gunzip(packed, &rc);
    EXPECT_EQ(rc, Z_STREAM_END); // CRC-32 and length checked by zlib
    EXPECT_TRUE(text.contains("|||Unit Pump\n"));
    EXPECT_TRUE(text.contains("procedure PumpOn(rate: Integer);"));

    // A flipped data byte fails the checksum.
    QByteArray damaged = packed;
    // Twelve bytes from the end lies ahead of the 8-byte trailer of CRC-32 and length, so the flip
    // changes compressed data.
    damaged[damaged.size() - 12] = char(damaged[damaged.size() - 12] ^ 0x40);
    gunzip(damaged, &rc);
    EXPECT_NE(rc, Z_STREAM_END);
}

TEST(CompiledUnit, StandsInForTheUnitSource)
{
    QTemporaryDir dir;
    buildGolden(dir);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Pump.pas"))));
    TIniEditor project(dir.filePath(QStringLiteral("Golden.ppro")), TFileLocation::PathInFileName);
    // With the source deleted, the project's Units entry now points at the compiled file.
    project.WriteStr(QStringLiteral("Units"), QStringLiteral("Pump"), QStringLiteral("Pump.PCU"));

    const ToolRun run = runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Golden.ppro"))}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);
    const QByteArray symbols = readBytes(dir.filePath(QStringLiteral("Golden.u")));
    // The symbol file names the unit by its compiled file and still lists PumpOn.
    EXPECT_TRUE(symbols.contains("FILE Pump.PCU UNIT\r\n"));
    EXPECT_TRUE(symbols.contains("X_PROC PumpOn;"));

    // A unit packed under another password is refused.
    QByteArray foreign = readBytes(dir.filePath(QStringLiteral("Pump.PCU")));
    // Putting the standard gzip bytes in place of the password bytes leaves a member that no
    // longer carries the installed password.
    foreign[0] = char(0x1F);
    foreign[1] = char(0x8B);
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Pump.PCU")), foreign));
    // The refusal must show as exit code 1, with the Invalid compiled unit message in Golden.err.
    const ToolRun refused = runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Golden.ppro")), QStringLiteral("-R")}, dir.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(readBytes(dir.filePath(QStringLiteral("Golden.err"))).contains("Invalid compiled unit"));
}

} // namespace
