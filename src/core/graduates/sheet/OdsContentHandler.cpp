/*
 * Turns the parse events of an OpenDocument spreadsheet's content.xml into the cell values of one
 * table. startElement and endElement pass each tag to onStart or onEnd and then call updateOffer,
 * which lets the cells between a captured row's cells be taken by the shortcut rather than by
 * events. Flags and depths (m_spreadsheet, m_tableDepth, m_inRow, m_inCell and the cell's depths)
 * track where the reader stands. Each cell's value is its error text, its typed attribute, or else
 * its paragraph text. A row's cells wait in m_rowCells until the row ends, and are then written
 * once for each repeat into m_target. Over-long text, cells past the grid and too many cells stop
 * the reading through fail.
 */
#include "core/graduates/sheet/OdsContentHandler.h"

#include "core/graduates/sheet/ExcelSerial.h"
#include "core/graduates/sheet/WorkbookReader.h"
#include "core/graduates/sheet/XlsxParts.h"
#include "core/graduates/sheet/XmlVocabularies.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

using Odf::kCalcExt;
using Odf::kDrawing;
using Odf::kOffice;
using Odf::kTable;
using Odf::kText;

// No spreadsheet cell holds more text than this (Excel stops at 32,767 characters).
constexpr size_t kMaxCellTextBytes = 1 << 20;

// Only these four bytes are XML white space; other control bytes stay in the text.
bool isMarkupSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the white space of text stays as it is written: single spaces
// between words, none first when a space came just before (afterSpace).
// Most cells' text is like that, and is then taken whole.
bool spacedPlainly(const char *text, size_t len, bool afterSpace)
{
    for (size_t i = 0; i < len; ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) > ' ')
            continue;
        // Tab, newline and carriage return always fail. A space fails only when a space came just
        // before it, so "a b" passes but "a  b" fails, and " a" fails when afterSpace is set.
        if (c != ' ' ? isMarkupSpace(c) : (i == 0 ? afterSpace : text[i - 1] == ' '))
            return false;
    }
    return true;
}

qint64 repeatCount(const char *text)
{
    // An absent, unreadable or below-one count means 1, so "0" gives 1 and "3" gives 3.
    long long n = 1;
    if (!text || !parseXmlInt(text, &n) || n < 1)
        return 1;
    return std::min<qint64>(n, OdsContentHandler::kMaxRepeat);
}

// ISO 8601 duration as office:time-value carries it ("PT10H20M30S", "-PT1H",
// "P1DT2H"): the fraction of a day it stands for.
bool parseDuration(const QString &text, double *days)
{
    // Groups: 1 the sign, 2 days, 3 hours, 4 minutes, 5 seconds; years and months are not
    // accepted.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(-)?P(?:(\\d+(?:\\.\\d+)?)D)?(?:T(?:(\\d+(?:\\.\\d+)?)H)?(?:(\\d+(?:\\.\\d+)?)M)?(?:(\\d+(?:\\.\\d+)?)S)?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    // A bare "P" or a trailing "T" matches with every part empty, so both are rejected here.
    if (!m.hasMatch() || text.trimmed() == QLatin1String("P") || text.trimmed().endsWith(QLatin1Char('T')))
        return false;
    const double d = m.captured(2).toDouble();
    const double h = m.captured(3).toDouble();
    const double min = m.captured(4).toDouble();
    const double s = m.captured(5).toDouble();
    // PT10H20M30S gives (10 + (20 + 30/60)/60)/24 = 10.341667/24 ≈ 0.43090; P1DT2H gives 1 + 2/24
    // ≈ 1.0833.
    double v = d + (h + (min + s / 60.0) / 60.0) / 24.0;
    if (!m.captured(1).isEmpty())
        v = -v;
    if (!std::isfinite(v))
        return false;
    *days = v;
    return true;
}

} // namespace

OdsContentHandler::OdsContentHandler(const QString &wantedTable) : m_wantedTable(wantedTable) {}

SheetValues OdsContentHandler::takeValues()
{
    // Moves the values out, so call it once, after the parse.
    return m_capturedWanted ? std::move(m_wanted) : std::move(m_first);
}

void OdsContentHandler::startElement(const XmlName &name, const XmlAttributes &attributes)
{
    onStart(name, attributes);
    updateOffer();
}

void OdsContentHandler::endElement(const XmlName &name)
{
    onEnd(name);
    updateOffer();
}

// The shortcut is offered only between the cells of a row of the top-level captured table, and
// never after a failure.
void OdsContentHandler::updateOffer()
{
    // The cells of the sheet's rows go the short way; everything else, and
    // every cell the shortcut declines, through the events.
    offerElements(m_inRow && !m_inCell && m_tableDepth == 1 && m_capturing && m_spreadsheet && !hasFailed());
}

