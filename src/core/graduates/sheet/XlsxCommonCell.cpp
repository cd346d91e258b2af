#include "core/graduates/sheet/XlsxSheetHandler.h"

#include "core/graduates/sheet/ExcelSerial.h"
#include "core/graduates/sheet/XlsxParts.h"

#include <algorithm>
#include <cstring>

// Nearly every cell of a large sheet is written one of a few common ways:
//   <c r="F143" s="3" t="n"><v>2</v></c>        a number
//   <c r="B7" t="s"><v>12</v></c>               a shared string's index
//   <c r="C4" t="inlineStr"><is><t>Текст</t></is></c>
//   <c r="J1" s="0"/>                            nothing
// Read by their bytes these cost a fraction of the general reading, with the
// same outcome. Everything is checked before anything changes: a cell that is
// not of these forms goes on to takeCell as if unseen, and from there to the
// parser.

namespace {

enum class CommonType : char { Number, Shared, Inline };
enum class CommonContent : char { None, Value, Text };

struct CommonCell
{
    int row = 0; // 0: no reference
    int col = 0;
    unsigned style = 0;
    CommonType type = CommonType::Number;
    CommonContent content = CommonContent::None;
    bool whole = false;    // the value is digits only, read into number
    long long number = 0;
    char *begin = nullptr; // the value or the text, as written
    char *stop = nullptr;
    char *end = nullptr;   // just past the cell
};

inline bool isDigit(char c)
{
    return unsigned(c - '0') < 10;
}

// The value of r="BH10000": upper-case letters, then digits. Where it stops.
char *readReference(char *v, char *end, CommonCell *cell)
{
    const char *letters = std::min(end, v + 3);
    char *q = v;
    int col = 0;
    while (q < letters && unsigned(*q - 'A') < 26)
        col = col * 26 + (*q++ - 'A' + 1);
    if (q == v)
        return nullptr;
    const char *digits = std::min(end, q + 7);
    char *first = q;
    int row = 0;
    while (q < digits && isDigit(*q))
        row = row * 10 + (*q++ - '0');
    if (q == first)
        return nullptr;
    cell->row = row;
    cell->col = col;
    return q;
}

// The value of t="…": one of the three types read here. Where it stops.
char *readType(char *v, char *end, CommonCell *cell)
{
    if (end - v >= 2 && v[1] == '"' && (v[0] == 'n' || v[0] == 's')) {
        cell->type = v[0] == 'n' ? CommonType::Number : CommonType::Shared;
        return v + 1;
    }
    if (end - v >= 10 && std::memcmp(v, "inlineStr\"", 10) == 0) {
        cell->type = CommonType::Inline;
        return v + 9;
    }
    return nullptr;
}

// The attributes, each ` x="…"`: r, s and t once each at most. Where they end.
char *readAttributes(char *q, char *end, CommonCell *cell)
{
    unsigned seen = 0;
    while (q < end && *q == ' ') {
        if (end - q < 6 || q[2] != '=' || q[3] != '"')
            return nullptr;
        char *v = q + 4;
        const char name = q[1];
        const unsigned bit = name == 'r' ? 1 : name == 's' ? 2 : name == 't' ? 4 : 0;
        if (!bit || (seen & bit))
            return nullptr;
        seen |= bit;
        if (bit == 1) {
            q = readReference(v, end, cell);
        } else if (bit == 2) {
            const char *digits = std::min(end, v + 9);
            q = v;
            while (q < digits && isDigit(*q))
                cell->style = cell->style * 10 + unsigned(*q++ - '0');
            if (q == v)
                q = nullptr;
        } else {
            q = readType(v, end, cell);
        }
        if (!q || q >= end || *q != '"')
            return nullptr;
        ++q;
    }
    return (seen & 1) ? q : nullptr;
}

// <v>…</v></c>: a value of no markup, escape or carriage return, digits read
// on the way. False when it is not one.
bool readValue(char *v, char *end, CommonCell *cell)
{
    const char *digits = std::min(end, v + 15);
    char *q = v;
    long long n = 0;
    while (q < digits && isDigit(*q))
        n = n * 10 + (*q++ - '0');
    cell->whole = q > v && q < end && *q == '<';
    cell->number = n;
    for (const char *limit = std::min(end, v + 64); q < limit && *q != '<'; ++q)
        if (*q == '&' || *q == '\r')
            return false;
    if (end - q < 8 || std::memcmp(q, "</v></c>", 8) != 0)
        return false;
    cell->content = CommonContent::Value;
    cell->begin = v;
    cell->stop = q;
    cell->end = q + 8;
    return true;
}

// <is><t>…</t></is></c>: one text of no markup; its escapes are decoded once taken.
bool readText(char *text, char *end, CommonCell *cell)
{
    auto *lt = static_cast<char *>(std::memchr(text, '<', size_t(end - text)));
    if (!lt || end - lt < 13 || std::memcmp(lt, "</t></is></c>", 13) != 0)
        return false;
    cell->content = CommonContent::Text;
    cell->begin = text;
    cell->stop = lt;
    cell->end = lt + 13;
    return true;
}

bool readCommonCell(char *p, char *end, CommonCell *cell)
{
    if (end - p < 4 || p[1] != 'c')
        return false;
    char *q = readAttributes(p + 2, end, cell);
    if (!q || q >= end)
        return false;
    if (*q == '/') {
        cell->end = q + 1 < end && q[1] == '>' ? q + 2 : nullptr;
        return cell->end;
    }
    if (*q != '>' || end - ++q < 8)
        return false;
    if (std::memcmp(q, "</c>", 4) == 0) {
        cell->end = q + 4;
        return true;
    }
    if (std::memcmp(q, "<v>", 3) == 0)
        return readValue(q + 3, end, cell);
    return std::memcmp(q, "<is><t>", 7) == 0 && readText(q + 7, end, cell);
}

} // namespace

