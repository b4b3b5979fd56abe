#pragma once
// The control file read once and kept: read again only when the file changed on disk or the
// compiler's help file came or went (the help entries depend on it). Readers that copy the
// control file's paths into a project file still call ReadControlFile themselves.
#include "build/ControlFile.h"
#include "editor/FileState.h"

#include <optional>

namespace build {

class ControlFileCache {
public:
    // The control file of `programDir`, read again when another folder is asked for.
    const ControlData& data(const QString& programDir);

private:
    QString m_programDir;
    editor::FileStamp m_stamp;
    std::optional<ControlData> m_data;
};

} // namespace build
