#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <string_view>

struct XML_ParserStruct;

// An element or attribute name as the namespace-aware parser reports it: the
// namespace URI (empty for none) and the local part. The readers match local
// parts and check the namespace only where two vocabularies share a name, so a
// workbook that binds the usual prefixes differently, or uses the strict
// variant of the OOXML namespaces, still reads.
struct XmlName
{
    std::string_view ns;
    std::string_view local;

    static XmlName split(const char *qualified);
    bool is(std::string_view localName) const { return local == localName; }
    bool nsEndsWith(std::string_view suffix) const { return ns.ends_with(suffix); }
};

// Attributes as a null-terminated list of name, value pairs.
class XmlAttributes
{
public:
    explicit XmlAttributes(const char **list) : m_list(list) {}
    // The value of the attribute with this local name, or nullptr.
    const char *value(std::string_view localName) const;
    // Same, but only an attribute in a namespace whose URI ends with nsSuffix.
    const char *value(std::string_view nsSuffix, std::string_view localName) const;

private:
    const char **m_list;
};

class XmlParser;

class XmlHandler
{
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(const XmlName &name, const XmlAttributes &attributes) = 0;
    virtual void endElement(const XmlName &name) = 0;
    virtual void characters(const char *, int) {}

protected:
    // Ends the parse with this reason. Callbacks may still arrive for the
    // element being processed; they must stay harmless.
    void fail(const QString &reason);
    bool hasFailed() const { return m_failed; }

private:
    friend class XmlParser;
    XmlParser *m_parser = nullptr;
    bool m_failed = false;
};

// Streaming parse with expat. Document type declarations are refused outright:
// no workbook part has one, and entity expansion is the classic XML bomb.
class XmlParser
{
public:
    explicit XmlParser(XmlHandler &handler);
    ~XmlParser();
    XmlParser(const XmlParser &) = delete;
    XmlParser &operator=(const XmlParser &) = delete;

    // Returns false once the document is malformed or the handler stopped it.
    bool feed(const char *data, qsizetype size, bool final);
    bool parseAll(const QByteArray &document) { return feed(document.constData(), document.size(), true); }

    // Lets the handler end the parse with its own reason (shown to the user).
    void abort(const QString &reason);

    bool failed() const { return m_failed; }
    // The handler's reason, or a description of the XML fault with its line.
    QString errorText() const;

private:
    static void startHandler(void *self, const char *name, const char **attributes);
    static void endHandler(void *self, const char *name);
    static void textHandler(void *self, const char *text, int len);
    static void doctypeHandler(void *self, const char *, const char *, const char *, int);

    XML_ParserStruct *m_parser;
    XmlHandler &m_handler;
    QString m_abortReason;
    bool m_failed = false;
    bool m_aborted = false;
};
