// The compiler's error file: each line cut with the default or with custom delimiters, then the
// whole file and its unused-declaration report read into a slot's error list.
#include "FuzzSupport.h"
#include "build/ErrorList.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// A fuzz target that takes delimiter choices, host and report switches from the front of the
// input, and uses the rest as error-file text. Each line is parsed and classified, then the same
// bytes are read as both the error file and the unused-declaration report through CheckForErrors,
// GetNextError, ErrorMarkCleared and CheckForUnused. NullHost's markEntry and goToEntry abort when
// an entry number falls outside 0 to MaxErrorEntries - 1, so libFuzzer keeps that input.
class NullHost : public build::QuietErrorListHost {
public:
    NullHost() : QuietErrorListHost(QStringLiteral("/nowhere/Main.pas")) {}
    bool hasEditor() const override { return m_hasEditor; }
    void markEntry(int number, int, int, bool, bool) override
    {
        fuzz::check(number >= 0 && number < build::MaxErrorEntries);
    }
    void goToEntry(int number, const QString&) override
    {
        fuzz::check(number >= 0 && number < build::MaxErrorEntries);
    }

    bool m_hasEditor = true;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    build::ErrorDelimiters delims;
    // When this byte says so, each delimiter takes up to 4 bytes of input; otherwise
    // ErrorDelimiters keeps its defaults.
    if (fdp.ConsumeBool()) {
        delims.TLeftDelim = QString::fromUtf8(fdp.ConsumeRandomLengthString(4));
        delims.TRightDelim = QString::fromUtf8(fdp.ConsumeRandomLengthString(4));
        delims.NLeftDelim = QString::fromUtf8(fdp.ConsumeRandomLengthString(4));
        delims.NRightDelim = QString::fromUtf8(fdp.ConsumeRandomLengthString(4));
    }
    NullHost host;
    host.m_hasEditor = fdp.ConsumeBool();
    build::ErrorListState state;
    build::ReportSwitches switches;
    switches.UnusedVars = fdp.ConsumeBool();
    switches.UnusedProcs = fdp.ConsumeBool();
    switches.Warnings = fdp.ConsumeBool();
    // Whatever follows the flag bytes is both the per-line input and the file contents.
    const std::string rest = fdp.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    for (const QString& line : fuzz::textOf(bytes).split(u'\n')) {
        if (const auto parsed = build::ParseErrorLine(line, delims)) {
            build::ClassifyMessage(parsed->message);
            if (build::IsPcuFile(parsed->fileName))
                build::PcuRowText(*parsed);
        }
    }

    build::ErrorCheckContext ctx;
    ctx.state = &state;
    ctx.host = &host;
    ctx.delimiters = delims;
    ctx.switches = switches;
    ctx.errorFileName = fuzz::writeScratch(QStringLiteral("Main.err"), bytes);
    // The same bytes are also written as the unused-declaration report, so CheckForUnused reads
    // them too.
    fuzz::writeScratch(build::UnusedReportName(QStringLiteral("Main.err")), bytes);
    ctx.baseDir = fuzz::scratchDir();
    build::CheckForErrors(ctx, QStringLiteral("Main"), true);
    // Visits each entry from 0 to lastEntry; a negative lastEntry visits none.
    for (int i = 0; i <= state.lastEntry; ++i)
        build::GetNextError(ctx, i);
    build::ErrorMarkCleared(state, host.currentEditorFile());
    build::CheckForUnused(ctx, true);
    return 0;
}