void OdsContentHandler::onStart(const XmlName &name, const XmlAttributes &attributes)
{
    if (hasFailed())
        return;
    // Everything inside a cell goes to startInCell, so nested elements never count as tables, rows
    // or cells of the sheet.
    if (m_inCell) {
        startInCell(name, attributes);
        return;
    }
    if (name.is(kOffice, "spreadsheet")) {
        m_spreadsheet = true;
        return;
    }
    if (!m_spreadsheet || !name.in(kTable))
        return;
    if (name.isLocal("table")) {
        // Only the outermost table starts a capture; nested tables only raise the depth.
        if (++m_tableDepth == 1)
            startTable(attributes);
        return;
    }
    // Rows of tables that are not captured are not read at all.
    if (m_tableDepth != 1 || !m_capturing)
        return;
    if (name.isLocal("table-row"))
        startRow(attributes);
    else if (m_inRow && (name.isLocal("table-cell") || name.isLocal("covered-table-cell"))) {
        CellAttributes cell;
        cell.repeat = attributes.value(kTable, "number-columns-repeated");
        const bool covered = name.isLocal("covered-table-cell");
        // A covered cell needs only its repeat count.
        if (!covered) {
            cell.valueType = attributes.value(kOffice, "value-type");
            cell.extValueType = attributes.value(kCalcExt, "value-type");
            cell.value = attributes.value(kOffice, "value");
            cell.dateValue = attributes.value(kOffice, "date-value");
            cell.timeValue = attributes.value(kOffice, "time-value");
            cell.booleanValue = attributes.value(kOffice, "boolean-value");
            cell.stringValue = attributes.value(kOffice, "string-value");
        }
        startCell(covered, cell);
    }
}

void OdsContentHandler::onEnd(const XmlName &name)
{
    if (m_inCell) {
        // A depth above zero means a child element closes; when it is the element that started a
        // skip or a paragraph, that region ends. Depth zero is the cell's own end tag.
        if (m_cellDepth > 0) {
            if (m_skipDepth > 0 && m_skipDepth == m_cellDepth)
                m_skipDepth = 0;
            if (m_paragraphDepth > 0 && m_paragraphDepth == m_cellDepth)
                m_paragraphDepth = 0;
            --m_cellDepth;
            return;
        }
        endCell();
        return;
    }
    if (!name.in(kTable)) {
        if (name.is(kOffice, "spreadsheet"))
            m_spreadsheet = false;
        return;
    }
    if (name.isLocal("table") && m_tableDepth > 0) {
        // Leaving the outermost table stops the capture and drops the target.
        if (--m_tableDepth == 0) {
            m_capturing = false;
            m_target = nullptr;
        }
    } else if (name.isLocal("table-row") && m_inRow && m_tableDepth == 1) {
        endRow();
    }
}

void OdsContentHandler::startTable(const XmlAttributes &attributes)
{
    const QString tableName = QString::fromUtf8(attributes.value(kTable, "name"));
    const bool first = m_tablesSeen++ == 0;
    // Only the first table of the wanted name is taken, and an empty name never matches.
    const bool wanted = !m_capturedWanted && !m_wantedTable.isEmpty() && tableName == m_wantedTable;
    m_capturing = first || wanted;
    if (wanted) {
        m_capturedWanted = true;
        m_target = &m_wanted;
    } else {
        // The first table goes to m_first unless it is the wanted one; a later table that is not
        // wanted has no target.
        m_target = first ? &m_first : nullptr;
    }
    if (wanted && first)
        m_target = &m_wanted;
    // Row numbers and the stored count start afresh for each table.
    m_row = 1;
    m_stored = 0;
}

void OdsContentHandler::startRow(const XmlAttributes &attributes)
{
    m_inRow = true;
    m_rowRepeat = repeatCount(attributes.value(kTable, "number-rows-repeated"));
    m_col = 1;
    // Cells wait for endRow so that every bound is checked before any of the row is written, and
    // each is written once per repeated row.
    m_rowCells.clear();
}

