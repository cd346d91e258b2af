#include "core/graduates/sheet/SheetValues.h"

#include "core/graduates/sheet/ExcelSerial.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kSharedWholeNumbers = 256;

// Whole numbers, the usual marks, need no digit work at all; the small ones
// share one text each, so a class's thousands of marks cost no memory. Their
// characters are static, so copying one of these texts touches no reference
// count: a class of thousands copies hundreds of thousands.
const QString &sharedWholeNumber(int n)
{
    static const std::vector<QString> small = [] {
        static char16_t characters[kSharedWholeNumbers][4];
        std::vector<QString> texts;
        for (int i = 0; i < kSharedWholeNumbers; ++i) {
            const QByteArray digits = QByteArray::number(i);
            for (qsizetype k = 0; k < digits.size(); ++k)
                characters[i][k] = char16_t(digits[k]);
            texts.push_back(QString::fromRawData(reinterpret_cast<const QChar *>(characters[i]), digits.size()));
        }
        return texts;
    }();
    return small[size_t(n)];
}

// The digits of a (positive) v with one to three decimals, as most fractions in
// a sheet have (averages: 10.5, 185.25), without the general shortest-text
// search. When v is the double nearest to n / 10^k, the digits of n are the
// shortest text that reads back as v: below 10^12 a double's spacing is under
// a thousandth, so no text with fewer digits, and no other with as many, lies
// as close. False when v is not such a number; digits as in numberText.
bool fewDecimals(double v, char *digits, int &count, int &exponent)
{
    if (!(v >= 0.001 && v < 1e12))
        return false;
    static constexpr double kScales[] = {10, 100, 1000};
    for (int k = 0; k < 3; ++k) {
        const double n = std::nearbyint(v * kScales[k]);
        if (n / kScales[k] != v)
            continue;
        count = int(std::to_chars(digits, digits + 20, qint64(n)).ptr - digits);
        exponent = count - (k + 1) - 1;
        return true;
    }
    return false;
}
} // namespace

void SheetValues::setCell(int row, int col, CellValue v)
{
    switch (v.kind) {
    case CellValue::Empty:
        return;
    case CellValue::String:
    case CellValue::Error:
        if (row < 1 || row > kMaxRow || col < 1 || col > kMaxColumn)
            return;
        m_strings.push_back(std::move(v.text));
        appendIndex(row, col, v.kind, m_strings.size() - 1);
        return;
    default:
        setNumeric(row, col, v.kind, v.number);
        return;
    }
}

void SheetValues::setNumeric(int row, int col, CellValue::Kind kind, double number)
{
    // Whole numbers that fit, and not -0, which would lose its sign.
    if (number >= 0 && number <= double(kPayloadMask) && number == std::floor(number) && !std::signbit(number)) {
        append(row, col, kind, quint64(number), false);
        return;
    }
    if (row < 1 || row > kMaxRow || col < 1 || col > kMaxColumn)
        return;
    quint64 bits;
    std::memcpy(&bits, &number, sizeof bits);
    append(row, col, kind, putAside(bits), true);
}

void SheetValues::setPooledString(int row, int col, qsizetype index)
{
    if (index < 0 || size_t(index) >= m_strings.size())
        return;
    appendIndex(row, col, CellValue::String, quint64(index));
}

void SheetValues::appendIndex(int row, int col, CellValue::Kind kind, quint64 index)
{
    const bool aside = index > kPayloadMask;
    append(row, col, kind, aside ? putAside(index) : index, aside);
}

quint64 SheetValues::putAside(quint64 value)
{
    // Readers stop at a few million cells, far below what the index holds.
    if (m_aside.size() > kPayloadMask)
        throw std::bad_alloc();
    m_aside.push_back(value);
    return m_aside.size() - 1;
}

double SheetValues::numberOf(Entry e) const
{
    if (!e.aside())
        return double(e.payload());
    double number;
    std::memcpy(&number, &m_aside[e.payload()], sizeof number);
    return number;
}