char *XlsxSheetHandler::takeCommonCell(char *p, char *end)
{
    CommonCell cell;
    if (!m_names.bare || !readCommonCell(p, end, &cell) || cell.col > SheetValues::kMaxColumn || cell.row < 1
        || cell.row > SheetValues::kMaxRow)
        return nullptr;
    if (cell.type == CommonType::Inline) {
        if (cell.content == CommonContent::Value)
            return nullptr;
        m_row = cell.row;
        m_col = cell.col;
        if (cell.content == CommonContent::Text)
            takeCommonInlineString(cell.begin, cell.stop);
        return cell.end;
    }
    if (cell.content == CommonContent::Text)
        return nullptr;

    // A value is read in full before anything is kept.
    const bool hasValue = cell.content == CommonContent::Value && cell.stop > cell.begin;
    double number = double(cell.number);
    if (hasValue && !cell.whole) {
        if (cell.type == CommonType::Shared
            || !parseXmlNumber(std::string_view(cell.begin, size_t(cell.stop - cell.begin)), &number))
            return nullptr;
    }
    if (hasValue && cell.type == CommonType::Shared && cell.number >= m_sharedCount)
        return nullptr;

    m_row = cell.row;
    m_col = cell.col;
    if (!hasValue)
        return cell.end; // no value, as a formula never calculated
    if (cell.type == CommonType::Shared) {
        const qsizetype index = m_sharedFirst + qsizetype(cell.number);
        if (!m_values.pooledString(index).isEmpty() && countCell())
            m_values.setPooledString(cell.row, cell.col, index);
    } else if (countCell()) {
        if (cell.style < m_dateFormats.size() && m_dateFormats[cell.style])
            m_values.setNumeric(cell.row, cell.col, CellValue::DateTime, m_date1904 ? number + kDate1904Offset : number);
        else
            m_values.setNumeric(cell.row, cell.col, CellValue::Number, number);
    }
    return cell.end;
}

// The text of an inline string, decoded in place; nothing when it comes out empty.
void XlsxSheetHandler::takeCommonInlineString(char *begin, char *end)
{
    if (begin == end)
        return;
    char *textEnd = decodeXmlText(begin, end);
    const auto size = qsizetype(textEnd - begin);
    QString value = QString::fromUtf8(begin, size);
    if (std::memchr(begin, '_', size_t(size))) // only then can it hold an _x000D_ escape
        value = decodeOoxmlEscapes(value);
    store(CellValue::fromString(value));
}
