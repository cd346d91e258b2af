#include "core/graduates/sheet/OdsContentHandler.h"

#include "core/graduates/sheet/XlsxParts.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Nearly every cell LibreOffice writes is one of a few forms, with the same
// attribute names in the same order cell after cell:
//   <table:table-cell office:value-type="float" office:value="8" calcext:value-type="float"><text:p>8</text:p></table:table-cell>
//   <table:table-cell table:number-columns-repeated="16324"/>
// A cell written byte for byte like one taken before but for its number or
// its text (the same column's cell in the row before, mostly) is taken by
// that likeness: three comparisons and two scans. Any other cell of plain
// markup is read by comparing its attribute names with those of the cells
// before it. Either way a number, an empty cell or a plain text is stored
// straight away, the rest as takeCell stores it. A cell this reading is not
// sure of is left untouched to takeCell, which reads any plain cell; so the
// values never depend on which way took a cell.

namespace {

bool endsPlainName(unsigned char c)
{
    return c <= 0x20 || c == '/' || (c >= '<' && c <= '>');
}

// The first '<' from p, or end.
[[gnu::always_inline]] inline char *nextMarkup(char *p, char *end)
{
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        if (const int bits = _mm_movemask_epi8(_mm_cmpeq_epi8(v, lt)))
            return p + __builtin_ctz(unsigned(bits));
        p += 16;
    }
#endif
    while (p < end && *p != '<')
        ++p;
    return p;
}

// Whether the n bytes at a and b are alike: a pattern's fifty-odd bytes are
// compared sixteen at a time, with one test at the end.
[[gnu::always_inline]] inline bool sameBytes(const char *a, const char *b, size_t n)
{
#if defined(__SSE2__)
    if (n >= 16) {
        const auto block = [](const char *x, const char *y) {
            return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(x)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i *>(y)));
        };
        __m128i alike = block(a + n - 16, b + n - 16);
        for (size_t i = 0; i + 16 < n; i += 16)
            alike = _mm_and_si128(alike, block(a + i, b + i));
        return _mm_movemask_epi8(alike) == 0xFFFF;
    }
#endif
    return xmlSameBytes(a, b, n);
}

[[gnu::always_inline]] inline bool startsWith(const char *p, const char *end, const std::string &text)
{
    return !text.empty() && size_t(end - p) >= text.size() && sameBytes(p, text.data(), text.size());
}

// A repeat count of digits only, as the events read it; false for anything
// else (spaces, a sign, too many digits), which the events read their way.
bool plainRepeat(std::string_view text, qint64 *repeat)
{
    if (text.empty() || text.size() > 18)
        return false;
    qint64 n = 0;
    for (const char c : text) {
        const unsigned digit = unsigned(c - '0');
        if (digit > 9)
            return false;
        n = n * 10 + digit;
    }
    *repeat = std::clamp<qint64>(n, 1, OdsContentHandler::kMaxRepeat);
    return true;
}

// Whether text stands in a cell as it is written: nothing to decode ('&', a
// carriage return), no white space to collapse (a tab, a line end, a space
// first or after another). Most texts are single words or words with single
// spaces between them.
bool plainText(const char *text, const char *end)
{
    const char *p = text;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i amp = _mm_set1_epi8('&');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, space), v); // up to ' '
        unsigned bits = unsigned(_mm_movemask_epi8(_mm_or_si128(low, _mm_cmpeq_epi8(v, amp))));
        for (; bits; bits &= bits - 1) {
            const char *c = p + __builtin_ctz(bits);
            if (*c != ' ' || c == text || c[-1] == ' ')
                return false;
        }
    }
#endif
    for (; p < end; ++p) {
        if (static_cast<unsigned char>(*p) <= ' ' || *p == '&') {
            if (*p != ' ' || p == text || p[-1] == ' ')
                return false;
        }
    }
    return true;
}

} // namespace

