#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// A growable array of plain values. A sheet's cells arrive one by one with
// no count in advance; std::vector would copy the whole block into fresh
// memory at each doubling, and for half a million cells the page faults of
// those copies cost more than reading them. A large block is mapped pages of
// its own and grows by remapping them (on Linux; elsewhere by realloc), so
// nothing is copied or touched twice, whatever the C library does with the
// blocks it hands out.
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
    ~PodArray() { release(); }

    void swap(PodArray &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_mapped, other.m_mapped);
    }

    void reserve(size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        if (capacity > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
#if defined(__linux__)
        if (capacity * sizeof(T) >= kMappedBytes) {
            remap(capacity);
            return;
        }
#endif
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
    static constexpr size_t kMappedBytes = size_t(1) << 20;

#if defined(__linux__)
    void remap(size_t capacity)
    {
        const size_t bytes = capacity * sizeof(T);
        void *grown = m_mapped ? mremap(m_data, m_capacity * sizeof(T), bytes, MREMAP_MAYMOVE)
                               : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (grown == MAP_FAILED)
            throw std::bad_alloc();
        if (!m_mapped) {
            if (m_size)
                std::memcpy(grown, static_cast<const void *>(m_data), m_size * sizeof(T));
            std::free(m_data);
        }
        m_data = static_cast<T *>(grown);
        m_capacity = capacity;
        m_mapped = true;
    }
#endif
    void release()
    {
#if defined(__linux__)
        if (m_mapped) {
            munmap(m_data, m_capacity * sizeof(T));
            return;
        }
#endif
        std::free(m_data);
    }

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
    bool m_mapped = false; // pages of its own, not the C library's
};
