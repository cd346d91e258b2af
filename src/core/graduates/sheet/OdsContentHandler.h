#pragma once

#include "core/graduates/sheet/SheetValues.h"
#include "core/graduates/sheet/XmlPlainTag.h"
#include "core/graduates/sheet/XmlSax.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

// Reads the cells of one table of an OpenDocument spreadsheet's content.xml:
// the table named wantedTable, or the first table when none has that name.
// Repeated rows and cells are stored once per repetition only when they hold a
// value; empty repeats (LibreOffice pads to the sheet's million rows) just move
// the position.
class OdsContentHandler : public XmlHandler
{
public:
    explicit OdsContentHandler(const QString &wantedTable);

    // Repeat counts beyond the grid mean nothing more; clamping keeps the arithmetic small.
    static constexpr qint64 kMaxRepeat = 1 << 24;

    // The values of the wanted table, else of the first one; false when the
    // document has no table at all.
    bool hasTable() const { return m_tablesSeen > 0; }
    SheetValues takeValues();

    void startElement(const XmlName &name, const XmlAttributes &attributes) override;
    void endElement(const XmlName &name) override;
    void characters(const char *text, int len) override;
    size_t takeElements(char *begin, char *end, const XmlNamespaces &namespaces) override;

private:
    struct PendingCell
    {
        qint64 column;
        qint64 repeat;
        CellValue value;
    };
    enum class TextUse { None, Value, Error };
    enum class ValueType { Other, Number, Date, Time, Boolean, String };

    // The attributes of a cell the reading uses (nullptr where absent), decoded.
    struct CellAttributes
    {
        const char *repeat = nullptr;
        const char *valueType = nullptr;
        const char *extValueType = nullptr; // calcext:value-type
        const char *value = nullptr;
        const char *dateValue = nullptr;
        const char *timeValue = nullptr;
        const char *booleanValue = nullptr;
        const char *stringValue = nullptr;
    };
    // The qualified names the shortcut knows the cells by, for the
    // declarations in scope.
    enum AttributeSlot { RepeatSlot, ValueTypeSlot, ExtValueTypeSlot, ValueSlot, DateValueSlot, TimeValueSlot, BooleanValueSlot, StringValueSlot, kSlots };
    static constexpr int kIgnoredSlot = kSlots; // an attribute the reading does not use (table:style-name)
    // The attribute names of the cells taken so far, each as written with its
    // '="' after it, and which one followed which: a producer writes the same
    // names in the same order cell after cell.
    struct CommonNames
    {
        static constexpr int kMost = 16;
        static constexpr size_t kLongest = 62;
        static constexpr int kStart = kMost; // before the first attribute of a tag
        struct Entry
        {
            char text[kLongest + 2];
            quint8 length; // with the '="'
            quint8 slot;
        };
        std::array<Entry, kMost> entries;
        int count = 0;
        std::array<quint8, kMost + 1> next{}; // the entry that came after the last time
        // A cell's content as it mostly stands: one paragraph, then the cell's end.
        std::string paragraphOpen, closing; // "<text:p>", "</text:p></table:table-cell>"

        // Cells taken before, byte for byte but for their number's value or
        // their text: the start tag up to the value, the rest up to the text.
        struct Pattern
        {
            static constexpr size_t kLongest = 192;
            char head[kLongest];
            char middle[kLongest];
            quint16 headLength;
            quint16 middleLength;
            bool number;
            qint64 repeat;
        };
        static constexpr int kMostPatterns = 32;
        std::array<Pattern, kMostPatterns> patterns;
        int patternCount = 0;
        int lastPattern = 0; // the one that matched last
        int nextReplaced = 0;
        // The pattern a column's cell matched in the row before: the likeliest
        // in a sheet whose columns are styled each their own way. A column
        // whose cell matched none (an empty cell) is not searched for again.
        static constexpr size_t kColumnsPredicted = 1024;
        static constexpr quint8 kNotYet = 0xFE;
        static constexpr quint8 kNone = 0xFF;
        std::array<quint8, kColumnsPredicted> byColumn;
        CommonNames() { forget(); }
        // For other declarations in scope: the names as written may mean otherwise.
        void forget()
        {
            count = 0;
            next.fill(0);
            paragraphOpen.clear();
            closing.clear();
            patternCount = lastPattern = nextReplaced = 0;
            byColumn.fill(kNotYet);
        }
    };
    enum class CommonOutcome { Number, Text, Other };
    // Where the values of a common cell's attributes stand, by slot.
    struct CommonTag
    {
        char *value[kSlots + 1];
        char *valueEnd[kSlots + 1];
        quint8 entry[kSlots + 1];
        unsigned seen = 0;
        bool has(int slot) const { return seen & (1u << slot); }
        std::string_view text(int slot) const { return {value[slot], size_t(valueEnd[slot] - value[slot])}; }
    };
    struct ShortcutNames
    {
        XmlShortcutScope scope;
        std::string cell, coveredCell, paragraph;
        std::string table, office, calcExt; // attribute prefixes; empty when none is bound
        // The attributes read, by their qualified names, looked up by length.
        struct Known
        {
            std::string name;
            AttributeSlot slot;
        };
        static constexpr size_t kLongestKnown = 64;
        std::vector<Known> attributes; // in order of length
        std::array<std::pair<quint8, quint8>, kLongestKnown + 1> byLength{}; // first index, count
        const Known *lookUp(const XmlPlainTag::Attribute &a) const;
        CommonNames common;
    };
    // A cell's paragraphs as the shortcut found them, not yet decoded.
    static constexpr int kMaxTakenParagraphs = 8;
    struct Paragraphs
    {
        struct Span
        {
            char *begin;
            char *end;
        };
        Span spans[kMaxTakenParagraphs];
        int count = 0;
        bool bare = false; // one paragraph without attributes, right after the start tag and before the end tag
    };