// Which known name the attribute at q has (an index into the common names),
// or -1. The name that followed the previous one last time is tried first,
// then the others; a name not seen before is worked out as takeCell would and
// remembered.
int OdsContentHandler::commonAttributeAt(char *q, char *end, int previous, const XmlNamespaces &namespaces)
{
    CommonNames &names = m_names.common;
    const size_t room = size_t(end - q);
    const auto matches = [&](int i) {
        const CommonNames::Entry &e = names.entries[size_t(i)];
        return e.length <= room && xmlSameBytes(q, e.text, e.length);
    };
    const int predicted = names.next[size_t(previous)];
    if (predicted < names.count && matches(predicted))
        return predicted;
    for (int i = 0; i < names.count; ++i) {
        if (i != predicted && matches(i)) {
            names.next[size_t(previous)] = quint8(i);
            return i;
        }
    }
    if (names.count == CommonNames::kMost)
        return -1;
    char *nameEnd = q;
    while (nameEnd < end && !endsPlainName(static_cast<unsigned char>(*nameEnd)))
        ++nameEnd;
    const size_t length = size_t(nameEnd - q);
    if (length == 0 || length > CommonNames::kLongest || end - nameEnd < 2 || nameEnd[0] != '=' || nameEnd[1] != '"')
        return -1;
    if (length >= 5 && std::memcmp(q, "xmlns", 5) == 0)
        return -1; // a declaration: the parser's business
    const XmlPlainTag::Attribute attribute{q, nameEnd, nullptr, nullptr, false};
    int slot = kIgnoredSlot;
    if (const ShortcutNames::Known *known = m_names.lookUp(attribute))
        slot = known->slot;
    else if (!isIgnoredAttribute(attribute, namespaces))
        return -1;
    CommonNames::Entry &e = names.entries[size_t(names.count)];
    std::memcpy(e.text, q, length + 2);
    e.length = quint8(length + 2);
    e.slot = quint8(slot);
    names.next[size_t(previous)] = quint8(names.count);
    return names.count++;
}

char *OdsContentHandler::takeCommonCell(char *p, char *end, const XmlNamespaces &namespaces)
{
    bool covered = false;
    size_t nameLength = m_names.cell.size();
    if (size_t(end - p) <= nameLength + 1 || !xmlSameBytes(p + 1, m_names.cell.data(), nameLength)) {
        nameLength = m_names.coveredCell.size();
        if (size_t(end - p) <= nameLength + 1 || !xmlSameBytes(p + 1, m_names.coveredCell.data(), nameLength))
            return nullptr;
        covered = true;
    }

    // The start tag: one space before each attribute, values in double quotes.
    const CommonNames &names = m_names.common;
    CommonTag tag;
    char *q = p + 1 + nameLength;
    int count = 0;
    int previous = CommonNames::kStart;
    while (*q == ' ') {
        ++q;
        if (++count > XmlPlainTag::kMaxAttributes)
            return nullptr;
        int i = names.next[size_t(previous)];
        if (i >= names.count || size_t(end - q) < names.entries[size_t(i)].length
            || !xmlSameBytes(q, names.entries[size_t(i)].text, names.entries[size_t(i)].length)) {
            if ((i = commonAttributeAt(q, end, previous, namespaces)) < 0)
                return nullptr;
        }
        previous = i;
        const CommonNames::Entry &name = names.entries[size_t(i)];
        char *value = q + name.length;
        char *close = xmlPlainValueStop(value, end, '"');
        if (end - close < 2 || *close != '"')
            return nullptr; // to be decoded, or cut off
        const unsigned bit = 1u << name.slot;
        if (tag.seen & bit & ~(1u << kIgnoredSlot))
            return nullptr; // twice: takeCell knows which one counts
        tag.seen |= bit;
        tag.value[name.slot] = value;
        tag.valueEnd[name.slot] = close;
        tag.entry[name.slot] = quint8(i);
        q = close + 1;
    }
    Paragraphs paragraphs;
    if (*q == '/') {
        if (end - q < 2 || q[1] != '>')
            return nullptr;
        q += 2;
    } else if (*q == '>') {
        if (!(q = readCommonContent(q + 1, end, covered, paragraphs)))
            return nullptr;
    } else {
        return nullptr;
    }
    const qint64 column = m_col;
    const CommonOutcome outcome = handleCommonCell(covered, tag, paragraphs);
    if (outcome != CommonOutcome::Other)
        rememberPattern(p, tag, paragraphs, outcome, column);
    return q;
}

