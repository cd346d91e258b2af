/*
 * Turns a worksheet part's XML into the cells of a SheetValues. The handler tracks whether it is
 * inside sheetData and inside a cell. Row and c elements set the current position, type and style,
 * characters collects the text of v and of inline t, and the end of c converts that text by the
 * cell type and stores it. Merge ranges found outside sheetData are kept for the caller. After
 * fail(), new elements are ignored, nothing more is stored and the shortcut is withdrawn.
 */
#include "core/graduates/sheet/XlsxSheetHandler.h"

#include "core/graduates/sheet/ExcelSerial.h"
#include "core/graduates/sheet/WorkbookReader.h"
#include "core/graduates/sheet/XlsxParts.h"
#include "core/graduates/sheet/XmlVocabularies.h"

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

// Parses an A1 reference with optional '$' signs, case-insensitively. "$B$4" gives column 2, row
// 4; "XFD1" gives ((24·26+6)·26+4) = 16384. At most three letters and seven digits are read, so c
// and r cannot overflow before the range check.
bool parseCellReference(std::string_view ref, int *row, int *col)
{
    const char *p = ref.data();
    const char *end = p + ref.size();
    long long c = 0;
    int letters = 0;
    while (p < end && *p == '$')
        ++p;
    for (; p < end && ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')); ++p) {
        if (++letters > 3)
            return false;
        // OR-ing with 0x20 lowercases an ASCII letter.
        c = c * 26 + ((*p | 0x20) - 'a' + 1);
    }
    if (p < end && *p == '$')
        ++p;
    long long r = 0;
    int digits = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        if (++digits > 7)
            return false;
        r = r * 10 + (*p - '0');
    }
    // The whole ref must be consumed and both parts present, so "B4:C4", "4" and "B" fail.
    if (p != end || letters == 0 || digits == 0)
        return false;
    if (c < 1 || c > SheetValues::kMaxColumn || r < 1 || r > SheetValues::kMaxRow)
        return false;
    *row = int(r);
    *col = int(c);
    return true;
}

XlsxSheetHandler::XlsxSheetHandler(SheetValues &values, qsizetype sharedFirst, qsizetype sharedCount,
                                   const std::vector<bool> &dateFormats, bool date1904)
    : m_values(values), m_sharedFirst(sharedFirst), m_sharedCount(sharedCount), m_dateFormats(dateFormats),
      m_date1904(date1904)
{
}

void XlsxSheetHandler::startElement(const XmlName &name, const XmlAttributes &attributes)
{
    onStart(name, attributes);
    updateOffer();
}

void XlsxSheetHandler::endElement(const XmlName &name)
{
    onEnd(name);
    updateOffer();
}

void XlsxSheetHandler::updateOffer()
{
    // The cells of sheetData go the short way; everything else, and every
    // cell the shortcut declines, through the events.
    offerElements(m_sheetDataDepth > 0 && !m_inCell && !hasFailed());
}

void XlsxSheetHandler::onStart(const XmlName &name, const XmlAttributes &attributes)
{
    // After a failure nothing new is recorded; end events still run so the depths unwind.
    if (hasFailed() || !name.in(Ooxml::kSpreadsheet))
        return;
    if (name.isLocal("sheetData")) {
        ++m_sheetDataDepth;
        return;
    }
    // Outside sheetData only mergeCell matters, and it may come after sheetData.
    if (m_sheetDataDepth == 0) {
        if (name.isLocal("mergeCell"))
            addMerge(attributes.value("ref"));
        return;
    }
    // Between cells, row sets the row and c opens a cell; other elements are ignored.
    if (!m_inCell) {
        if (name.isLocal("row"))
            startRow(attributes);
        else if (name.isLocal("c"))
            startCell(attributes.value("r"), attributes.value("t"), attributes.value("s"));
        return;
    }
    // A v inside an inline string is not the cell's value. A v marks m_hasValue even when it holds
    // no text.
    if (name.isLocal("v") && m_inlineDepth == 0) {
        m_collect = Collect::Value;
        m_hasValue = true;
        m_value.clear();
    } else if (name.isLocal("is")) {
        ++m_inlineDepth;
    } else if (name.isLocal("rPh")) {
        // Text under a phonetic run is not collected.
        ++m_phoneticDepth;
    } else if (name.isLocal("t") && m_inlineDepth > 0 && m_phoneticDepth == 0) {
        m_collect = Collect::InlineText;
    }
}

