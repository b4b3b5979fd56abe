/*
 * Decides which file names a page search accepts, and keeps the three file-type boxes consistent
 * when one of them is toggled.
 */
#include "search/FileTypeFilter.h"

#include <QFileInfo>

namespace search {

bool FileTypeFilter::Passes(const QString& fileName) const
{
    if (all)
        return true;
    // The suffix is compared in upper case, so "u.Pas" passes the pas box.
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    return (pas && ext == QLatin1String("PAS")) || (inc && ext == QLatin1String("INC"));
}

FileTypeFilter FileTypeFilter::Toggled(Box box, bool checked) const
{
    FileTypeFilter f = *this;
    switch (box) {
    case Box::Pas:
    case Box::Inc: {
        bool& mine = box == Box::Pas ? f.pas : f.inc;
        const bool other = box == Box::Pas ? f.inc : f.pas;
        mine = checked;
        // Checking pas or inc clears "*.*"; unchecking one of them while the other is off turns
        // "*.*" on.
        if (checked)
            f.all = false;
        else if (!other)
            f.all = true;
        break;
    }
    case Box::All:
        f.all = checked;
        if (checked)
            f.pas = f.inc = false;
        break;
    }
    return f;
}

} // namespace search
