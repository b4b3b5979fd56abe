#pragma once
// Decompressor of the compiler's packed files: gzip members (deflate, CRC-32 and length per
// member, several members in a row) whose two identification bytes may be replaced by a 16-bit
// password. The identification bytes are one setting shared by every instance, as the packed
// files of one compiler all carry the same bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

class TFileCompressor {
public:
    enum UncompressResult {
        ucOk = 0,
        ucSourceError = 1,      // missing, cannot be opened or read
        ucDestinationError = 2, // the output file cannot be written
        ucCloseError = 3,       // damaged data, wrong CRC-32 or length
        ucNotCompressed = 4,    // other identification bytes
    };
    enum class TCompressionType { Standard, Filtered, HuffmanOnly };

    static constexpr qsizetype BufferSize = 1048576;
    static constexpr qsizetype OutputLimit = 524288;
    static constexpr quint8 GzipId1 = 0x1F;
    static constexpr quint8 GzipId2 = 0x8B;

    // Decompress into the internal buffer instead of into FileDestination.
    bool unComptoBuff = false;
    // Compression settings: kept for the component's configuration, compression is not built.
    bool CompfromBuff = false;
    int CompressionLevel = 6;
    TCompressionType CompressionType = TCompressionType::Standard;
    bool DeleteSource = false;
    QString FileSource = QStringLiteral("data.dat");
    QString FileDestination = QStringLiteral("data.Comp");
    // With it set, failures are reported through ShowError (the UI shows them as boxes).
    bool WindowOnError = true;
    int ProgressStep = 0;
    std::function<void(const QString& message)> ShowError;

    quint16 PassWord() const { return m_passWord; }
    void setPassWord(quint16 password);
    bool EnablePassWord() const { return m_enablePassWord; }
    // True puts the password's bytes (low byte first) into the shared identification bytes;
    // false puts back 1F 8B.
    void setEnablePassWord(bool on);
    // The identification bytes every instance expects.
    static QByteArray IdentificationBytes();

    // Decompresses FileSource; one of UncompressResult.
    int Uncompress();
    // Bytes produced by the last decompression into the buffer; empty when there are none.
    // The data are followed by a zero byte, so they can be read as a terminated text.
    QByteArrayView GetBuffer() const;

private:
    void fail(const QString& message) const;

    quint16 m_passWord = 0;
    bool m_enablePassWord = false;
    QByteArray m_buffer;
};