void OdsContentHandler::startCell(bool covered, const CellAttributes &attributes)
{
    // Every piece of per-cell state is reset here, covered cells included.
    m_cellRepeat = repeatCount(attributes.repeat);
    m_inCell = true;
    m_cellDepth = 0;
    m_skipDepth = 0;
    m_paragraphDepth = 0;
    m_paragraphs = 0;
    m_text.clear();
    m_value.clear();
    m_valueType = ValueType::Other;
    m_hasStringValue = false;
    m_textUse = TextUse::None;
    if (covered) {
        // Hidden under a merged cell: takes its place in the row, shows nothing.
        return;
    }
    // A calcext error type wins over office:value-type: the cell's text becomes an error value.
    if (attributes.extValueType && std::strcmp(attributes.extValueType, "error") == 0) {
        m_textUse = TextUse::Error;
        return;
    }
    // An absent or unknown type leaves ValueType::Other, so the value comes from the text.
    const std::string_view type(attributes.valueType ? attributes.valueType : "");
    const char *valueAttr = nullptr;
    if (type == "float" || type == "percentage" || type == "currency") {
        m_valueType = ValueType::Number;
        valueAttr = attributes.value;
    } else if (type == "date") {
        m_valueType = ValueType::Date;
        valueAttr = attributes.dateValue;
    } else if (type == "time") {
        m_valueType = ValueType::Time;
        valueAttr = attributes.timeValue;
    } else if (type == "boolean") {
        m_valueType = ValueType::Boolean;
        valueAttr = attributes.booleanValue;
    } else if (type == "string") {
        m_valueType = ValueType::String;
        valueAttr = attributes.stringValue;
        // This tells an absent office:string-value from an empty one.
        m_hasStringValue = valueAttr != nullptr;
    }
    if (valueAttr)
        m_value = valueAttr;
    // The paragraphs are the value for strings, and the fallback when a typed
    // value is missing or unreadable.
    m_textUse = TextUse::Value;
}

void OdsContentHandler::startInCell(const XmlName &name, const XmlAttributes &attributes)
{
    ++m_cellDepth;
    // Deeper elements of a skipped part, and everything in a covered cell, are ignored.
    if (m_skipDepth > 0 || m_textUse == TextUse::None)
        return;
    // The depth is remembered so that onEnd can end the skip when this element closes.
    if (name.is(kOffice, "annotation") || name.in(kDrawing) || name.is(kText, "note")) {
        m_skipDepth = m_cellDepth;
        return;
    }
    if (!name.in(kText))
        return;
    // Outside a paragraph, only text:p or text:h starts the collection of text.
    if (m_paragraphDepth == 0) {
        if (name.isLocal("p") || name.isLocal("h")) {
            startParagraph();
            m_paragraphDepth = m_cellDepth;
        }
        return;
    }
    if (name.isLocal("s") || name.isLocal("tab") || name.isLocal("line-break"))
        m_afterRawSpace = false; // a written space or break is no markup white space
    if (name.isLocal("s")) {
        long long count = 1;
        const char *c = attributes.value(kText, "c");
        // A missing c means one space, and so does an unreadable or negative one; c="0" appends
        // none.
        if (c && (!parseXmlInt(c, &count) || count < 0))
            count = 1;
        // Checked before appending, so a huge count never reaches the string.
        if (size_t(count) > kMaxCellTextBytes) {
            fail(QStringLiteral("клітинка з надто довгим текстом"));
            return;
        }
        m_text.append(size_t(count), ' ');
        // The empty append only runs the cap check.
        appendText("", 0);
    } else if (name.isLocal("tab")) {
        appendText("\t", 1);
    } else if (name.isLocal("line-break")) {
        appendText("\n", 1);
    }
}

void OdsContentHandler::startParagraph()
{
    // Paragraphs after the first are joined by a newline; each starts as if after a space, so its
    // leading white space is dropped.
    if (m_paragraphs++ > 0)
        appendText("\n", 1);
    m_afterRawSpace = true;
}

void OdsContentHandler::characters(const char *text, int len)
{
    // Text outside paragraphs, in skipped parts or in cells with no text use is dropped.
    if (!m_inCell || m_paragraphDepth == 0 || m_skipDepth > 0 || m_textUse == TextUse::None)
        return;
    paragraphText(text, size_t(len));
}

void OdsContentHandler::paragraphText(const char *text, size_t len)
{
    // OpenDocument text collapses every run of white space in the markup to one
    // space and drops it at the start of a paragraph; spaces meant to stay are
    // written as text:s, tabs and breaks as elements.
    if (spacedPlainly(text, len, m_afterRawSpace)) {
        if (len > 0) {
            m_text.append(text, len);
            m_afterRawSpace = text[len - 1] == ' ';
        }
        appendText("", 0);
        return;
    }
    const char *end = text + len;
    const char *p = text;
    // Each pass copies a run of other bytes, then writes one space for a run of white space unless
    // one was just written. With m_afterRawSpace false, "a \n b" becomes "a b".
    while (p < end) {
        const char *run = p;
        while (p < end && !isMarkupSpace(*p))
            ++p;
        if (p > run) {
            m_text.append(run, size_t(p - run));
            m_afterRawSpace = false;
        }
        if (p == end)
            break;
        while (p < end && isMarkupSpace(*p))
            ++p;
        if (!m_afterRawSpace)
            m_text += ' ';
        m_afterRawSpace = true;
    }
    appendText("", 0); // the cap on the cell's text
}

