#pragma once

#include "core/graduates/sheet/SheetValues.h"
#include "core/graduates/sheet/XmlPlainTag.h"
#include "core/graduates/sheet/XmlSax.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// Reads a worksheet part's sheetData into a SheetValues. Formula cells give
// their cached value; a formula with no cached value leaves the cell empty.
// The merged ranges are collected for the caller to apply once the part is
// read: they follow the cells in the part.
class XlsxSheetHandler : public XmlHandler
{
public:
    // The shared strings are in the values' pool: sharedCount of them from sharedFirst.
    XlsxSheetHandler(SheetValues &values, qsizetype sharedFirst, qsizetype sharedCount,
                     const std::vector<bool> &dateFormats, bool date1904);

    void startElement(const XmlName &name, const XmlAttributes &attributes) override;
    void endElement(const XmlName &name) override;
    void characters(const char *text, int len) override;
    size_t takeElements(char *begin, char *end, const XmlNamespaces &namespaces) override;

    const std::vector<CellRange> &merges() const { return m_merges; }

    struct TextSpan
    {
        char *begin;
        char *end;
    };

private:
    enum class Collect { None, Value, InlineText };

    // The qualified names the shortcut knows a cell's elements by, for the
    // declarations in scope.
    struct ShortcutNames
    {
        XmlShortcutScope scope;
        std::string cell, value, formula, inlineString, text;
        bool bare = false; // the main namespace is the default one: "<c", "<v"
    };

    void onStart(const XmlName &name, const XmlAttributes &attributes);
    void onEnd(const XmlName &name);
    void updateOffer();
    bool refreshShortcutNames(const XmlNamespaces &namespaces);
    char *takeCell(char *p, char *end);
    char *takeCommonCell(char *p, char *end);
    void takeCommonInlineString(char *begin, char *end);
    char *takeInlineTexts(char *q, char *end, TextSpan *texts, int *textCount) const;
    void startRow(const XmlAttributes &attributes);
    void startCell(const char *ref, const char *type, const char *style);
    void finishCell();
    void addMerge(const char *ref);
    void store(CellValue value);
    bool countCell();
    CellValue numberOrDate(bool isDateType) const;

    SheetValues &m_values;
    const qsizetype m_sharedFirst;
    const qsizetype m_sharedCount;
    const std::vector<bool> &m_dateFormats;
    const bool m_date1904;

    int m_sheetDataDepth = 0;
    int m_row = 0;
    int m_col = 0;
    bool m_inCell = false;
    enum class Type { Number, SharedString, FormulaString, InlineString, Boolean, Error, Date };
    Type m_type = Type::Number;
    long long m_style = 0;
    bool m_hasValue = false;
    int m_inlineDepth = 0;   // inside <is>
    int m_phoneticDepth = 0; // inside <rPh>
    Collect m_collect = Collect::None;
    std::string m_value;
    std::string m_inlineText;
    qsizetype m_stored = 0;
    std::vector<CellRange> m_merges;
    ShortcutNames m_names;
};

// "BH10000" -> row 10000, column 60. False when malformed or outside the grid.
bool parseCellReference(std::string_view ref, int *row, int *col);
