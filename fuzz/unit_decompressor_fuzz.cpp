// The unit decompressor: any file inflated into the buffer, with and without a password in the
// identification bytes, and its information lines read.
#include "FuzzSupport.h"
#include "info/UnitInfo.h"
#include "kit/TFileCompressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    TFileCompressor c;
    c.WindowOnError = false;
    c.unComptoBuff = true;
    // A password whose bytes are the input's first two, so some inputs carry the right ones.
    const bool password = size >= 2 && (data[size - 1] & 1);
    c.setEnablePassWord(password);
    if (password)
        c.setPassWord(quint16(data[0] | (data[1] << 8)));
    c.FileSource = fuzz::writeScratch(QStringLiteral("Unit.PCU"), bytes);
    const int result = c.Uncompress();
    const QByteArrayView out = c.GetBuffer();
    fuzz::check(out.size() <= TFileCompressor::OutputLimit);
    if (result == TFileCompressor::ucOk && !out.isEmpty())
        info::informationLines(QString::fromLatin1(out));
    c.setEnablePassWord(false);
    return 0;
}
