#pragma once

#include "core/graduates/sheet/XmlPlainTag.h"
#include "core/graduates/sheet/XmlSax.h"

#include <QList>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

// Handlers for the small parts of an .xlsx package: relationships, the
// workbook, the styles and the shared strings.

struct PackageRelationship
{
    QString id;
    QString type;
    QString target;
    bool external = false;

    bool hasType(QLatin1StringView suffix) const { return type.endsWith(suffix); }
};

class RelationshipsHandler : public XmlHandler
{
public:
    QList<PackageRelationship> relationships;

    void startElement(const XmlName &name, const XmlAttributes &attributes) override;
    void endElement(const XmlName &) override {}
};

struct XlsxWorkbookInfo
{
    struct Sheet
    {
        QString name;
        QString relationshipId;
    };
    bool isWorkbook = false; // the root element is a workbook
    bool date1904 = false;
    int activeTab = 0;
    QList<Sheet> sheets;
};

class WorkbookHandler : public XmlHandler
{
public:
    XlsxWorkbookInfo info;

    void startElement(const XmlName &name, const XmlAttributes &attributes) override;
    void endElement(const XmlName &) override {}

private:
    bool m_seenRoot = false;
    bool m_seenView = false;
};

// Which cell formats (index into cellXfs) show numbers as dates or times.
class StylesHandler : public XmlHandler
{
public:
    std::vector<bool> dateFormats() const;

    void startElement(const XmlName &name, const XmlAttributes &attributes) override;
    void endElement(const XmlName &name) override;

private:
    QList<QPair<int, QString>> m_customCodes;
    std::vector<int> m_xfFormatIds;
    int m_cellXfsDepth = 0;
};

// The shared string table. Rich-text strings are the concatenation of their
// runs; phonetic hints (rPh) are not part of the text.
class SharedStringsHandler : public XmlHandler
{
public:
    std::vector<QString> strings;

    void startElement(const XmlName &name, const XmlAttributes &attributes) override;
    void endElement(const XmlName &name) override;
    void characters(const char *text, int len) override;
    size_t takeElements(char *begin, char *end, const XmlNamespaces &namespaces) override;

private:
    void onStart(const XmlName &name);
    void onEnd(const XmlName &name);
    void updateOffer();
    char *takeItem(char *p, char *end);

    std::string m_text;
    bool m_inItem = false;
    bool m_inT = false;
    int m_phoneticDepth = 0;
    // The qualified names of si and t for the declarations in scope.
    XmlShortcutScope m_scope;
    std::string m_itemName;
    std::string m_textName;
};

// Undoes the _xHHHH_ escapes OOXML uses for characters XML cannot carry
// ("_x000D_" is a carriage return, "_x005F_" a literal underscore).
QString decodeOoxmlEscapes(const QString &s);

// True for "1", "true" and "on", as xsd:boolean and older writers spell it.
bool xmlTrue(const char *value);

// Parses a whole decimal integer; false on anything else or overflow.
bool parseXmlInt(const char *text, long long *out);

// Parses a finite number as a cell's value carries it ("2", " 10.5", "+1E3");
// white space around it is allowed. False on anything else.
bool parseXmlNumber(std::string_view text, double *out);

// A number as producers mostly write it: digits, perhaps a '-' and a decimal
// point, 15 digits at most. The digits make a whole number a double holds
// exactly, and one division by a power of ten (exact up to 10^22) rounds
// once, as the general conversion does: the same double parseXmlNumber
// gives (it starts with this). False for anything else, which parseXmlNumber reads.
[[gnu::always_inline]] inline bool readPlainNumber(std::string_view text, double *out)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *p = text.data();
    const char *end = p + text.size();
    const bool negative = p < end && *p == '-';
    const char *digits = negative ? p + 1 : p;
    if (digits == end || end - digits > 16)
        return false;
    quint64 n = 0;
    for (p = digits; p < end && unsigned(*p - '0') <= 9; ++p)
        n = n * 10 + unsigned(*p - '0');
    double v = double(n);
    if (p < end) {
        // A point between digits, and 15 digits in all.
        if (*p != '.' || p == digits || end - p < 2 || end - digits > 16)
            return false;
        const char *fraction = ++p;
        for (; p < end && unsigned(*p - '0') <= 9; ++p)
            n = n * 10 + unsigned(*p - '0');
        if (p < end)
            return false;
        v = double(n) / kPowersOfTen[end - fraction];
    } else if (end - digits > 15) {
        return false;
    }
    *out = negative ? -v : v;
    return true;
}