// There is no failure check here, because depths must keep unwinding; finishCell checks for
// failure itself.
void XlsxSheetHandler::onEnd(const XmlName &name)
{
    if (!name.in(Ooxml::kSpreadsheet))
        return;
    if (name.isLocal("sheetData")) {
        if (m_sheetDataDepth > 0)
            --m_sheetDataDepth;
        return;
    }
    if (!m_inCell)
        return;
    if (name.isLocal("c")) {
        finishCell();
        // Cleared after finishing, so updateOffer can resume the shortcut.
        m_inCell = false;
    } else if (name.isLocal("v") || name.isLocal("t")) {
        m_collect = Collect::None;
    } else if (name.isLocal("is")) {
        if (m_inlineDepth > 0)
            --m_inlineDepth;
    } else if (name.isLocal("rPh")) {
        if (m_phoneticDepth > 0)
            --m_phoneticDepth;
    }
}

void XlsxSheetHandler::addMerge(const char *ref)
{
    // "B4:C4"; a range of one cell merges nothing, and an unreadable one is
    // left alone rather than refusing a sheet whose values are all there.
    const char *colon = ref ? std::strchr(ref, ':') : nullptr;
    // With no colon there is nothing to merge. A first part longer than 20 characters is longer
    // than any valid reference (12 at most), so it is dropped.
    if (!colon || colon - ref > 20)
        return;
    const std::string first(ref, size_t(colon - ref));
    CellRange range;
    int row2 = 0;
    int col2 = 0;
    if (!parseCellReference(first.c_str(), &range.firstRow, &range.firstColumn)
        || !parseCellReference(colon + 1, &row2, &col2))
        return;
    // Corners are normalised: "C5:B4" gives rows 4–5 and columns 2–3.
    range.lastRow = std::max(range.firstRow, row2);
    range.lastColumn = std::max(range.firstColumn, col2);
    range.firstRow = std::min(range.firstRow, row2);
    range.firstColumn = std::min(range.firstColumn, col2);
    // Merges share the cell cap; going past it fails the sheet.
    if (m_merges.size() >= size_t(kMaxWorkbookCells)) {
        fail(WorkbookErrors::tooManyCells());
        return;
    }
    m_merges.push_back(range);
}

void XlsxSheetHandler::characters(const char *text, int len)
{
    // Text can arrive in several pieces, so it is appended.
    if (m_collect == Collect::Value)
        m_value.append(text, size_t(len));
    else if (m_collect == Collect::InlineText)
        m_inlineText.append(text, size_t(len));
}

void XlsxSheetHandler::startRow(const XmlAttributes &attributes)
{
    long long r = 0;
    const char *ref = attributes.value("r");
    // A row without r is the one after the previous row.
    if (!ref) {
        r = m_row + 1LL;
    } else if (!parseXmlInt(ref, &r)) {
        // The message quotes at most 20 characters of the bad value.
        fail(WorkbookErrors::cellOutOfRange(QStringLiteral("у рядку «%1»").arg(QString::fromUtf8(ref).left(20))));
        return;
    }
    if (r < 1 || r > SheetValues::kMaxRow) {
        fail(WorkbookErrors::cellOutOfRange(QStringLiteral("у рядку %1").arg(r)));
        return;
    }
    m_row = int(r);
    // Reset so that cells without r in this row start at column 1.
    m_col = 0;
}

void XlsxSheetHandler::startCell(const char *ref, const char *typeAttr, const char *styleAttr)
{
    // Per-cell state is reset so that the previous cell's text and depths cannot leak into this
    // one.
    m_inCell = true;
    m_hasValue = false;
    m_collect = Collect::None;
    m_inlineDepth = 0;
    m_phoneticDepth = 0;
    m_value.clear();
    m_inlineText.clear();

    if (ref) {
        int row = 0;
        int col = 0;
        // A bad reference fails the sheet; m_inCell stays true, so the cell's elements are still
        // matched until its end.
        if (!parseCellReference(ref, &row, &col)) {
            fail(WorkbookErrors::cellOutOfRange(QString::fromUtf8(ref).left(20)));
            return;
        }
        m_row = row;
        m_col = col;
    } else {
        // Cells without a reference follow the previous one.
        if (m_row == 0)
            m_row = 1;
        // A cell without r before any row goes to row 1; its column is one past the last cell's
        // column.
        if (++m_col > SheetValues::kMaxColumn) {
            fail(WorkbookErrors::cellOutOfRange(QStringLiteral("у рядку %1 за стовпцем XFD").arg(m_row)));
            return;
        }
    }

    // A missing t means a number.
    const std::string_view type(typeAttr ? typeAttr : "n");
    if (type == "s")
        m_type = Type::SharedString;
    else if (type == "str")
        m_type = Type::FormulaString;
    else if (type == "inlineStr")
        m_type = Type::InlineString;
    else if (type == "b")
        m_type = Type::Boolean;
    else if (type == "e")
        m_type = Type::Error;
    else if (type == "d")
        m_type = Type::Date;
    else
        m_type = Type::Number; // "n", and anything unknown is read as a number if it is one
    long long style = 0;
    // An unreadable s gives style 0. A negative value is kept and later ignored by numberOrDate.
    m_style = parseXmlInt(styleAttr, &style) ? style : 0;
}