// Which pattern's head the cell at p starts with, or -1: the column's one
// in the row before, the one matched last, then any.
[[gnu::always_inline]] inline int OdsContentHandler::patternAt(const char *p, const char *end, qint64 column)
{
    CommonNames &names = m_names.common;
    const auto startsLike = [&](int i) {
        if (i >= names.patternCount)
            return false;
        const CommonNames::Pattern &pattern = names.patterns[size_t(i)];
        return size_t(end - p) >= pattern.headLength && sameBytes(p, pattern.head, pattern.headLength);
    };
    quint8 &predicted = names.byColumn[size_t(column) < CommonNames::kColumnsPredicted ? size_t(column) : 0];
    int index = predicted;
    if (!startsLike(index) && !startsLike(index = names.lastPattern)) {
        if (predicted == CommonNames::kNone)
            return -1;
        index = 0;
        while (index < names.patternCount && !startsLike(index))
            ++index;
        if (index == names.patternCount) {
            predicted = CommonNames::kNone;
            return -1;
        }
    }
    names.lastPattern = index;
    predicted = quint8(index);
    return index;
}

// Takes the cell at p when it is written as one remembered before but for
// its number or its text; nullptr leaves it to the reading by attributes.
char *OdsContentHandler::takeCellLikeBefore(char *p, char *end)
{
    const int index = patternAt(p, end, m_col);
    if (index < 0)
        return nullptr;
    const CommonNames &names = m_names.common;
    const CommonNames::Pattern &pattern = names.patterns[size_t(index)];
    char *text = p + pattern.headLength;
    double number = 0;
    if (pattern.number) {
        char *close = xmlPlainValueStop(text, end, '"');
        if (size_t(end - close) < pattern.middleLength || !sameBytes(close, pattern.middle, pattern.middleLength))
            return nullptr;
        const std::string_view value(text, size_t(close - text));
        if (!readPlainNumber(value, &number) && !parseXmlNumber(value, &number))
            return nullptr;
        text = close + pattern.middleLength;
    }
    char *lt = nextMarkup(text, end);
    if (!startsWith(lt, end, names.closing))
        return nullptr;
    m_cellRepeat = pattern.repeat;
    if (pattern.number) {
        m_rowCells.push_back(PendingCell{m_col, m_cellRepeat, CellValue::fromNumber(number)});
        m_col += m_cellRepeat;
    } else {
        Paragraphs paragraphs;
        paragraphs.spans[0] = {text, lt};
        paragraphs.count = 1;
        storeParagraphText(paragraphs);
    }
    return lt + names.closing.size();
}

void OdsContentHandler::rememberPattern(const char *p, const CommonTag &tag, const Paragraphs &paragraphs,
                                        CommonOutcome outcome, qint64 column)
{
    // The bytes before the text are as they were: only the text is decoded in place.
    if (!paragraphs.bare)
        return;
    const bool number = outcome == CommonOutcome::Number;
    const char *text = paragraphs.spans[0].begin;
    const char *headEnd = number ? tag.value[ValueSlot] : text;
    const char *middle = number ? tag.valueEnd[ValueSlot] : text;
    using Pattern = CommonNames::Pattern;
    if (size_t(headEnd - p) > Pattern::kLongest || size_t(text - middle) > Pattern::kLongest)
        return;
    CommonNames &names = m_names.common;
    const size_t headLength = size_t(headEnd - p);
    const size_t middleLength = size_t(text - middle);
    const auto isThis = [&](const Pattern &known) {
        return known.headLength == headLength && known.middleLength == middleLength
            && std::memcmp(known.head, p, headLength) == 0 && std::memcmp(known.middle, middle, middleLength) == 0;
    };
    // Known already when the column's guess was another one or none.
    int index = 0;
    while (index < names.patternCount && !isThis(names.patterns[size_t(index)]))
        ++index;
    if (index == names.patternCount) {
        index = names.patternCount < CommonNames::kMostPatterns ? names.patternCount++ : names.nextReplaced;
        if (names.patternCount == CommonNames::kMostPatterns)
            names.nextReplaced = (index + 1) % CommonNames::kMostPatterns;
        Pattern &pattern = names.patterns[size_t(index)];
        pattern.headLength = quint16(headLength);
        std::memcpy(pattern.head, p, headLength);
        pattern.middleLength = quint16(middleLength);
        std::memcpy(pattern.middle, middle, middleLength);
        pattern.number = number;
        pattern.repeat = m_cellRepeat;
    }
    names.lastPattern = index;
    names.byColumn[size_t(column) < CommonNames::kColumnsPredicted ? size_t(column) : 0] = quint8(index);
}

