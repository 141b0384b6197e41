#pragma once

#include <cstddef>

// Characters in one block of memory that grows, and gives back what it does
// not use, in place where the allocator can: room reserved and never written
// costs no page of memory, and growing a large block moves nothing.
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer& other);
    TextBuffer(TextBuffer&& other) noexcept;
    TextBuffer& operator=(const TextBuffer& other);
    TextBuffer& operator=(TextBuffer&& other) noexcept;
    ~TextBuffer();

    const char16_t* data() const { return m_data; }
    char16_t* data() { return m_data; }
    std::size_t size() const { return m_size; }

    // Room for `count` more characters at the end, not yet written.
    char16_t* extend(std::size_t count);
    // Room for `count` characters in all, so that growing to it moves nothing.
    void reserve(std::size_t count);
    // Gives back the room beyond the characters held.
    void shrinkToFit();
    void clear() { m_size = 0; }

private:
    void reallocate(std::size_t capacity);

    char16_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