    void onStart(const XmlName &name, const XmlAttributes &attributes);
    void onEnd(const XmlName &name);
    void startTable(const XmlAttributes &attributes);
    void startRow(const XmlAttributes &attributes);
    void startCell(bool covered, const CellAttributes &attributes);
    void startInCell(const XmlName &name, const XmlAttributes &attributes);
    void startParagraph();
    void paragraphText(const char *text, size_t len);
    void endCell();
    void endRow();
    void appendText(const char *text, size_t len);
    CellValue cellValue();
    std::optional<CellValue> typedValue() const;
    void storeCell(CellValue value);
    void updateOffer();
    bool refreshShortcutNames(const XmlNamespaces &namespaces);
    char *takeCell(char *p, char *end, const XmlNamespaces &namespaces);
    char *takeCommonCell(char *p, char *end, const XmlNamespaces &namespaces);
    int commonAttributeAt(char *q, char *end, int previous, const XmlNamespaces &namespaces);
    char *readCommonContent(char *q, char *end, bool covered, Paragraphs &paragraphs) const;
    CommonOutcome handleCommonCell(bool covered, const CommonTag &tag, const Paragraphs &paragraphs);
    char *takeCellLikeBefore(char *p, char *end);
    void rememberPattern(const char *p, const CommonTag &tag, const Paragraphs &paragraphs, CommonOutcome outcome,
                         qint64 column);
    int patternAt(const char *p, const char *end, qint64 column);
    void storeParagraphText(const Paragraphs &paragraphs);
    void appendParagraphs(const Paragraphs &paragraphs);
    char *readParagraphs(char *q, char *end, bool covered, Paragraphs &paragraphs) const;
    void handleTakenCell(bool covered, const XmlPlainTag::Attribute *const found[kSlots], const Paragraphs &paragraphs);
    bool isIgnoredAttribute(const XmlPlainTag::Attribute &attribute, const XmlNamespaces &namespaces) const;

    QString m_wantedTable;
    int m_tablesSeen = 0;
    bool m_spreadsheet = false; // inside office:spreadsheet
    int m_tableDepth = 0;       // nested tables (inside shapes) are not cells of the sheet
    bool m_capturing = false;
    bool m_capturedWanted = false;
    SheetValues m_first;
    SheetValues m_wanted;
    SheetValues *m_target = nullptr;
    qsizetype m_stored = 0;

    bool m_inRow = false;
    qint64 m_row = 1;           // the next row's number
    qint64 m_rowRepeat = 1;
    qint64 m_col = 1;
    std::vector<PendingCell> m_rowCells;

    bool m_inCell = false;
    int m_cellDepth = 0;        // element depth inside the cell
    int m_skipDepth = 0;        // inside an annotation or a drawing: not cell text
    int m_paragraphDepth = 0;
    int m_paragraphs = 0;
    bool m_afterRawSpace = false; // white space in the markup collapses to one space
    qint64 m_cellRepeat = 1;
    TextUse m_textUse = TextUse::None;
    ValueType m_valueType = ValueType::Other;
    std::string m_value;        // the attribute that carries the typed value
    bool m_hasStringValue = false;
    std::string m_text;
    ShortcutNames m_names;

    // Short texts made lately, by their bytes: a column of "ч" and "ж" or of
    // one course name needs its string made once, not in every row.
    QString textOf(const char *bytes, size_t length);
    struct RecentText
    {
        static constexpr size_t kLongest = 24;
        char bytes[kLongest];
        size_t length = 0;
        QString text;
    };
    std::array<RecentText, 64> m_recentTexts;
};
