/*
 * Reads source files (or takes text that has no file of its own) into the set and returns the
 * index each one gets. It can find a file by path regardless of case and can pull one numbered
 * line out of a file's text.
 */
#include "Sources.h"

#include "TextBytes.h"

#include <QFile>

namespace pc {

int SourceSet::load(const QString& path, FileKind kind, int unitIndex)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return addText(path, tools::decodeText(f.readAll()).text, kind, unitIndex);
}

int SourceSet::addText(const QString& path, const QString& text, FileKind kind, int unitIndex)
{
    SourceFile sf;
    sf.path = path;
    sf.text = text;
    sf.kind = kind;
    sf.unitIndex = unitIndex;
    m_files.push_back(std::move(sf));
    return count() - 1;
}

int SourceSet::find(const QString& path) const
{
    for (int i = 0; i < count(); ++i)
        if (m_files[size_t(i)].path.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString SourceSet::lineText(int file, int line) const
{
    if (file < 0 || file >= count())
        return {};
    const QString& t = m_files[size_t(file)].text;
    int start = 0;
    for (int l = 1; l < line; ++l) {
        start = t.indexOf('\n', start);
        if (start < 0)
            return {};
        ++start;
    }
    int end = t.indexOf('\n', start);
    if (end < 0)
        end = t.size();
    QString s = t.mid(start, end - start);
    // Drops the carriage return of CRLF text so only the visible line is returned.
    if (s.endsWith('\r'))
        s.chop(1);
    return s;
}

} // namespace pc
