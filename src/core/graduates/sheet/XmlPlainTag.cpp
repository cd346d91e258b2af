#include "core/graduates/sheet/XmlPlainTag.h"

#include "core/graduates/sheet/XmlSax.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The scans of a plain tag. Each stops at every byte the parser's reading
// would stop at, and may stop at more (control characters): a plain tag has
// none there, so stopping early only means the tag is left to the parser.

bool endsPlainName(unsigned char c)
{
    return c <= 0x20 || c == '/' || (c >= '<' && c <= '>');
}

// The end of a name: white space or another control character, '/', '<', '=' or '>'.
char *plainNameEnd(char *p, char *end)
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i slash = _mm_set1_epi8('/');
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i two = _mm_set1_epi8(2);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, space), v); // up to ' '
        const __m128i fromLt = _mm_sub_epi8(v, lt);
        const __m128i angle = _mm_cmpeq_epi8(_mm_min_epu8(fromLt, two), fromLt); // '<', '=', '>'
        const int bits = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(low, angle), _mm_cmpeq_epi8(v, slash)));
        if (bits)
            return p + __builtin_ctz(unsigned(bits));
        p += 16;
    }
#endif
    while (p < end && !endsPlainName(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

} // namespace

bool XmlPlainTag::read(char *p, char *end)
{
    // The same reading as the parser's, narrowed: where the parser would
    // accept more (spaces around '=', a long tag still coming in) or refuse
    // the markup, this just says no.
    name = p + 1;
    char *q = plainNameEnd(name, end);
    nameEnd = q;
    if (q >= end || nameEnd == name)
        return false;
    attributeCount = 0;
    for (;;) {
        while (q < end && isSpace(*q))
            ++q;
        if (q >= end)
            return false;
        if (*q == '>') {
            selfClosing = false;
            this->end = q + 1;
            return true;
        }
        if (*q == '/') {
            if (q + 1 >= end || q[1] != '>')
                return false;
            selfClosing = true;
            this->end = q + 2;
            return true;
        }
        if (attributeCount == kMaxAttributes)
            return false;
        Attribute &a = attributes[attributeCount];
        a.name = q;
        // The attributes of a sheet's cells are mostly one letter (r, s, t).
        q = q + 1 < end && q[1] == '=' && !endsPlainName(static_cast<unsigned char>(*q)) ? q + 1 : plainNameEnd(q, end);
        a.nameEnd = q;
        if (q + 1 >= end || *q != '=' || a.nameEnd == a.name || (q[1] != '"' && q[1] != '\''))
            return false;
        if (a.nameEnd - a.name >= 5 && std::memcmp(a.name, "xmlns", 5) == 0)
            return false; // a declaration changes the names in scope: the parser's business
        const char quote = q[1];
        q += 2;
        a.value = q;
        a.escaped = false;
        for (;;) {
            q = xmlPlainValueStop(q, end, quote);
            if (q >= end || *q == quote || *q == '<')
                break;
            a.escaped = true;
            ++q;
        }
        if (q + 1 >= end || *q != quote)
            return false;
        a.valueEnd = q++;
        if (!isSpace(*q) && *q != '>' && *q != '/')
            return false;
        ++attributeCount;
    }
}

const char *XmlPlainTag::decodedValue(const Attribute &attribute)
{
    char *valueEnd = attribute.escaped ? decodeXmlText(attribute.value, attribute.valueEnd) : attribute.valueEnd;
    *valueEnd = '\0';
    return attribute.value;
}