qsizetype SheetValues::addStrings(std::vector<QString> strings)
{
    const qsizetype first = qsizetype(m_strings.size());
    if (m_strings.empty())
        m_strings = std::move(strings);
    else
        m_strings.insert(m_strings.end(), std::make_move_iterator(strings.begin()),
                         std::make_move_iterator(strings.end()));
    return first;
}

void SheetValues::restoreOrder() const
{
    if (!m_unordered)
        return;
    std::stable_sort(m_cells.begin(), m_cells.end(),
                     [](const Entry &a, const Entry &b) { return a.position() < b.position(); });
    // Keep the last write of every cell, compacting in place.
    size_t kept = 0;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (i + 1 < m_cells.size() && m_cells[i + 1].position() == m_cells[i].position())
            continue;
        m_cells[kept++] = m_cells[i];
    }
    m_cells.truncate(kept);
    m_unordered = false;
    m_hint = 0;
    forgetRowIndex();
}

qsizetype SheetValues::cellCount() const
{
    restoreOrder();
    return qsizetype(m_cells.size());
}

bool SheetValues::rowIndexReady() const
{
    if (!m_rowStarts.empty() && m_indexedCells == m_cells.size())
        return true; // cells are only ever appended: the same count is the same cells
    // Four bytes a row: worth it for a sheet read row by row, not for a few
    // cells scattered down a million rows.
    if (size_t(m_lastRow) > 4 * m_cells.size() + 1024)
        return false;
    m_rowStarts.assign(size_t(m_lastRow) + 2, 0);
    // Each row's start found from the last one's in growing steps: a few
    // cells looked at per row, not every one of them.
    const auto rowBefore = [](const Entry &e, size_t row) { return size_t(e.row()) < row; };
    size_t start = 0;
    for (size_t row = 0; row < m_rowStarts.size(); ++row) {
        size_t step = 1;
        size_t bound = start;
        while (bound < m_cells.size() && rowBefore(m_cells[bound], row)) {
            start = bound + 1;
            bound += step;
            step *= 2;
        }
        start = size_t(std::lower_bound(m_cells.begin() + start, m_cells.begin() + std::min(bound, m_cells.size()), row,
                                        rowBefore)
                       - m_cells.begin());
        m_rowStarts[row] = quint32(start);
    }
    m_indexedCells = m_cells.size();
    return true;
}

void SheetValues::forgetRowIndex() const
{
    m_rowStarts.clear();
    m_indexedCells = 0;
}

const SheetValues::Entry *SheetValues::search(int row, int col) const
{
    if (row < 1 || col < 1 || row > m_lastRow || col > m_lastColumn)
        return nullptr;
    restoreOrder();
    const quint64 position = positionOf(row, col);
    const size_t n = m_cells.size();
    // Row-by-row reading asks for the cell of the previous hit or the next one.
    for (size_t i = m_hint; i < n && i < m_hint + 2; ++i) {
        if (m_cells[i].position() == position) {
            m_hint = i;
            return &m_cells[i];
        }
    }
    // Otherwise within the row's own cells, a few dozen: a jump to another
    // row (the next graduate's name) or back to the row's start costs no
    // search through the whole block and its cache misses.
    size_t first = 0;
    size_t last = n;
    if (rowIndexReady()) {
        first = m_rowStarts[size_t(row)];
        last = m_rowStarts[size_t(row) + 1];
    } else if (m_hint < n && m_cells[m_hint].position() <= position) {
        // Mostly a few cells further on: forward from the hint in growing steps.
        first = m_hint;
        size_t step = 1;
        while (first + step < n && m_cells[first + step].position() < position) {
            first += step;
            step *= 2;
        }
        last = std::min(n, first + step + 1);
    }
    const Entry *it = std::lower_bound(m_cells.begin() + first, m_cells.begin() + last, position,
                                       [](const Entry &e, quint64 p) { return e.position() < p; });
    const size_t at = size_t(it - m_cells.begin());
    if (at < n && it->position() == position) {
        m_hint = at;
        return it;
    }
    // Missed: the hint goes just before the cell that follows, which the
    // next lookup in the row most likely asks for.
    m_hint = at > 0 ? at - 1 : 0;
    return nullptr;
}

