#pragma once

#include "core/graduates/sheet/CellValue.h"

#include <QLocale>
#include <QString>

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
// from 1. Sparse: memory grows with the cells that hold a value, never with the
// area they span, so a lone cell in the far corner of a sheet costs one entry.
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
    const CellValue *cell(int row, int col) const;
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
    struct Entry
    {
        quint64 key; // row << 32 | column: sorting by key sorts by row, then column
        CellValue value;
    };
    static quint64 keyOf(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    void restoreOrder() const;

    mutable std::vector<Entry> m_cells;
    mutable bool m_unordered = false;
    mutable size_t m_hint = 0; // where the last lookup landed: reading row by row hits it or its neighbour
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
