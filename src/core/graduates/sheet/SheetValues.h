#pragma once

#include "core/graduates/sheet/CellValue.h"
#include "core/graduates/sheet/PodArray.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <vector>

// A rectangle of cells, corners included.
struct CellRange
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
};

// The values of a sheet's used range from cell (1,1), rows and columns counted
// from 1. Sparse and compact: a cell is 8 bytes (its position and kind, and a
// small whole number or the index of its text in a pool; any other number
// takes 8 bytes more, kept aside), so memory grows with the cells that hold a
// value, never with the area they span, and a workbook's shared strings are
// kept once however many cells show them.
//
// Cells are kept sorted by row, then column. Readers write them in that order,
// which is an append; a write out of order is appended too and the block is
// put back in order on the next read. Writing the same cell twice keeps the
// later value. Reads update a lookup hint (and may restore the order), so one
// block must not be read from several threads at once.
class SheetValues
{
public:
    // Rows and columns outside Excel's grid (1..1048576 × 1..16384) are the
    // reader's to reject; setCell ignores them so no caller can blow up the range.
    static constexpr int kMaxRow = 1048576;
    static constexpr int kMaxColumn = 16384;

    void setCell(int row, int col, CellValue v);
    // A Number, DateTime or Boolean cell without building a CellValue: the
    // readers' commonest write, half a million times for a large class.
    void setNumeric(int row, int col, CellValue::Kind kind, double number);
    // A text cell whose text is already in the pool (see addStrings).
    void setPooledString(int row, int col, qsizetype index);

    // Adds texts to the pool, as a shared-string table; returns the index of the first.
    qsizetype addStrings(std::vector<QString> strings);
    const QString &pooledString(qsizetype index) const { return m_strings[size_t(index)]; }

    // The cell's value, or nullptr when it holds none. The value is made up on
    // request: the pointer stays good until kLookupSlots further lookups on
    // this block, enough to compare a few cells side by side.
    const CellValue *cell(int row, int col) const;
    static constexpr int kLookupSlots = 4;
    QString text(int row, int col, const QLocale &locale = QLocale()) const;

    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }
    qsizetype cellCount() const;
    bool isEmpty() const { return cellCount() == 0; }

    // Forgets the values hidden under merged ranges, keeping each range's
    // top-left cell: spreadsheet programs show and use only that one, and
    // OpenDocument files never carry the others. Ranges are expected not to
    // overlap; where a broken file's do, a cell is judged by one of them.
    void dropCellsUnderMerges(std::vector<CellRange> merges);

    // Optional: lets a reader that knows its cell count avoid regrowth.
    void reserve(qsizetype cells) { m_cells.reserve(size_t(cells)); }

private:
    // A cell in eight bytes: row (21 bits), column (15), kind (3), whether its
    // value is kept aside (1) and 24 bits of value: a whole number up to
    // 16777215 (every mark, most dates) or the index of its text, else the
    // index of the value kept aside. Sorting by the bits sorts by row, then column.
    struct Entry
    {
        quint64 bits;
        quint64 position() const { return bits >> 28; }
        int row() const { return int(bits >> 43); }
        int column() const { return int((bits >> 28) & 0x7FFF); }
        CellValue::Kind kind() const { return CellValue::Kind((bits >> 25) & 7); }
        bool aside() const { return (bits >> 24) & 1; }
        quint32 payload() const { return quint32(bits & kPayloadMask); }
    };
    static constexpr quint64 kPayloadMask = 0xFFFFFF;
    static quint64 positionOf(int row, int col) { return (quint64(quint32(row)) << 15) | quint32(col); }
    void append(int row, int col, CellValue::Kind kind, quint64 payload, bool aside)
    {
        // In line: the readers write half a million cells of a large class through here.
        if (row < 1 || row > kMaxRow || col < 1 || col > kMaxColumn)
            return;
        const Entry e{(positionOf(row, col) << 28) | (quint64(kind) << 25) | (quint64(aside) << 24) | payload};
        if (!m_cells.empty() && e.position() <= m_cells.back().position())
            m_unordered = true;
        m_cells.push_back(e);
        m_lastRow = std::max(m_lastRow, row);
        m_lastColumn = std::max(m_lastColumn, col);
    }
    // A string's index in the pool, kept aside when it does not fit in the cell.
    void appendIndex(int row, int col, CellValue::Kind kind, quint64 index);
    // Keeps a value that does not fit in a cell; where it is kept.
    quint64 putAside(quint64 value);
    double numberOf(Entry e) const;
    size_t stringOf(Entry e) const { return e.aside() ? size_t(m_aside[e.payload()]) : e.payload(); }
    const Entry *find(int row, int col) const
    {
        // Reading row by row asks for the cell after the last one found, most
        // of the time: that is answered here, the rest by a search.
        const size_t next = m_hint + 1;
        if (!m_unordered && next < m_cells.size() && m_cells[next].position() == positionOf(row, col)) {
            m_hint = next;
            return &m_cells[next];
        }
        return search(row, col);
    }
    const Entry *search(int row, int col) const;
    void restoreOrder() const;
    bool rowIndexReady() const;
    void forgetRowIndex() const;

    mutable PodArray<Entry> m_cells;
    PodArray<quint64> m_aside; // values too large for a cell: fractions, large numbers, -0
    std::vector<QString> m_strings;
    mutable bool m_unordered = false;
    mutable size_t m_hint = 0; // where the last lookup landed: reading row by row hits it or its neighbour
    mutable std::vector<quint32> m_rowStarts; // where each row's cells start, once read out of turn
    mutable size_t m_indexedCells = 0;         // how many cells there were when that was worked out
    mutable CellValue m_lookups[kLookupSlots];
    mutable int m_nextLookup = 0;
    int m_lastRow = 0;
    int m_lastColumn = 0;
};

// The text a cell value gives under the standard value-to-text conversion:
// numbers in the shortest form with at most 15 significant digits and the
// locale's decimal separator (exponent form for very large and very small
// magnitudes, as in "1E20"), dates in the locale's short date format with the
// time when there is one, booleans "True" or "False", errors their text.
QString cellText(const CellValue &value, const QLocale &locale = QLocale());

// Just the number part of that conversion.
QString numberText(double v, const QLocale &locale = QLocale());
