/*
 * Manages one malloc'd block of UTF-16 characters along with its size and capacity. Every change
 * of capacity goes through reallocate, which uses realloc so the block can stay where it lies. A
 * copy allocates only when the target lacks room. A move takes over the pointer and leaves the
 * source empty with no block.
 */
#include "model/TextBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

TextBuffer::TextBuffer(const TextBuffer& other)
{
    // reserve allocates exactly the source's size, so a fresh copy carries no spare room; an empty
    // source allocates nothing and leaves m_data null, which is why memcpy is skipped for size 0.
    reserve(other.m_size);
    if (other.m_size != 0)
        std::memcpy(m_data, other.m_data, other.m_size * sizeof(char16_t));
    m_size = other.m_size;
}

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

TextBuffer& TextBuffer::operator=(const TextBuffer& other)
{
    if (this == &other)
        return *this;
    // The room held is reused when the text fits: a sheet copied into one of
    // its size again and again allocates nothing.
    if (other.m_size > m_capacity) {
        TextBuffer copy(other);
        return *this = std::move(copy);
    }
    if (other.m_size != 0)
        std::memcpy(m_data, other.m_data, other.m_size * sizeof(char16_t));
    m_size = other.m_size;
    return *this;
}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept
{
    if (this != &other) {
        std::free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

TextBuffer::~TextBuffer()
{
    std::free(m_data);
}

char16_t* TextBuffer::extend(std::size_t count)
{
    // Growth at least doubles the capacity: with capacity 8 and size 6, extend(5) reallocates to
    // max(11, 16) = 16, so repeated small appends seldom reallocate.
    if (count > m_capacity - m_size)
        reallocate(std::max(m_size + count, 2 * m_capacity));
    char16_t* at = m_data + m_size;
    m_size += count;
    return at;
}

void TextBuffer::reserve(std::size_t count)
{
    if (count > m_capacity)
        reallocate(count);
}

void TextBuffer::shrinkToFit()
{
    if (m_capacity > m_size)
        reallocate(m_size);
}

void TextBuffer::reallocate(std::size_t capacity)
{
    // A capacity of 0 frees the block instead of calling realloc with size 0, whose result is
    // implementation-defined.
    if (capacity == 0) {
        std::free(m_data);
        m_data = nullptr;
        m_capacity = 0;
        return;
    }
    // The byte count, capacity × 2, must fit in size_t.
    if (capacity > static_cast<std::size_t>(-1) / sizeof(char16_t))
        throw std::bad_alloc();
    // Characters are trivially copyable: realloc may grow or shrink the
    // block where it lies.
    void* grown = std::realloc(m_data, capacity * sizeof(char16_t));
    if (!grown)
        throw std::bad_alloc();
    m_data = static_cast<char16_t*>(grown);
    m_capacity = capacity;
}
