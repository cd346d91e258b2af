/*
 * Reads the cell records of one worksheet substream, starting at that sheet's BOF record, into
 * SheetValues with 1-based rows and columns. read walks the records with a BiffRecordStream and
 * hands each one at the sheet's own nesting level to readCell, which picks a reader by record
 * type. Every number passes through setNumber, where the XF date flags and the 1904 setting from
 * Biff8Globals decide between Number and DateTime. A formula whose cached result is text only
 * records its cell; the STRING record after it fills that cell, and any other cell written in
 * between cancels the wait.
 */
#include "core/graduates/sheet/Biff8SheetReader.h"

#include "core/graduates/sheet/BiffContinuedReader.h"
#include "core/graduates/sheet/BiffRecordStream.h"
#include "core/graduates/sheet/ExcelSerial.h"
#include "core/graduates/sheet/XlsErrors.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;
// These are the top two bytes of a FORMULA record's 8-byte result. All ones there is a NaN bit
// pattern, so no real number looks like this; it marks a result whose type is in byte 6 and whose
// value is in byte 8.
constexpr std::uint16_t kFormulaNotANumber = 0xFFFF;

enum FormulaResult : std::uint8_t { FormulaString = 0, FormulaBoolean = 1, FormulaError = 2, FormulaEmpty = 3 };

// Cells are stored 0-based and delivered 1-based, so the first cell is (1, 1) and a pending row of
// -1 can never be a real row.
int rowOf(const BiffRecord &r) { return r.u16(0) + 1; }
int colOf(const BiffRecord &r) { return r.u16(2) + 1; }
int xfOf(const BiffRecord &r) { return r.u16(4); }

} // namespace