void OdsContentHandler::appendText(const char *text, size_t len)
{
    m_text.append(text, len);
    // Checked after the append; after fail, the later events are ignored.
    if (m_text.size() > kMaxCellTextBytes)
        fail(QStringLiteral("клітинка з надто довгим текстом"));
}

CellValue OdsContentHandler::cellValue()
{
    const auto textValue = [this](bool error) {
        if (m_text.empty())
            return CellValue();
        const QString text = textOf(m_text.data(), m_text.size());
        return error ? CellValue::fromError(text) : CellValue::fromString(text);
    };
    // Error cells take their text whatever their value attributes are; empty text gives an empty
    // cell.
    if (m_textUse == TextUse::Error)
        return textValue(true);
    if (m_textUse == TextUse::None)
        return {};
    // The typed value comes first; a float whose office:value cannot be read falls back to the
    // shown text.
    if (std::optional<CellValue> typed = typedValue())
        return std::move(*typed);
    return textValue(false);
}

std::optional<CellValue> OdsContentHandler::typedValue() const
{
    double v = 0;
    switch (m_valueType) {
    case ValueType::Number:
        if (parseXmlNumber(m_value, &v))
            return CellValue::fromNumber(v);
        break;
    case ValueType::Date:
        // The ISO date text becomes an Excel serial number.
        if (excelSerialFromIsoText(QString::fromUtf8(m_value), &v))
            return CellValue::fromDateTime(v);
        break;
    case ValueType::Time:
        // A duration is stored as a date-time value holding the fraction of a day.
        if (parseDuration(QString::fromUtf8(m_value), &v))
            return CellValue::fromDateTime(v);
        break;
    case ValueType::Boolean:
        // xmlTrue decides the value of any non-empty attribute.
        if (!m_value.empty())
            return CellValue::fromBoolean(xmlTrue(m_value.c_str()));
        break;
    case ValueType::String:
        // An empty office:string-value gives an empty cell even when the paragraphs hold text.
        if (m_hasStringValue)
            return m_value.empty() ? CellValue() : CellValue::fromString(QString::fromUtf8(m_value));
        break;
    case ValueType::Other:
        break;
    }
    return std::nullopt;
}

void OdsContentHandler::endCell()
{
    m_inCell = false;
    // A cell read after a failure is not stored.
    if (hasFailed())
        return;
    storeCell(cellValue());
}

void OdsContentHandler::storeCell(CellValue value)
{
    // Empty cells are not stored but still move the column: an empty cell repeated 1000 times
    // moves m_col from 1 to 1001.
    if (!value.isEmpty())
        m_rowCells.push_back(PendingCell{m_col, m_cellRepeat, std::move(value)});
    m_col += m_cellRepeat;
}

void OdsContentHandler::endRow()
{
    m_inRow = false;
    if (hasFailed())
        return;
    const qint64 firstRow = m_row;
    // The row number moves on even when nothing is stored.
    m_row += m_rowRepeat;
    if (m_rowCells.empty() || !m_target)
        return;
    qint64 cellsPerRow = 0;
    for (const PendingCell &c : m_rowCells) {
        const qint64 lastCol = c.column + c.repeat - 1;
        // All checks come before any write, so a failing row writes nothing.
        if (lastCol > SheetValues::kMaxColumn) {
            fail(WorkbookErrors::cellOutOfRange(QStringLiteral("у рядку %1, стовпці %2").arg(firstRow).arg(lastCol)));
            return;
        }
        cellsPerRow += c.repeat;
    }
    const qint64 lastRow = firstRow + m_rowRepeat - 1;
    if (lastRow > SheetValues::kMaxRow) {
        fail(WorkbookErrors::cellOutOfRange(QStringLiteral("у рядку %1").arg(lastRow)));
        return;
    }
    // cellsPerRow sums the cells' repeats: repeats 1 and 4 give 5, and a row repeated 10 times
    // adds 50 to m_stored.
    if (m_stored + cellsPerRow * m_rowRepeat > kMaxWorkbookCells) {
        fail(WorkbookErrors::tooManyCells());
        return;
    }
    m_stored += cellsPerRow * m_rowRepeat;
    for (qint64 r = firstRow; r <= lastRow; ++r) {
        for (const PendingCell &c : m_rowCells) {
            // Numbers, most of a sheet, go in without a copy of their CellValue.
            const bool numeric = c.value.kind != CellValue::String && c.value.kind != CellValue::Error;
            for (qint64 k = 0; k < c.repeat; ++k) {
                if (numeric)
                    m_target->setNumeric(int(r), int(c.column + k), c.value.kind, c.value.number);
                else
                    m_target->setCell(int(r), int(c.column + k), c.value);
            }
        }
    }
}
