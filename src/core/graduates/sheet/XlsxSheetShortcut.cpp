#include "core/graduates/sheet/XlsxSheetHandler.h"

#include "core/graduates/sheet/ExcelSerial.h"
#include "core/graduates/sheet/XlsxParts.h"
#include "core/graduates/sheet/XmlPlainTag.h"
#include "core/graduates/sheet/XmlVocabularies.h"

#include <algorithm>
#include <cstring>

// A sheet part is mostly cells: <c r="F143" t="n"><v>2</v></c>, or an inline
// string <c r="B7" t="inlineStr"><is><t>…</t></is></c>. A plain cell like
// these is read here in one go, by its names as written, and handled exactly
// as its events would be; anything else in it (rich text runs, phonetic
// hints, extensions, a declaration) leaves the cell to the parser.

namespace {
constexpr int kMaxTakenTexts = 8;
using TextSpan = XlsxSheetHandler::TextSpan;

char *skipMarkupSpace(char *p, char *end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    return p;
}

// The rest of an element of plain text, "<name …>text</name>" or "<name …/>",
// whose start tag was read: where it ends (nullptr when it is not one) and its text.
char *plainTextElement(const XmlPlainTag &tag, char *end, const std::string &name, TextSpan *text)
{
    if (tag.selfClosing) {
        *text = {tag.end, tag.end};
        return tag.end;
    }
    auto *lt = static_cast<char *>(std::memchr(tag.end, '<', size_t(end - tag.end)));
    char *after = lt ? xmlEndTagAt(lt, end, name) : nullptr;
    if (after)
        *text = {tag.end, lt};
    return after;
}

// What a common cell is made of. Its reference, "BH10000", is read as it is
// scanned (upper-case letters, then digits); its style is digits.
struct CommonCell
{
    long long row = 0;
    long long col = 0;
    long long style = 0;
    bool hasRef = false;
    bool hasStyle = false;
    std::string_view type;
    std::string_view value;
    bool hasValue = false;
    TextSpan inlineText{};   // the text of <is><t>…</t></is>, as written
    bool hasInlineText = false;
    char *end = nullptr;
};

// The digits at q, up to maxDigits of them, added to *n: where they end.
template<class Char>
Char *scanDigits(Char *q, Char *end, int maxDigits, long long *n)
{
    Char *first = q;
    while (q < end && *q >= '0' && *q <= '9' && q - first < maxDigits)
        *n = *n * 10 + (*q++ - '0');
    return q == first ? nullptr : q;
}

// Reads the value of one attribute from v (after its opening quote) into the
// cell; where the closing quote is, or nullptr when the value is not of the
// common form.
char *readCommonAttribute(char name, char *v, char *end, CommonCell *cell)
{
    char *q = v;
    switch (name) {
    case 'r':
        if (cell->hasRef)
            return nullptr;
        while (q < end && *q >= 'A' && *q <= 'Z' && q - v < 3)
            cell->col = cell->col * 26 + (*q++ - 'A' + 1);
        if (q == v || !(q = scanDigits(q, end, 7, &cell->row)))
            return nullptr;
        cell->hasRef = true;
        break;
    case 's':
        if (cell->hasStyle || !(q = scanDigits(q, end, 9, &cell->style)))
            return nullptr;
        cell->hasStyle = true;
        break;
    case 't':
        if (cell->type.data())
            return nullptr;
        while (q < end && ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z'))
            ++q;
        cell->type = std::string_view(v, size_t(q - v));
        break;
    default:
        return nullptr;
    }
    return q < end && *q == '"' ? q : nullptr;
}

// Reads <c r="F143" s="3" t="n"><v>2</v></c>, <c r="B7" t="s"><v>12</v></c>,
// <c r="J1" s="0"/> or <c r="C4" t="inlineStr"><is><t>Текст</t></is></c> at p:
// attributes of one letter (r, s, t, each once), then one value of no markup,
// escape or carriage return, or one text of no markup. False for anything
// else, or for a cell not all before end.
bool readCommonCell(char *p, char *end, CommonCell *cell)
{
    if (end - p < 4 || p[1] != 'c')
        return false;
    char *q = p + 2;
    while (*q == ' ') {
        if (end - q < 6 || q[2] != '=' || q[3] != '"' || !(q = readCommonAttribute(q[1], q + 4, end, cell)))
            return false;
        if (++q >= end)
            return false;
    }
    if (q[0] == '/') {
        if (end - q < 2 || q[1] != '>')
            return false;
        cell->end = q + 2;
        return true;
    }
    if (*q != '>')
        return false;
    ++q;
    if (end - q < 8)
        return false;
    if (std::memcmp(q, "</c>", 4) == 0) {
        cell->end = q + 4;
        return true;
    }
    if (std::memcmp(q, "<is><t>", 7) == 0) {
        // An inline string of one plain text; its escapes are decoded once taken.
        char *text = q + 7;
        auto *lt = static_cast<char *>(std::memchr(text, '<', size_t(end - text)));
        if (!lt || end - lt < 13 || std::memcmp(lt, "</t></is></c>", 13) != 0)
            return false;
        cell->inlineText = {text, lt};
        cell->hasInlineText = true;
        cell->end = lt + 13;
        return true;
    }
    if (std::memcmp(q, "<v>", 3) != 0)
        return false;
    char *v = q + 3;
    for (q = v; q < end && *q != '<'; ++q) {
        if (*q == '&' || *q == '\r' || q - v > 64)
            return false;
    }
    if (end - q < 8 || std::memcmp(q, "</v></c>", 8) != 0)
        return false;
    cell->value = std::string_view(v, size_t(q - v));
    cell->hasValue = true;
    cell->end = q + 8;
    return true;
}

// A number as parseXmlNumber reads it; plain whole numbers, most of a
// sheet's, without the call.
bool readCommonNumber(std::string_view text, double *out)
{
    if (text.size() <= 15) {
        long long n = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            n = n * 10 + (text[i] - '0');
        if (i == text.size()) {
            *out = double(n);
            return true;
        }
    }
    return parseXmlNumber(text, out);
}

std::string_view decodedText(const TextSpan &text)
{
    return std::string_view(text.begin, size_t(decodeXmlText(text.begin, text.end) - text.begin));
}
} // namespace

bool XlsxSheetHandler::refreshShortcutNames(const XmlNamespaces &namespaces)
{
    ShortcutNames &n = m_names;
    std::string prefix;
    if (!namespaces.prefixOf(Ooxml::kSpreadsheet, &prefix))
        return false;
    if (!prefix.empty())
        prefix += ':';
    n.cell = prefix + "c";
    n.value = prefix + "v";
    n.formula = prefix + "f";
    n.inlineString = prefix + "is";
    n.text = prefix + "t";
    n.bare = prefix.empty();
    return true;
}

size_t XlsxSheetHandler::takeElements(char *begin, char *end, const XmlNamespaces &namespaces)
{
    if (!m_names.scope.usable(namespaces, [&] { return refreshShortcutNames(namespaces); }))
        return 0;
    const size_t taken = xmlTakeEach(
        begin, end,
        [this](char *p, char *limit) {
            char *next = takeCommonCell(p, limit);
            return next ? next : takeCell(p, limit);
        },
        [this] { return !hasFailed(); });
    updateOffer();
    return taken;
}

// The texts of an inline string from after its start tag: where the string
// ends (nullptr when it holds more than plain texts).
char *XlsxSheetHandler::takeInlineTexts(char *q, char *end, TextSpan *texts, int *textCount) const
{
    for (;;) {
        q = skipMarkupSpace(q, end);
        if (q >= end || *q != '<')
            return nullptr;
        if (char *after = xmlEndTagAt(q, end, m_names.inlineString))
            return after;
        XmlPlainTag text;
        if (*textCount == kMaxTakenTexts || !text.readNamed(q, end, m_names.text))
            return nullptr;
        q = plainTextElement(text, end, m_names.text, &texts[*textCount]);
        if (!q)
            return nullptr;
        ++*textCount;
    }
}

char *XlsxSheetHandler::takeCell(char *p, char *end)
{
    // Rows come here too, a tag of several attributes each: told apart by the
    // name before the whole tag is read.
    const std::string &cell = m_names.cell;
    if (size_t(end - p) <= cell.size() + 1 || !xmlSameBytes(p + 1, cell.data(), cell.size()))
        return nullptr;
    const char after = p[1 + cell.size()];
    if (after != ' ' && after != '\t' && after != '\n' && after != '\r' && after != '/' && after != '>')
        return nullptr;
    XmlPlainTag tag;
    if (!tag.read(p, end) || !tag.hasName(cell))
        return nullptr;
    // The cell is read by its unprefixed attributes only; prefixed ones are
    // in other namespaces (or none the reading knows).
    const XmlPlainTag::Attribute *ref = nullptr;
    const XmlPlainTag::Attribute *type = nullptr;
    const XmlPlainTag::Attribute *style = nullptr;
    for (int i = 0; i < tag.attributeCount; ++i) {
        const XmlPlainTag::Attribute &a = tag.attributes[i];
        if (a.nameEnd - a.name != 1)
            continue;
        const XmlPlainTag::Attribute **slot = *a.name == 'r' ? &ref : *a.name == 't' ? &type : *a.name == 's' ? &style : nullptr;
        if (slot && !*slot)
            *slot = &a; // the first of two alike, as the events give it
    }

    // The content: values, formulas and inline strings of plain text.
    bool hasValue = false;
    TextSpan value{};
    TextSpan texts[kMaxTakenTexts];
    int textCount = 0;
    char *q = tag.end;
    if (!tag.selfClosing) {
        for (;;) {
            q = skipMarkupSpace(q, end);
            if (q >= end || *q != '<')
                return nullptr;
            if (char *after = xmlEndTagAt(q, end, m_names.cell)) {
                q = after;
                break;
            }
            XmlPlainTag child;
            if (!child.readNamed(q, end, m_names.value) && !child.read(q, end))
                return nullptr;
            TextSpan text;
            if (child.hasName(m_names.value)) {
                q = plainTextElement(child, end, m_names.value, &text);
                hasValue = true; // the last value counts, as with the events
                value = text;
            } else if (child.hasName(m_names.formula)) {
                q = plainTextElement(child, end, m_names.formula, &text); // the formula itself is not read
            } else if (child.hasName(m_names.inlineString)) {
                q = child.selfClosing ? child.end : takeInlineTexts(child.end, end, texts, &textCount);
            } else {
                return nullptr;
            }
            if (!q)
                return nullptr;
        }
    }

    // Taken: the events' handling, in their order.
    const auto decoded = [](const XmlPlainTag::Attribute *a) { return a ? XmlPlainTag::decodedValue(*a) : nullptr; };
    startCell(decoded(ref), decoded(type), decoded(style));
    if (!hasFailed()) {
        m_hasValue = hasValue;
        if (hasValue)
            m_value = decodedText(value);
        for (int i = 0; i < textCount; ++i)
            m_inlineText += decodedText(texts[i]);
        finishCell();
    }
    m_inCell = false;
    return q;
}

// Nearly every cell of a large sheet is a number or a shared string's index
// written the common way; read by its bytes it costs a fraction of the
// general reading, with the same outcome. Everything is checked before
// anything changes: a cell declined here goes on to takeCell as if unseen.
char *XlsxSheetHandler::takeCommonCell(char *p, char *end)
{
    CommonCell cell;
    if (!m_names.bare || !readCommonCell(p, end, &cell) || !cell.hasRef || cell.col > SheetValues::kMaxColumn
        || cell.row < 1 || cell.row > SheetValues::kMaxRow)
        return nullptr;
    if (cell.type == "inlineStr")
        return cell.hasValue ? nullptr : takeCommonInlineString(cell.row, cell.col, cell.inlineText, cell.end, cell.hasInlineText);
    const bool shared = cell.type == "s";
    if (cell.hasInlineText || (!shared && cell.type.data() && cell.type != "n"))
        return nullptr;
    double number = 0;
    long long index = 0;
    const bool hasValue = cell.hasValue && !cell.value.empty();
    if (hasValue) {
        if (shared) {
            const char *valueEnd = cell.value.data() + cell.value.size();
            if (cell.value.size() > 18 || scanDigits(cell.value.data(), valueEnd, 18, &index) != valueEnd
                || index >= m_sharedCount)
                return nullptr;
        } else if (!readCommonNumber(cell.value, &number)) {
            return nullptr;
        }
    }

    const int row = int(cell.row);
    const int col = int(cell.col);
    m_row = row;
    m_col = col;
    if (!hasValue)
        return cell.end; // no value, as a formula never calculated
    if (shared) {
        if (!m_values.pooledString(m_sharedFirst + index).isEmpty() && countCell())
            m_values.setPooledString(row, col, m_sharedFirst + index);
    } else if (countCell()) {
        const size_t style = size_t(cell.style);
        if (style < m_dateFormats.size() && m_dateFormats[style])
            m_values.setNumeric(row, col, CellValue::DateTime, m_date1904 ? number + kDate1904Offset : number);
        else
            m_values.setNumeric(row, col, CellValue::Number, number);
    }
    return cell.end;
}

// The text of an inline string, decoded in place; nothing when it comes out empty.
char *XlsxSheetHandler::takeCommonInlineString(long long row, long long col, TextSpan text, char *end, bool hasText)
{
    m_row = int(row);
    m_col = int(col);
    if (!hasText || text.begin == text.end)
        return end;
    char *textEnd = decodeXmlText(text.begin, text.end);
    const auto size = qsizetype(textEnd - text.begin);
    QString value = QString::fromUtf8(text.begin, size);
    if (std::memchr(text.begin, '_', size_t(size))) // only then can it hold an _x000D_ escape
        value = decodeOoxmlEscapes(value);
    store(CellValue::fromString(value));
    return end;
}
