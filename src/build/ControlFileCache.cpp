/*
 * Serves one parsed control file, reading it again when another folder is asked for, the file's
 * stamp differs, or the named compiler help file appeared or vanished.
 */
#include "build/ControlFileCache.h"

#include "kit/Paths.h"

namespace build {

const ControlData& ControlFileCache::data(const QString& programDir)
{
    const editor::FileStamp stamp = editor::FileStamp::of(ControlFileName(programDir));
    const bool helpChanged = m_data && !m_data->compilerHelpFile.isEmpty()
                             && kit::existsIgnoringCase(m_data->compilerHelpFile) != m_data->compilerHelpExists;
    if (!m_data || programDir != m_programDir || stamp != m_stamp || helpChanged) {
        m_data = ReadControlFile(programDir, nullptr);
        m_programDir = programDir;
        m_stamp = stamp;
    }
    return *m_data;
}

} // namespace build
