// The control file: every entry read, expanded against the program folder and copied into a
// project file.
#include "FuzzSupport.h"
#include "build/ControlFile.h"
#include "kit/TIniEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeScratch(build::ControlFileName(QString()), bytes);
    TIniEditor project(fuzz::writeScratch(QStringLiteral("fuzz.ppro"), QByteArray("[MainParams]\n")),
                       TFileLocation::PathInFileName);
    const build::ControlData d = build::ReadControlFile(fuzz::scratchDir(), (size & 1) ? &project : nullptr);
    for (const build::ToolRec& t : d.tools)
        build::StripProgramDirMarker(t.Command);
    return 0;
}
