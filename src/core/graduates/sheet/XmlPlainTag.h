#pragma once

#include <cstddef>
#include <cstdint>
#include "core/graduates/sheet/XmlSax.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// What the handlers' shortcuts (XmlHandler::takeElements) read markup with:
// a start tag of the plain form, end tags and names compared in line.

// Whether the n bytes at a and b are alike. For names, a few dozen bytes at
// most: compared a word at a time in line, not by a library call.
inline bool xmlSameBytes(const char *a, const char *b, size_t n)
{
    const auto word = [](const char *p) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const auto half = [](const char *p) {
        uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (word(a + i) != word(b + i))
                return false;
        return word(a + n - 8) == word(b + n - 8);
    }
    if (n >= 4)
        return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The end of a value quoted by quote, or the first '<', '&' or control
// character before it: a value that needs decoding (a carriage return), or
// that the parser's events see cut short (a NUL ends their C string), or no
// value at all.
inline char *xmlPlainValueStop(char *p, char *end, char quote)
{
#if defined(__SSE2__)
    const __m128i q = _mm_set1_epi8(quote);
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i control = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, control), v);
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, q), _mm_cmpeq_epi8(v, lt)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, amp), low));
        if (const int bits = _mm_movemask_epi8(hit))
            return p + __builtin_ctz(unsigned(bits));
        p += 16;
    }
#endif
    while (p < end && *p != quote && *p != '<' && *p != '&' && static_cast<unsigned char>(*p) >= 0x20)
        ++p;
    return p;
}

// A start tag read in one go by a handler's shortcut (see XmlHandler::takeElements).
// Only the plain form is read: attributes written name="value" or name='value'
// and no namespace declaration; anything else is left to the parser, so that
// what a shortcut takes the parser would have read alike.
struct XmlPlainTag
{
    static constexpr int kMaxAttributes = 16;
    struct Attribute
    {
        char *name;
        char *nameEnd;
        char *value;    // as written
        char *valueEnd; // at the closing quote
        bool escaped;   // holds '&' or a control character (a carriage return): decoded when read

        bool hasName(std::string_view qualified) const
        {
            return size_t(nameEnd - name) == qualified.size() && xmlSameBytes(name, qualified.data(), qualified.size());
        }
    };
    char *name;
    char *nameEnd;
    Attribute attributes[kMaxAttributes];
    int attributeCount;
    bool selfClosing;
    char *end; // just past the '>'

    bool hasName(std::string_view qualified) const
    {
        return size_t(nameEnd - name) == qualified.size() && xmlSameBytes(name, qualified.data(), qualified.size());
    }
    // Reads the start tag at p (a '<'); false when it is not all in [p, end) or not plain.
    bool read(char *p, char *end);
    // Reads the start tag at p when it is one of an element of that name;
    // most are written bare ("<text:p>", "<v>"), which is told at a glance.
    bool readNamed(char *p, char *end, std::string_view qualified)
    {
        const size_t n = qualified.size();
        if (size_t(end - p) > n + 1 && p[n + 1] == '>' && xmlSameBytes(p + 1, qualified.data(), n)) {
            name = p + 1;
            nameEnd = p + 1 + n;
            attributeCount = 0;
            selfClosing = false;
            this->end = p + n + 2;
            return true;
        }
        return read(p, end) && hasName(qualified);
    }
    // The value decoded in place and NUL-terminated, as the parser hands it on.
    // It changes the bytes: only for an element the shortcut takes, once per value.
    static const char *decodedValue(const Attribute &attribute);
};

// Where "</qualified>" ends when [p, end) starts with it, else nullptr.
inline char *xmlEndTagAt(char *p, char *end, std::string_view qualified)
{
    const size_t n = qualified.size();
    if (size_t(end - p) < n + 3 || p[0] != '<' || p[1] != '/' || p[n + 2] != '>'
        || !xmlSameBytes(p + 2, qualified.data(), n))
        return nullptr;
    return p + n + 3;
}

// An element longer than this is left to the parser, which caps markup by
// itself; it also bounds what a shortcut searches again when an element is
// cut off at the end of the input so far.
inline constexpr std::ptrdiff_t kMaxTakenElementBytes = 64 * 1024;

// Takes elements one after another from begin while take(p, limit) takes one
// (returns where it ends; nullptr when it does not) and go() holds; how many
// bytes were taken.
template<class Take, class Go>
size_t xmlTakeEach(char *begin, char *end, Take take, Go go)
{
    char *p = begin;
    while (p < end && *p == '<' && go()) {
        char *next = take(p, std::min(end, p + kMaxTakenElementBytes));
        if (!next)
            break;
        p = next;
    }
    return size_t(p - begin);
}

// Keeps a shortcut's qualified names in step with the declarations in scope:
// works them out again (compute() says whether the shortcut can be used)
// whenever the declarations changed. A part that keeps changing them (a
// declaration on every row) soon goes the long way only: working the names
// out again each time would cost more than the shortcut saves.
class XmlShortcutScope
{
public:
    template<class Compute>
    bool usable(const XmlNamespaces &namespaces, Compute compute)
    {
        if (namespaces.generation() != m_generation) {
            m_generation = namespaces.generation();
            m_usable = ++m_changes <= kMostChanges && compute();
        }
        return m_usable;
    }

private:
    static constexpr int kMostChanges = 1000;
    quint64 m_generation = ~quint64(0);
    int m_changes = 0;
    bool m_usable = false;
};
