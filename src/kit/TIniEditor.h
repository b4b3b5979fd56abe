#pragma once
// The one reader and writer of INI-style files (settings, projects, control files, samples, macros).
// No caching: every call reads or rewrites the file, so a write is seen by the next read of any
// instance bound to the same file. File order, comments and unknown lines are kept; section and key
// names match without regard to case; writes are atomic (kit/AtomicFile).
// A missing file reads as empty and is created by the first write. A file that is there but could
// not be read (no permission, a folder, too large, an I/O error) reads as defaults too, but marks
// the instance: from then on it refuses every write to that file, which would replace what the
// file holds by defaults. The mark goes when the instance is bound to another file.
#include <QString>
#include <QStringList>
#include <utility>

struct Result;
namespace kit {
class IniText;
}

enum class TFileLocation { ApplicationPath, WindowsPath, PathInFileName };

class TIniEditor {
public:
    static constexpr int MaxNameLength = 255;

    TIniEditor() = default;
    explicit TIniEditor(const QString& fileName, TFileLocation location = TFileLocation::ApplicationPath);

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName);
    TFileLocation FileLocation() const { return m_location; }
    void SetFileLocation(TFileLocation location);

    // The file actually used for the current FileName and FileLocation.
    QString FullPath() const;

    QString ReadStr(const QString& section, const QString& key, const QString& def) const;
    bool WriteStr(const QString& section, const QString& key, const QString& value);
    int ReadInt(const QString& section, const QString& key, int def) const;
    bool WriteInt(const QString& section, const QString& key, int value);
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    bool WriteBool(const QString& section, const QString& key, bool value);
    QChar ReadChar(const QString& section, const QString& key, QChar def) const;
    bool WriteChar(const QString& section, const QString& key, QChar value);
    double ReadReal(const QString& section, const QString& key, double def) const;
    bool WriteReal(const QString& section, const QString& key, double value);

    QStringList ReadSection(const QString& section) const;
    QStringList ReadAllSections() const;
    QStringList LoadSection(const QString& section) const;
    QStringList ReadValues(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    bool EraseSection(const QString& section);
    bool EraseEntry(const QString& section, const QString& key);
    bool InitSection(const QString& section) { return EraseSection(section); }
    bool InitEntry(const QString& section, const QString& key) { return WriteStr(section, key, QString()); }

    // Reads the file now: a failure (naming the file and the reason) when it is there but cannot
    // be read; success when it was read or is missing.
    Result CheckReadable() const;
    // Why the bound file could not be read; empty while every read succeeded.
    QString ReadError() const { return m_readError; }

    // Message of the last write that failed (empty after a successful one).
    QString LastError() const { return m_lastError; }
    // Message of the first write that failed since the last call (empty when none did), so that a
    // batch of writes can be checked once at its end.
    QString TakeFirstWriteError() { return std::exchange(m_firstWriteError, QString()); }

private:
    bool isUnbound() const { return m_fileName.isEmpty(); }
    // The file's lines; false (and the instance marked) when it could not be read.
    bool load(const QString& path, kit::IniText* ini) const;
    kit::IniText current() const;
    // Loads for a write; false, with the refusal noted, when the file must not be written.
    bool loadForWrite(const QString& path, kit::IniText* ini);

    QString m_fileName;
    TFileLocation m_location = TFileLocation::ApplicationPath;
    QString m_lastError;
    QString m_firstWriteError;
    mutable QString m_readError;
    // Records the outcome of a write; returns r.ok.
    bool noteWrite(const Result& r);
};
