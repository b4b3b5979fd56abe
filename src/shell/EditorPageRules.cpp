/*
 * Hands out NONAME numbers from a 255-entry bitset and derives display text from file names:
 * captions, shortened paths and expanded tabs. The name helpers split the file name off at the
 * last slash or backslash, so either separator style works. UnnamedFiles is the only stateful
 * part, and a number it hands out stays marked until it is released by number or by name.
 */
#include "shell/EditorPageRules.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

QString UnnamedFiles::take(int* number)
{
    // n starts at 1, so when all 255 numbers are marked the loop finds none and NONAME1 is
    // returned without being marked.
    int n = 1;
    for (int i = 1; i <= 255; ++i) {
        if (!m_used.test(size_t(i))) {
            m_used.set(size_t(i));
            n = i;
            break;
        }
    }
    if (number)
        *number = n;
    return QStringLiteral("NONAME%1").arg(n);
}

void UnnamedFiles::release(int number)
{
    // 0, which unnamedNumber gives for other names, is ignored here, as are numbers outside
    // 1..255.
    if (number >= 1 && number <= 255)
        m_used.reset(size_t(number));
}

namespace {

QString fileNamePart(const QString& path)
{
    // With no separator both searches give -1, and mid(0) returns the whole string.
    const qsizetype sep = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(sep + 1);
}

} // namespace

int unnamedNumber(const QString& fileName)
{
    const QString name = fileNamePart(fileName);
    if (!name.startsWith(QLatin1String("NONAME"), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    // All text after the six letters must parse as an integer: "NONAME12" gives 12, and "NONAMEx"
    // gives 0.
    const int n = name.mid(6).toInt(&ok);
    return ok ? n : 0;
}

void UnnamedFiles::releaseName(const QString& fileName) { release(unnamedNumber(fileName)); }

bool isUnnamedFile(const QString& fileName)
{
    return fileNamePart(fileName).startsWith(QLatin1String("NONAME"), Qt::CaseInsensitive);
}

QString upperExtension(const QString& fileName)
{
    const QString name = fileNamePart(fileName);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

bool isPascalFile(const QString& fileName)
{
    const QString ext = upperExtension(fileName);
    return ext == ".PAS" || ext == ".PPAS" || ext == ".INC";
}

namespace {

QString dropPasExtension(const QString& s)
{
    return s.endsWith(QLatin1String(".pas"), Qt::CaseInsensitive) ? s.left(s.size() - 4) : s;
}

bool isSep(QChar c) { return c == '/' || c == '\\'; }

// Replaces the first folder name of `dir` by "..." (a leading "..." goes with it), or empties
// `dir` when it holds a single name.
QString cutFirstDirectory(const QString& dir)
{
    QString rest = dir;
    QString root;
    if (!rest.isEmpty() && isSep(rest[0])) {
        root = rest.left(1);
        rest.remove(0, 1);
    }
    // A "..." left by an earlier cut is removed along with its separator, so repeated cuts keep
    // one ellipsis.
    if (rest.startsWith(QLatin1String("...")) && rest.size() > 3 && isSep(rest[3]))
        rest.remove(0, 4);
    qsizetype firstSep = -1;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (isSep(rest[i])) {
            firstSep = i;
            break;
        }
    }
    // A single name is "name/" (its separator is the last character).
    if (firstSep < 0 || firstSep == rest.size() - 1)
        return QString();
    return root + "..." + rest.mid(firstSep);
}

} // namespace

QString ShortenPath(const QString& path, int maxLen)
{
    QString drive;
    QString rest = path;
    // A ':' as the second character marks a drive prefix such as "C:", which is dropped separately
    // from the folders.
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = rest.left(2);
        rest.remove(0, 2);
    }
    qsizetype lastSep = -1;
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        if (isSep(rest[i])) {
            lastSep = i;
            break;
        }
    }
    QString dir = rest.left(lastSep + 1);
    const QString name = rest.mid(lastSep + 1);
    // The whole file name is kept: only folders and the drive are ever shortened.
    const qsizetype lastDot = name.lastIndexOf('.');
    const QString base = lastDot < 0 ? name : name.left(lastDot);
    const QString ext = lastDot < 0 ? QString() : name.mid(lastDot);

    auto length = [&] { return drive.size() + dir.size() + base.size() + ext.size(); };
    // Ends when the text fits or only the file name is left, so a long name on its own may still
    // exceed maxLen.
    while (length() > maxLen && (!drive.isEmpty() || !dir.isEmpty())) {
        // The folders are already reduced to one "..." between separators, so the drive goes as
        // well: "C:\...\" becomes "...\".
        if (dir.size() == 5 && isSep(dir[0]) && dir.mid(1, 3) == QLatin1String("...") && isSep(dir[4])) {
            drive.clear();
            dir = QStringLiteral("...") + dir[4];
        } else if (!dir.isEmpty()) {
            dir = cutFirstDirectory(dir);
        } else {
            drive.clear();
        }
    }
    return drive + dir + base + ext;
}

QString tabCaption(const QString& fileName) { return dropPasExtension(fileNamePart(fileName)); }

QString tabCaptionAfterSaveAs(const QString& fileName, const QString& projectDir)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    // Both folders are compared cleaned and case-insensitively, so a trailing separator or a
    // difference in case still matches the project folder.
    if (!projectDir.isEmpty()
        && QDir::cleanPath(folder).compare(QDir::cleanPath(QFileInfo(projectDir).absoluteFilePath()),
                                           Qt::CaseInsensitive) == 0)
        return tabCaption(fileName);
    return dropPasExtension(ShortenPath(fileName, 40));
}

QString replaceHardTabs(const QString& line, int width)
{
    // Widths below 1 become 1, so the modulo below never divides by zero.
    if (width < 1)
        width = 1;
    QString out = line;
    qsizetype i = out.indexOf('\t');
    while (i >= 0) {
        const int p = int(i) + 1;
        // With width 8, a tab at p = 3 becomes 8 - 3 + 1 = 6 spaces, and a tab at p = 8 becomes 8
        // spaces.
        const int k = (p % width != 0) ? width - (p % width) + 1 : width;
        out.replace(i, 1, QString(k, ' '));
        // The search resumes after the inserted spaces, and positions are taken in the expanded
        // text, so each tab sees the columns added before it.
        i = out.indexOf('\t', i + k);
    }
    return out;
}

} // namespace shell
