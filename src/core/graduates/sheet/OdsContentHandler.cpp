#include "core/graduates/sheet/OdsContentHandler.h"

#include "core/graduates/sheet/ExcelSerial.h"
#include "core/graduates/sheet/WorkbookReader.h"
#include "core/graduates/sheet/XlsxParts.h"
#include "core/graduates/sheet/XmlVocabularies.h"

#include <QRegularExpression>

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
// Repeat counts beyond the grid mean nothing more; clamping keeps the arithmetic small.
constexpr qint64 kMaxRepeat = 1 << 24;

qint64 repeatCount(const char *text)
{
    long long n = 1;
    if (!text || !parseXmlInt(text, &n) || n < 1)
        return 1;
    return std::min<qint64>(n, kMaxRepeat);
}

bool parseDouble(const char *text, double *out)
{
    if (!text)
        return false;
    const char *b = text;
    const char *e = b + std::strlen(b);
    while (b < e && std::isspace(static_cast<unsigned char>(*b)))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(e[-1])))
        --e;
    if (b < e && *b == '+')
        ++b;
    const auto [ptr, ec] = std::from_chars(b, e, *out);
    return ec == std::errc() && ptr == e && b != e && std::isfinite(*out);
}

// ISO 8601 duration as office:time-value carries it ("PT10H20M30S", "-PT1H",
// "P1DT2H"): the fraction of a day it stands for.
bool parseDuration(const QString &text, double *days)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(-)?P(?:(\\d+(?:\\.\\d+)?)D)?(?:T(?:(\\d+(?:\\.\\d+)?)H)?(?:(\\d+(?:\\.\\d+)?)M)?(?:(\\d+(?:\\.\\d+)?)S)?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch() || text.trimmed() == QLatin1String("P") || text.trimmed().endsWith(QLatin1Char('T')))
        return false;
    const double d = m.captured(2).toDouble();
    const double h = m.captured(3).toDouble();
    const double min = m.captured(4).toDouble();
    const double s = m.captured(5).toDouble();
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
    return m_capturedWanted ? std::move(m_wanted) : std::move(m_first);
}

void OdsContentHandler::startElement(const XmlName &name, const XmlAttributes &attributes)
{
    if (hasFailed())
        return;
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
        if (++m_tableDepth == 1)
            startTable(attributes);
        return;
    }
    if (m_tableDepth != 1 || !m_capturing)
        return;
    if (name.isLocal("table-row"))
        startRow(attributes);
    else if (m_inRow && (name.isLocal("table-cell") || name.isLocal("covered-table-cell")))
        startCell(name, attributes);
}