// Bit 1 chooses how the upper 30 bits are read: as a signed integer, or as the top 30 bits of a
// double. Bit 0 then divides by 100. For example, 0x193 is the integer 100 divided by 100, giving
// 1.0, while 0x3FF00000 is the double 1.0 itself.
double decodeRk(std::uint32_t rk)
{
    double v;
    if (rk & 0x02) {
        // The shift of the signed value keeps the sign, so 0xFFFFFFFE gives -1.
        v = double(std::int32_t(rk) >> 2);
    } else {
        // The 30 kept bits become the high end of the double, and its low 34 bits are zero.
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

QString biffErrorText(std::uint8_t code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2B: return QStringLiteral("#GETTING_DATA");
    default: return QStringLiteral("#N/A"); // 0x2A, and whatever a writer made up
    }
}

Biff8SheetReader::Biff8SheetReader(const Biff8Globals &globals, SheetValues &values)
    : m_globals(globals)
    , m_values(values)
{
}

// The stream is not owned: the records are views into it, so it must outlive this call.
QString Biff8SheetReader::read(const QByteArray &stream, std::uint32_t offset)
{
    BiffRecordStream records(stream, qsizetype(offset));
    BiffRecord r;
    if (!records.next(r))
        return XlsErrors::truncated();
    // The first record must be a BOF with a BIFF8 version and a worksheet substream type; a chart
    // or macro sheet offset fails here.
    if (r.type != BiffType::Bof || r.data.size() < 4 || r.u16(0) != kBiff8Version
        || r.u16(2) != kWorksheetSubstream)
        return XlsErrors::badRecord(r.type, r.offset);
    // Charts drawn on the sheet bring their own BOF ... EOF inside it.
    int depth = 1;
    while (records.next(r)) {
        if (r.type == BiffType::Bof) {
            ++depth;
        } else if (r.type == BiffType::Eof) {
            if (--depth == 0)
                return {};
        } else if (depth == 1 && !readCell(r, records)) {
            // Only readLabelSst sets a specific error; every other failed cell record reports its
            // type and offset.
            return m_error.isEmpty() ? XlsErrors::badRecord(r.type, r.offset) : m_error;
        }
    }
    // The stream ran out, or a record was cut off, before the EOF matching the sheet's BOF.
    return XlsErrors::truncated();
}

bool Biff8SheetReader::readCell(const BiffRecord &r, BiffRecordStream &records)
{
    const qsizetype n = r.data.size();
    switch (r.type) {
    case BiffType::LabelSst:
        return readLabelSst(r);
    case BiffType::Label:
    case BiffType::RString:
        return readLabel(r, records);
    case BiffType::Number:
        // The minimum is row, column and XF (6 bytes) plus the 8-byte double.
        if (n < 14)
            return false;
        setNumber(rowOf(r), colOf(r), xfOf(r), r.f64(6));
        return true;
    case BiffType::Rk:
        if (n < 10)
            return false;
        setNumber(rowOf(r), colOf(r), xfOf(r), decodeRk(r.u32(6)));
        return true;
    case BiffType::MulRk:
        return readMulRk(r);
    case BiffType::BoolErr:
        return readBoolErr(r);
    case BiffType::Formula:
        return readFormula(r);
    case BiffType::String:
        return readFormulaString(r, records);
    // Blank, MulBlank and every unknown record are accepted and ignored, so they never make the
    // read fail.
    default:
        return true;
    }
}

void Biff8SheetReader::set(int row, int col, CellValue value)
{
    // Any cell written here ends a pending formula string, so a STRING record that comes later
    // finds no cell to fill.
    m_pendingRow = m_pendingCol = -1;
    m_values.setCell(row, col, std::move(value));
}

void Biff8SheetReader::setNumber(int row, int col, int xf, double value)
{
    // An infinite or NaN value is stored as the #NUM! error text instead of a number.
    if (!std::isfinite(value)) {
        set(row, col, CellValue::fromError(biffErrorText(0x24)));
        return;
    }
    // This path writes through setNumeric rather than set, so the pending formula cell has to be
    // cancelled here as well.
    m_pendingRow = m_pendingCol = -1;
    if (m_globals.xfIsDate(xf)) {
        // A 1904 workbook's day numbers are shifted into the 1900 system that CellValue expects
        // for DateTime.
        const double serial = m_globals.date1904 ? value + kDate1904Offset : value;
        // A day number outside Excel's calendar stays a plain number.
        if (serial >= 0 && serial <= kMaxExcelSerial + 1) {
            m_values.setNumeric(row, col, CellValue::DateTime, serial);
            return;
        }
    }
    m_values.setNumeric(row, col, CellValue::Number, value);
}

bool Biff8SheetReader::readLabelSst(const BiffRecord &r)
{
    if (r.data.size() < 10)
        return false;
    const std::uint32_t index = r.u32(6);
    // An index past the shared string table fails with its own error text instead of the generic
    // bad-record one.
    if (index >= m_globals.sharedStrings.size()) {
        m_error = XlsErrors::badStringIndex(index);
        return false;
    }
    set(rowOf(r), colOf(r), CellValue::fromString(m_globals.sharedStrings[index]));
    return true;
}

bool Biff8SheetReader::readLabel(const BiffRecord &r, BiffRecordStream &records)
{
    // The layout is row, column, XF, a 2-byte character count at 6, and the flags byte at 8, so at
    // least 9 bytes are needed.
    if (r.data.size() < 9)
        return false;
    // The text may run on into CONTINUE records, and those are consumed from the stream so the
    // main loop does not see them.
    BiffContinuedReader reader(records.withContinues(r.data.sliced(8)));
    QString text;
    if (!reader.unicodeString(r.u16(6), false, text))
        return false;
    set(rowOf(r), colOf(r), CellValue::fromString(text));
    return true;
}

bool Biff8SheetReader::readMulRk(const BiffRecord &r)
{
    const qsizetype n = r.data.size();
    // After 4 bytes of row and first column come 6-byte XF+RK pairs, then a 2-byte last column.
    // For example, 18 bytes give (18 - 6) / 6 = 2 cells, at XF offsets 4 and 10. At least one pair
    // is required.
    if (n < 12 || (n - 6) % 6 != 0)
        return false;
    const int row = rowOf(r);
    const int firstCol = colOf(r);
    const int count = int((n - 6) / 6);
    for (int i = 0; i < count; ++i)
        setNumber(row, firstCol + i, r.u16(4 + 6 * i), decodeRk(r.u32(6 + 6 * i)));
    return true;
}

bool Biff8SheetReader::readBoolErr(const BiffRecord &r)
{
    if (r.data.size() < 8)
        return false;
    // Byte 6 holds the value and byte 7 the kind: non-zero means byte 6 is an error code, zero
    // means it is a boolean.
    const std::uint8_t value = r.u8(6);
    set(rowOf(r), colOf(r),
        r.u8(7) ? CellValue::fromError(biffErrorText(value)) : CellValue::fromBoolean(value != 0));
    return true;
}

bool Biff8SheetReader::readFormula(const BiffRecord &r)
{
    // The record needs 6 bytes of position, 8 of result, 2 of options and 4 more before the
    // formula itself.
    if (r.data.size() < 20)
        return false;
    const int row = rowOf(r);
    const int col = colOf(r);
    if (r.u16(12) != kFormulaNotANumber) {
        setNumber(row, col, xfOf(r), r.f64(6));
        return true;
    }
    switch (r.u8(6)) {
    case FormulaString:
        // Nothing is written yet; readFormulaString fills this cell when the STRING record
        // arrives.
        m_pendingRow = row;
        m_pendingCol = col;
        return true;
    case FormulaBoolean:
        set(row, col, CellValue::fromBoolean(r.u8(8) != 0));
        return true;
    case FormulaError:
        set(row, col, CellValue::fromError(biffErrorText(r.u8(8))));
        return true;
    case FormulaEmpty:
        set(row, col, CellValue::fromString(QString()));
        return true;
    default:
        // An unknown result type fails the whole sheet with a bad-record error.
        return false;
    }
}

bool Biff8SheetReader::readFormulaString(const BiffRecord &r, BiffRecordStream &records)
{
    if (r.data.size() < 3)
        return false;
    // The STRING record holds a 2-byte character count and then the flags byte, so the text starts
    // at byte 2.
    BiffContinuedReader reader(records.withContinues(r.data.sliced(2)));
    QString text;
    if (!reader.unicodeString(r.u16(0), false, text))
        return false;
    // A STRING record with no formula waiting for it belongs to nothing we read.
    if (m_pendingRow > 0)
        set(m_pendingRow, m_pendingCol, CellValue::fromString(text));
    return true;
}