// The content after the start tag up to the end of the cell; nullptr when it
// is not all there or holds more than paragraphs of text.
char *OdsContentHandler::readCommonContent(char *q, char *end, bool covered, Paragraphs &paragraphs) const
{
    const CommonNames &names = m_names.common;
    if (!covered && startsWith(q, end, names.paragraphOpen)) {
        char *text = q + names.paragraphOpen.size();
        char *lt = nextMarkup(text, end);
        if (startsWith(lt, end, names.closing)) {
            paragraphs.spans[0] = {text, lt};
            paragraphs.count = 1;
            paragraphs.bare = true;
            return lt + names.closing.size();
        }
    }
    return readParagraphs(q, end, covered, paragraphs);
}

OdsContentHandler::CommonOutcome OdsContentHandler::handleCommonCell(bool covered, const CommonTag &tag,
                                                                     const Paragraphs &paragraphs)
{
    // What the events would make of the cell (startCell, typedValue,
    // cellValue), for the forms that need nothing decoded.
    qint64 repeat = 1;
    const bool plainCount = !tag.has(RepeatSlot) || plainRepeat(tag.text(RepeatSlot), &repeat);
    const bool error = tag.has(ExtValueTypeSlot) && tag.text(ExtValueTypeSlot) == "error";
    if (plainCount && (covered || !error)) {
        m_cellRepeat = repeat;
        if (covered) {
            storeCell(CellValue());
            return CommonOutcome::Other;
        }
        const std::string_view type = tag.has(ValueTypeSlot) ? tag.text(ValueTypeSlot) : std::string_view();
        if (type == "float" || type == "percentage" || type == "currency") {
            double number = 0;
            if (tag.has(ValueSlot) && (readPlainNumber(tag.text(ValueSlot), &number) || parseXmlNumber(tag.text(ValueSlot), &number))) {
                storeCell(CellValue::fromNumber(number));
                return CommonOutcome::Number;
            }
            storeParagraphText(paragraphs); // the value as shown stands in
            return CommonOutcome::Other;
        }
        if (!tag.has(ValueTypeSlot) || (type == "string" && !tag.has(StringValueSlot))) {
            storeParagraphText(paragraphs);
            return CommonOutcome::Text;
        }
    }
    XmlPlainTag::Attribute attributes[kSlots];
    const XmlPlainTag::Attribute *found[kSlots] = {};
    for (int slot = 0; slot < kSlots; ++slot) {
        if (tag.has(slot)) {
            char *name = tag.value[slot] - m_names.common.entries[tag.entry[slot]].length;
            attributes[slot] = {name, tag.value[slot] - 2, tag.value[slot], tag.valueEnd[slot], false};
            found[slot] = &attributes[slot];
        }
    }
    handleTakenCell(covered, found, paragraphs);
    return CommonOutcome::Other;
}

void OdsContentHandler::storeParagraphText(const Paragraphs &paragraphs)
{
    if (paragraphs.count == 1 && plainText(paragraphs.spans[0].begin, paragraphs.spans[0].end)) {
        const Paragraphs::Span &text = paragraphs.spans[0];
        storeCell(text.end == text.begin ? CellValue() : CellValue::fromString(textOf(text.begin, size_t(text.end - text.begin))));
        return;
    }
    m_text.clear();
    m_paragraphs = 0;
    appendParagraphs(paragraphs);
    if (!hasFailed())
        storeCell(m_text.empty() ? CellValue() : CellValue::fromString(textOf(m_text.data(), m_text.size())));
}

QString OdsContentHandler::textOf(const char *bytes, size_t length)
{
    if (length == 0 || length > RecentText::kLongest)
        return QString::fromUtf8(bytes, qsizetype(length));
    const auto byte = [bytes](size_t i) { return unsigned(static_cast<unsigned char>(bytes[i])); };
    const size_t slot = (length * 7 + byte(0) * 31 + byte(length / 2) * 3 + byte(length - 1)) % m_recentTexts.size();
    RecentText &recent = m_recentTexts[slot];
    if (recent.length != length || !xmlSameBytes(recent.bytes, bytes, length)) {
        recent.text = QString::fromUtf8(bytes, qsizetype(length));
        std::memcpy(recent.bytes, bytes, length);
        recent.length = length;
    }
    return recent.text;
}