const CellValue *SheetValues::cell(int row, int col) const
{
    const Entry *e = find(row, col);
    if (!e)
        return nullptr;
    CellValue &v = m_lookups[m_nextLookup];
    m_nextLookup = (m_nextLookup + 1) % kLookupSlots;
    v.kind = e->kind();
    if (v.kind == CellValue::String || v.kind == CellValue::Error) {
        v.number = 0;
        v.text = m_strings[stringOf(*e)];
    } else {
        v.number = numberOf(*e);
        v.text.clear();
    }
    return &v;
}

QString SheetValues::text(int row, int col, const QLocale &locale) const
{
    const Entry *e = find(row, col);
    if (!e)
        return QString();
    if (e->kind() == CellValue::String || e->kind() == CellValue::Error)
        return m_strings[stringOf(*e)];
    if (e->kind() == CellValue::Number) {
        // A mark, most of the time: kept whole in the cell, its text shared.
        if (!e->aside() && e->payload() >= 1 && e->payload() < quint32(kSharedWholeNumbers))
            return sharedWholeNumber(int(e->payload()));
        return numberText(numberOf(*e), locale);
    }
    CellValue v;
    v.kind = e->kind();
    v.number = numberOf(*e);
    return cellText(v, locale);
}

void SheetValues::dropCellsUnderMerges(std::vector<CellRange> merges)
{
    if (merges.empty() || m_cells.empty())
        return;
    restoreOrder();
    std::sort(merges.begin(), merges.end(),
              [](const CellRange &a, const CellRange &b) { return a.firstRow < b.firstRow; });
    // One sweep down the rows: the ranges that span the current row, by first
    // column, and the row after which each of them ends.
    using Active = std::multimap<int, CellRange>;
    Active active;
    using Expiry = std::pair<int, Active::iterator>;
    const auto later = [](const Expiry &a, const Expiry &b) { return a.first > b.first; };
    std::priority_queue<Expiry, std::vector<Expiry>, decltype(later)> expiry(later);
    size_t next = 0;
    int currentRow = 0;
    size_t kept = 0; // cells are kept by compacting in place: the write never passes the read
    m_lastRow = 0;
    m_lastColumn = 0;
    for (const Entry e : m_cells) {
        const int row = e.row();
        const int col = e.column();
        if (row != currentRow) {
            currentRow = row;
            for (; next < merges.size() && merges[next].firstRow <= row; ++next) {
                if (merges[next].lastRow >= row)
                    expiry.push({merges[next].lastRow, active.emplace(merges[next].firstColumn, merges[next])});
            }
            while (!expiry.empty() && expiry.top().first < row) {
                active.erase(expiry.top().second);
                expiry.pop();
            }
        }
        auto it = active.upper_bound(col);
        if (it != active.begin()) {
            const CellRange &m = std::prev(it)->second;
            if (col <= m.lastColumn && !(row == m.firstRow && col == m.firstColumn))
                continue;
        }
        m_lastRow = std::max(m_lastRow, row);
        m_lastColumn = std::max(m_lastColumn, col);
        m_cells[kept++] = e;
    }
    m_cells.truncate(kept);
    m_hint = 0;
    forgetRowIndex();
}

