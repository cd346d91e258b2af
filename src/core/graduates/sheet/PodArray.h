#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// A growable array of plain values that grows with realloc. A sheet's cells
// arrive one by one with no count in advance; std::vector would copy the
// whole block into fresh memory at each doubling, and for half a million
// cells the page faults of those copies cost more than reading them. The C
// library grows a large block in place or by remapping its pages, so nothing
// is copied or touched twice.
template <typename T>
class PodArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    PodArray() = default;
    PodArray(const PodArray &other) { assign(other.m_data, other.m_size); }
    PodArray(PodArray &&other) noexcept { swap(other); }
    PodArray &operator=(const PodArray &other)
    {
        if (this != &other) {
            m_size = 0;
            assign(other.m_data, other.m_size);
        }
        return *this;
    }
    PodArray &operator=(PodArray &&other) noexcept
    {
        PodArray moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~PodArray() { std::free(m_data); }

    void swap(PodArray &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    void reserve(size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        void *grown = std::realloc(m_data, capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        m_data = static_cast<T *>(grown);
        m_capacity = capacity;
    }
    void push_back(const T &value)
    {
        if (m_size == m_capacity)
            reserve(std::max<size_t>(64, m_capacity * 2));
        m_data[m_size++] = value;
    }
    // Only shrinks: the compacting passes keep a prefix.
    void truncate(size_t size) { m_size = std::min(size, m_size); }
    void clear() { m_size = 0; }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T *begin() { return m_data; }
    T *end() { return m_data + m_size; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_size; }
    T &operator[](size_t i) { return m_data[i]; }
    const T &operator[](size_t i) const { return m_data[i]; }
    T &back() { return m_data[m_size - 1]; }
    const T &back() const { return m_data[m_size - 1]; }

private:
    void assign(const T *data, size_t size)
    {
        reserve(size);
        if (size)
            std::memcpy(static_cast<void *>(m_data), data, size * sizeof(T));
        m_size = size;
    }

    T *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
