#pragma once
// Texts of the names one reading of a symbol file keeps. A large symbol file holds hundreds of
// thousands of short names; instead of one allocation per name they are converted into shared
// blocks, and each name is an ordinary QString that holds a reference to its block. A block is
// freed when the last name in it goes; a name that is changed gets a buffer of its own first
// (Qt's copy on write), and every name ends with a terminating zero like any QString.
#include <QByteArrayView>
#include <QString>

class NameTextPool {
public:
    NameTextPool() = default;
    NameTextPool(const NameTextPool&) = delete;
    NameTextPool& operator=(const NameTextPool&) = delete;

    // Latin-1 bytes as text; the same as QString::fromLatin1.
    QString text(QByteArrayView latin1);

private:
    static constexpr qsizetype kBlockUnits = 8192;
    // Longer texts get a buffer of their own, so that a block stays small.
    static constexpr qsizetype kLongest = 256;

    QString::DataPointer m_block; // the block being filled, held by the pool itself
    qsizetype m_used = 0;
};