CellValue XlsxSheetHandler::numberOrDate(bool isDateType) const
{
    double v = 0;
    if (!parseXmlNumber(m_value, &v))
        return CellValue::fromString(QString::fromUtf8(m_value)); // never lose what was there
    // A style index outside dateFormats, or no styles part at all, counts as not a date.
    const bool isDate = isDateType
        || (m_style >= 0 && size_t(m_style) < m_dateFormats.size() && m_dateFormats[size_t(m_style)]);
    if (!isDate)
        return CellValue::fromNumber(v);
    // Serials in the 1904 date system are shifted by kDate1904Offset before being stored.
    return CellValue::fromDateTime(m_date1904 ? v + kDate1904Offset : v);
}

void XlsxSheetHandler::finishCell()
{
    if (hasFailed())
        return;
    // Inline text is stored whether or not a v appeared; empty text stores nothing.
    if (m_type == Type::InlineString) {
        if (!m_inlineText.empty())
            store(CellValue::fromString(decodeOoxmlEscapes(QString::fromUtf8(m_inlineText))));
        return;
    }
    if (!m_hasValue || m_value.empty())
        return; // no value, or a formula that was never calculated
    if (m_type == Type::SharedString) {
        long long index = -1;
        // The index must fall inside the shared table read for this workbook: with 10 strings,
        // "10" fails. An empty pooled string is skipped before countCell, so it does not count
        // toward the cap.
        if (!parseXmlInt(m_value.c_str(), &index) || index < 0 || index >= m_sharedCount) {
            fail(QStringLiteral("посилання на відсутній спільний рядок %1").arg(QString::fromUtf8(m_value).left(20)));
            return;
        }
        // The cell keeps the index of the shared text, not a copy.
        if (!m_values.pooledString(m_sharedFirst + index).isEmpty() && countCell())
            m_values.setPooledString(m_row, m_col, m_sharedFirst + index);
    } else if (m_type == Type::FormulaString) {
        store(CellValue::fromString(decodeOoxmlEscapes(QString::fromUtf8(m_value))));
    } else if (m_type == Type::Boolean) {
        // "1", "true" and "on" read as true; anything else reads as false.
        store(CellValue::fromBoolean(xmlTrue(m_value.c_str())));
    } else if (m_type == Type::Error) {
        // The error code is kept as text, with surrounding whitespace trimmed.
        store(CellValue::fromError(QString::fromUtf8(m_value).trimmed()));
    } else if (m_type == Type::Date) {
        double serial = 0;
        // t="d" carries ISO text; text that cannot be read as a date is kept as a string.
        if (excelSerialFromIsoText(QString::fromUtf8(m_value), &serial))
            store(CellValue::fromDateTime(serial));
        else
            store(CellValue::fromString(QString::fromUtf8(m_value)));
    } else {
        // Numbers, and cells of unknown type, may still become dates through their style.
        store(numberOrDate(false));
    }
}

void XlsxSheetHandler::store(CellValue value)
{
    // Empty strings are neither stored nor counted.
    if (value.kind == CellValue::String && value.text.isEmpty())
        return;
    if (countCell())
        m_values.setCell(m_row, m_col, std::move(value));
}

bool XlsxSheetHandler::countCell()
{
    // m_stored counts only stored cells; with a cap of N, storing cell N+1 fails the sheet.
    if (++m_stored > kMaxWorkbookCells) {
        fail(WorkbookErrors::tooManyCells());
        return false;
    }
    return true;
}
