#pragma once
// Rules of the editor pages that need no widget: unnamed-file numbers, tab captions, shortened
// paths for messages and captions, Pascal files, and hard-tab replacement.
#include <QString>
#include <QStringList>
#include <bitset>

namespace shell {

// Numbers 1..255 of unnamed files ("NONAME" + n). A new file takes the lowest free number;
// when all are taken it gets NONAME1 again without marking it.
class UnnamedFiles {
public:
    QString take(int* number = nullptr);
    void release(int number);
    void releaseName(const QString& fileName);
    bool inUse(int number) const { return number >= 1 && number <= 255 && m_used.test(size_t(number)); }

private:
    std::bitset<256> m_used;
};

// "NONAME" + digits as a file name (without folder): the number, else 0.
int unnamedNumber(const QString& fileName);
// A file the save commands treat as unnamed: its name begins with "NONAME".
bool isUnnamedFile(const QString& fileName);

// ".PAS", ".PPAS" or ".INC", whatever the case.
bool isPascalFile(const QString& fileName);

// The upper-cased extension with its dot ("" when none).
QString upperExtension(const QString& fileName);

// A display form of `path` of at most `maxLen` characters where possible: folders from the
// left are replaced by "...", then the folder part and the drive are dropped.
QString ShortenPath(const QString& path, int maxLen);

// Tab caption: the file name without folder; a ".PAS" extension is dropped.
QString tabCaption(const QString& fileName);
// Caption after saving under another name: the name when the file lies in `projectDir`,
// otherwise the path shortened to 40 characters; ".PAS" dropped either way.
QString tabCaptionAfterSaveAs(const QString& fileName, const QString& projectDir);

// Replaces every tab of `line` (tab width `width`): a tab at 1-based position p becomes
// width - (p mod width) + 1 spaces, or `width` spaces when p is a multiple of the width.
QString replaceHardTabs(const QString& line, int width);

} // namespace shell
