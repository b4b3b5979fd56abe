#pragma once
// The source files of one compilation, numbered in the order they were first read.
#include <QString>
#include <QStringList>
#include <deque>

namespace pc {

enum class FileKind { Program = 0, Unit = 1, Include = 2 };

struct SourceFile {
    QString path;       // absolute
    QString text;
    FileKind kind = FileKind::Program;
    int unitIndex = 0;  // 0 = the program, 1.. = units in order of compilation
};

// Files are only ever added, and a lexer keeps reading one file's text while the units it names
// are loaded: a deque keeps every file where it is when more are added.
class SourceSet {
public:
    // Reads the file (UTF-8 when valid, else Latin-1); -1 when it cannot be read.
    int load(const QString& path, FileKind kind, int unitIndex);
    // Adds text that did not come from a file of its own (a unit taken from its compiled form).
    int addText(const QString& path, const QString& text, FileKind kind, int unitIndex);
    int find(const QString& path) const;
    const SourceFile& at(int index) const { return m_files[size_t(index)]; }
    int count() const { return int(m_files.size()); }
    QString lineText(int file, int line) const;

private:
    std::deque<SourceFile> m_files;
};

} // namespace pc
