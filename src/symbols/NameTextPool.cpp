/*
 * Copies short Latin-1 names into shared blocks of 8192 UTF-16 units, each name ending in a zero,
 * and returns a QString over its slice of the block.
 */
#include "symbols/NameTextPool.h"

QString NameTextPool::text(QByteArrayView latin1)
{
    const qsizetype n = latin1.size();
    if (n == 0 || n > kLongest)
        return QString::fromLatin1(latin1);
    if (!m_block.d_ptr() || m_used + n + 1 > kBlockUnits) {
        m_block = QString::DataPointer(QTypedArrayData<char16_t>::allocate(kBlockUnits));
        m_used = 0;
    }
    char16_t* const out = m_block.data() + m_used;
    const uchar* in = reinterpret_cast<const uchar*>(latin1.data());
    for (qsizetype i = 0; i < n; ++i)
        out[i] = in[i];
    out[n] = u'\0';
    m_used += n + 1;
    // The extra reference keeps the block alive after the pool switches to a new one.
    m_block.d_ptr()->ref();
    return QString(QString::DataPointer(m_block.d_ptr(), out, n));
}
