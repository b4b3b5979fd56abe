#pragma once
// The file types of a search across pages: "*.pas", "*.inc" and "*.*", with the way the three
// check boxes follow each other.
#include <QString>

namespace search {

struct FileTypeFilter {
    bool pas = true;
    bool inc = false;
    bool all = false;

    bool Passes(const QString& fileName) const;

    enum class Box { Pas, Inc, All };
    // The choices after the user set box `box` to `checked`.
    FileTypeFilter Toggled(Box box, bool checked) const;

    bool operator==(const FileTypeFilter&) const = default;
};

} // namespace search
