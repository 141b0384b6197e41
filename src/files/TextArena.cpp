#include "files/TextArena.h"

#include <algorithm>

QString TextArena::latin1(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    const qsizetype length = bytes.size();
    if (m_block.isEmpty() || m_used + length + 1 > m_block.size()) {
        m_block = QString(std::max(BlockLength, length + 1), Qt::Uninitialized);
        m_used = 0;
    }
    // The block's characters are written through its pointer: the texts
    // already cut from it see only their own characters, which stay as they are.
    char16_t* start = m_block.data_ptr().data() + m_used;
    std::transform(bytes.begin(), bytes.end(), start, [](char b) { return char16_t(static_cast<unsigned char>(b)); });
    start[length] = u'\0';
    m_used += length + 1;

    QString::DataPointer shared = m_block.data_ptr();
    shared.ptr = start;
    shared.size = length;
    return QString(std::move(shared));
}