void OdsContentHandler::endElement(const XmlName &name)
{
    if (m_inCell) {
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
    const bool wanted = !m_capturedWanted && !m_wantedTable.isEmpty() && tableName == m_wantedTable;
    m_capturing = first || wanted;
    if (wanted) {
        m_capturedWanted = true;
        m_target = &m_wanted;
    } else {
        m_target = first ? &m_first : nullptr;
    }
    if (wanted && first)
        m_target = &m_wanted;
    m_row = 1;
    m_stored = 0;
}

void OdsContentHandler::startRow(const XmlAttributes &attributes)
{
    m_inRow = true;
    m_rowRepeat = repeatCount(attributes.value(kTable, "number-rows-repeated"));
    m_col = 1;
    m_rowCells.clear();
}

void OdsContentHandler::startCell(const XmlName &name, const XmlAttributes &attributes)
{
    m_cellRepeat = repeatCount(attributes.value(kTable, "number-columns-repeated"));
    m_inCell = true;
    m_cellDepth = 0;
    m_skipDepth = 0;
    m_paragraphDepth = 0;
    m_paragraphs = 0;
    m_text.clear();
    m_value.clear();
    m_valueType.clear();
    m_hasStringValue = false;
    m_textUse = TextUse::None;
    if (name.isLocal("covered-table-cell")) {
        // Hidden under a merged cell: takes its place in the row, shows nothing.
        return;
    }
    const char *type = attributes.value(kOffice, "value-type");
    const char *extType = attributes.value(kCalcExt, "value-type");
    if (extType && std::strcmp(extType, "error") == 0) {
        m_textUse = TextUse::Error;
        return;
    }
    m_valueType = type ? type : "";
    const char *valueAttr = nullptr;
    if (m_valueType == "float" || m_valueType == "percentage" || m_valueType == "currency")
        valueAttr = attributes.value(kOffice, "value");
    else if (m_valueType == "date")
        valueAttr = attributes.value(kOffice, "date-value");
    else if (m_valueType == "time")
        valueAttr = attributes.value(kOffice, "time-value");
    else if (m_valueType == "boolean")
        valueAttr = attributes.value(kOffice, "boolean-value");
    else if (m_valueType == "string") {
        valueAttr = attributes.value(kOffice, "string-value");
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
    if (m_skipDepth > 0 || m_textUse == TextUse::None)
        return;
    if (name.is(kOffice, "annotation") || name.in(kDrawing) || name.is(kText, "note")) {
        m_skipDepth = m_cellDepth;
        return;
    }
    if (!name.in(kText))
        return;
    if (m_paragraphDepth == 0) {
        if (name.isLocal("p") || name.isLocal("h")) {
            if (m_paragraphs++ > 0)
                appendText("\n", 1);
            m_paragraphDepth = m_cellDepth;
            m_afterRawSpace = true;
        }
        return;
    }
    if (name.isLocal("s") || name.isLocal("tab") || name.isLocal("line-break"))
        m_afterRawSpace = false; // a written space or break is no markup white space
    if (name.isLocal("s")) {
        long long count = 1;
        const char *c = attributes.value(kText, "c");
        if (c && (!parseXmlInt(c, &count) || count < 0))
            count = 1;
        if (size_t(count) > kMaxCellTextBytes) {
            fail(QStringLiteral("клітинка з надто довгим текстом"));
            return;
        }
        m_text.append(size_t(count), ' ');
        appendText("", 0);
    } else if (name.isLocal("tab")) {
        appendText("\t", 1);
    } else if (name.isLocal("line-break")) {
        appendText("\n", 1);
    }
}

void OdsContentHandler::characters(const char *text, int len)
{
    if (!m_inCell || m_paragraphDepth == 0 || m_skipDepth > 0 || m_textUse == TextUse::None)
        return;
    // OpenDocument text collapses every run of white space in the markup to one
    // space and drops it at the start of a paragraph; spaces meant to stay are
    // written as text:s, tabs and breaks as elements.
    std::string collapsed;
    collapsed.reserve(size_t(len));
    for (int i = 0; i < len; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!m_afterRawSpace)
                collapsed += ' ';
            m_afterRawSpace = true;
        } else {
            collapsed += c;
            m_afterRawSpace = false;
        }
    }
    appendText(collapsed.data(), collapsed.size());
}

void OdsContentHandler::appendText(const char *text, size_t len)
{
    m_text.append(text, len);
    if (m_text.size() > kMaxCellTextBytes)
        fail(QStringLiteral("клітинка з надто довгим текстом"));
}

CellValue OdsContentHandler::cellValue()
{
    const auto textValue = [this](bool error) {
        if (m_text.empty())
            return CellValue();
        const QString text = QString::fromUtf8(m_text);
        return error ? CellValue::fromError(text) : CellValue::fromString(text);
    };
    if (m_textUse == TextUse::Error)
        return textValue(true);
    if (m_textUse == TextUse::None)
        return {};
    double v = 0;
    if (m_valueType == "float" || m_valueType == "percentage" || m_valueType == "currency") {
        if (parseDouble(m_value.c_str(), &v))
            return CellValue::fromNumber(v);
    } else if (m_valueType == "date") {
        if (excelSerialFromIsoText(QString::fromUtf8(m_value), &v))
            return CellValue::fromDateTime(v);
    } else if (m_valueType == "time") {
        if (parseDuration(QString::fromUtf8(m_value), &v))
            return CellValue::fromDateTime(v);
    } else if (m_valueType == "boolean") {
        if (!m_value.empty())
            return CellValue::fromBoolean(xmlTrue(m_value.c_str()));
    } else if (m_valueType == "string" && m_hasStringValue) {
        return m_value.empty() ? CellValue() : CellValue::fromString(QString::fromUtf8(m_value));
    }
    return textValue(false);
}

void OdsContentHandler::endCell()
{
    m_inCell = false;
    if (hasFailed())
        return;
    CellValue value = cellValue();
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
    m_row += m_rowRepeat;
    if (m_rowCells.empty() || !m_target)
        return;
    qint64 cellsPerRow = 0;
    for (const PendingCell &c : m_rowCells) {
        const qint64 lastCol = c.column + c.repeat - 1;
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
    if (m_stored + cellsPerRow * m_rowRepeat > kMaxWorkbookCells) {
        fail(WorkbookErrors::tooManyCells());
        return;
    }
    m_stored += cellsPerRow * m_rowRepeat;
    for (qint64 r = firstRow; r <= lastRow; ++r)
        for (const PendingCell &c : m_rowCells)
            for (qint64 k = 0; k < c.repeat; ++k)
                m_target->setCell(int(r), int(c.column + k), c.value);
}
