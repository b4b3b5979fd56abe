// The build ledger (CSV, one row per build): any line, any file. A row that is read must be
// written back to a line that reads as the same row, and appending keeps earlier bytes.
#include "FuzzSupport.h"
#include "info/BuildLedger.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    for (const QString& line : fuzz::textOf(bytes).split(u'\n')) {
        const std::optional<info::LedgerRow> row = info::parseLedgerLine(line);
        if (!row)
            continue;
        const QByteArray written = info::ledgerLine(*row);
        const std::optional<info::LedgerRow> again = info::parseLedgerLine(QString::fromUtf8(written).trimmed());
        if (!again || info::ledgerLine(*again) != written)
            std::abort();
    }

    const QString path = fuzz::writeScratch(QStringLiteral("Main.ledger"), bytes);
    const auto ledger = info::readLedger(path);
    if (ledger && !ledger->rows.isEmpty()) {
        if (!info::appendToLedger(path, ledger->rows.last()))
            return 0;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || !f.readAll().startsWith(bytes))
            std::abort();
    }
    return 0;
}
