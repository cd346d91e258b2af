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
