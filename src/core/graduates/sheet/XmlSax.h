#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

namespace pugi {
struct xml_attribute_struct;
}

// The namespace URIs a vocabulary is known by: OOXML has a transitional and a
// strict URI for the same names.
class XmlVocabulary
{
public:
    constexpr explicit XmlVocabulary(std::string_view uri, std::string_view alternative = {})
        : m_uri(uri), m_alternative(alternative)
    {
    }
    bool has(std::string_view ns) const
    {
        return ns == m_uri || (!m_alternative.empty() && ns == m_alternative);
    }

private:
    std::string_view m_uri;
    std::string_view m_alternative;
};

// An element or attribute name with its namespace resolved: the namespace URI
// (empty for none) and the local part. Handlers match both, whatever prefix a
// file binds: extensions reuse the local names of the main vocabulary under
// their own namespaces (x14:workbookPr beside workbookPr).
struct XmlName
{
    std::string_view ns;
    std::string_view local;

    bool is(const XmlVocabulary &vocabulary, std::string_view localName) const
    {
        return local == localName && vocabulary.has(ns);
    }
    bool in(const XmlVocabulary &vocabulary) const { return vocabulary.has(ns); }
};

class XmlNamespaces;

// The attributes of the element being reported. Namespace declarations
// (xmlns, xmlns:p) are not attributes here.
class XmlAttributes
{
public:
    XmlAttributes(pugi::xml_attribute_struct *first, const XmlNamespaces &namespaces)
        : m_first(first), m_namespaces(namespaces)
    {
    }
    // The value of the unprefixed attribute (in no namespace) with this name, or nullptr.
    const char *value(std::string_view localName) const;
    // The value of the attribute with this local name in the vocabulary, or nullptr.
    const char *value(const XmlVocabulary &vocabulary, std::string_view localName) const;

private:
    pugi::xml_attribute_struct *m_first;
    const XmlNamespaces &m_namespaces;
};

class XmlParser;

// Receives the document as a stream of events, in document order.
class XmlHandler
{
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(const XmlName &name, const XmlAttributes &attributes) = 0;
    virtual void endElement(const XmlName &name) = 0;
    virtual void characters(const char *, int) {}

protected:
    // Ends the parse with this reason; no further events arrive.
    void fail(const QString &reason);
    bool hasFailed() const { return m_failed; }

private:
    friend class XmlParser;
    XmlParser *m_parser = nullptr;
    bool m_failed = false;
};

// Parses a whole document with pugixml (in place, so it takes the bytes) and
// walks it, iteratively, as events for the handler. Measured on sheet parts of
// this program's size, this is several times faster than a streaming parser
// (see bench_import). Document type declarations are refused outright: no
// workbook part has one, and entity expansion is the classic XML bomb.
class XmlParser
{
public:
    explicit XmlParser(XmlHandler &handler);
    ~XmlParser();
    XmlParser(const XmlParser &) = delete;
    XmlParser &operator=(const XmlParser &) = delete;

    // False when the document is malformed or the handler stopped it.
    bool parse(QByteArray document);

    // Lets the handler end the parse with its own reason (shown to the user).
    void abort(const QString &reason);

    // The handler's reason, or a description of the XML fault.
    QString errorText() const { return m_error; }

private:
    XmlHandler &m_handler;
    QString m_error;
    bool m_aborted = false;
};