QString numberText(double v, const QLocale &locale)
{
    if (v >= 1 && v < kSharedWholeNumbers) {
        const int whole = int(v);
        if (whole == v)
            return sharedWholeNumber(whole);
    }
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (v == 0)
        return QStringLiteral("0");

    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return QString::number(qint64(v));

    // Fifteen significant digits, correctly rounded. When the shortest text that
    // reads back as v has no more than 15 digits, it is that rounding; otherwise
    // round explicitly ("%.14e").
    char digits[24];
    int count = 0;
    int exponent = 0; // of the first digit
    if (!fewDecimals(std::fabs(v), digits, count, exponent)) {
        char buf[40];
        const auto shortest = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
        const char *ePos = std::find(buf, shortest.ptr, 'e');
        const int shortestDigits = int(ePos - buf) - (ePos - buf > 1 ? 1 : 0); // without the point
        if (shortest.ec == std::errc() && shortestDigits <= 15) {
            digits[count++] = buf[0];
            for (const char *p = buf + 2; p < ePos; ++p)
                digits[count++] = *p;
            std::from_chars(ePos + 1 + (ePos[1] == '+' ? 1 : 0), shortest.ptr, exponent);
        } else {
            std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
            digits[0] = buf[0];
            std::memcpy(digits + 1, buf + 2, 14);
            count = 15;
            exponent = std::atoi(std::strchr(buf, 'e') + 1);
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const int pointPos = exponent + 1; // digits before the decimal point

    // Written into one buffer and made a text once: a class has thousands of
    // averages, and growing a text piece by piece costs an allocation a piece.
    const QString decimal = locale.decimalPoint();
    char16_t out[64];
    char16_t *p = out;
    const auto put = [&p](const char *from, int n) {
        for (int i = 0; i < n; ++i)
            *p++ = char16_t(from[i]);
    };
    const auto putDecimal = [&p, &decimal] {
        for (const QChar c : decimal.left(8))
            *p++ = c.unicode();
    };
    const auto putZeros = [&p](int n) {
        for (int i = 0; i < n; ++i)
            *p++ = u'0';
    };
    if (v < 0)
        *p++ = u'-';
    if (pointPos > 15 || pointPos < -3) {
        put(digits, 1);
        if (count > 1) {
            putDecimal();
            put(digits + 1, count - 1);
        }
        *p++ = u'E';
        char e[8];
        put(e, int(std::to_chars(e, e + sizeof e, exponent).ptr - e));
    } else if (pointPos <= 0) {
        *p++ = u'0';
        putDecimal();
        putZeros(-pointPos);
        put(digits, count);
    } else if (count <= pointPos) {
        put(digits, count);
        putZeros(pointPos - count);
    } else {
        put(digits, pointPos);
        putDecimal();
        put(digits + pointPos, count - pointPos);
    }
    return QString(reinterpret_cast<const QChar *>(out), p - out);
}

namespace {

// The locale's short date, but with the full year: a two-digit year is ambiguous
// for birth dates and is not what spreadsheet users see.
QString shortDateFormat(const QLocale &locale)
{
    QString f = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    f.replace(twoDigitYear, QStringLiteral("yyyy"));
    return f;
}

// The locale's time with seconds, without the time zone a long format carries.
QString timeFormat(const QLocale &locale)
{
    QString f = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    f.replace(zone, QStringLiteral(" "));
    return f.trimmed();
}

QString dateTimeText(double serial, const QLocale &locale)
{
    const ExcelDateTime dt = dateTimeFromExcelSerial(serial);
    if (!dt.time.isValid())
        return numberText(serial, locale); // beyond any calendar: show the number, never lose it
    if (!dt.date.isValid() && !dt.hasTime)
        return locale.toString(dt.time, timeFormat(locale)); // serial 0: midnight
    QString out;
    if (dt.date.isValid())
        out = locale.toString(dt.date, shortDateFormat(locale));
    if (dt.hasTime) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += locale.toString(dt.time, timeFormat(locale));
    }
    return out;
}

} // namespace

QString cellText(const CellValue &value, const QLocale &locale)
{
    switch (value.kind) {
    case CellValue::Empty:
        return QString();
    case CellValue::Number:
        return numberText(value.number, locale);
    case CellValue::String:
    case CellValue::Error:
        return value.text;
    case CellValue::Boolean:
        return value.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case CellValue::DateTime:
        return dateTimeText(value.number, locale);
    }
    return QString();
}
