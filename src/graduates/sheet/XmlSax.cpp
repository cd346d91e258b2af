/*
 * Wraps expat's namespace-aware parser for streaming reads of workbook XML. XmlParser registers
 * static callbacks that turn expat's "uri|local" names into XmlName and forward them to an
 * XmlHandler. The handler can stop the parse through fail(), which reaches abort() via the
 * back-pointer the parser sets in its constructor and clears in its destructor. A failure, whether
 * malformed input, a doctype or the handler's abort, latches m_failed, and errorText() gives the
 * reason.
 */
#include "XmlSax.h"

#include <expat.h>

#include <limits>

namespace {
constexpr char kSeparator = '|';
}

XmlName XmlName::split(const char *qualified)
{
    // The last separator is taken because a namespace URI may itself contain '|' while a local
    // name cannot; with no separator the name has no namespace.
    const char *sep = std::strrchr(qualified, kSeparator);
    if (!sep)
        return {std::string_view(), std::string_view(qualified)};
    return {std::string_view(qualified, size_t(sep - qualified)), std::string_view(sep + 1)};
}

const char *XmlAttributes::value(std::string_view localName) const
{
    for (const char **a = m_list; *a; a += 2) {
        if (XmlName::split(*a).local == localName)
            return a[1];
    }
    return nullptr;
}

const char *XmlAttributes::value(std::string_view nsSuffix, std::string_view localName) const
{
    for (const char **a = m_list; *a; a += 2) {
        const XmlName n = XmlName::split(*a);
        // An attribute with no namespace never matches here, even when the suffix is empty.
        if (n.local == localName && !n.ns.empty() && n.ns.ends_with(nsSuffix))
            return a[1];
    }
    return nullptr;
}

void XmlHandler::fail(const QString &reason)
{
    m_failed = true;
    if (m_parser)
        m_parser->abort(reason);
}

XmlParser::XmlParser(XmlHandler &handler)
    : m_parser(XML_ParserCreateNS("UTF-8", kSeparator)), m_handler(handler)
{
    handler.m_parser = this;
    if (!m_parser) {
        m_failed = true;
        return;
    }
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &XmlParser::startHandler, &XmlParser::endHandler);
    XML_SetCharacterDataHandler(m_parser, &XmlParser::textHandler);
    XML_SetStartDoctypeDeclHandler(m_parser, &XmlParser::doctypeHandler);
}

XmlParser::~XmlParser()
{
    // Cleared so that a later fail() from the handler does not reach a freed parser.
    m_handler.m_parser = nullptr;
    if (m_parser)
        XML_ParserFree(m_parser);
}

bool XmlParser::feed(const char *data, qsizetype size, bool final)
{
    if (m_failed)
        return false;
    // expat takes an int length; parts are capped far below that, but feed in
    // slices anyway so no caller can overflow it.
    constexpr qsizetype kSlice = 1 << 30;
    // A do-while, so that an empty final feed still reaches XML_Parse once and expat can report an
    // unfinished document.
    do {
        const qsizetype n = std::min(size, kSlice);
        const bool last = final && n == size;
        if (XML_Parse(m_parser, data, int(n), last) != XML_STATUS_OK) {
            m_failed = true;
            return false;
        }
        data += n;
        size -= n;
    } while (size > 0);
    return true;
}

void XmlParser::abort(const QString &reason)
{
    if (m_aborted)
        return;
    m_aborted = true;
    m_abortReason = reason;
    // The stop makes the running XML_Parse return an error, so feed() latches m_failed; later
    // aborts keep the first reason.
    XML_StopParser(m_parser, XML_FALSE);
}

QString XmlParser::errorText() const
{
    if (m_aborted)
        return m_abortReason;
    if (!m_parser)
        return QStringLiteral("бракує пам'яті");
    return QStringLiteral("некоректний XML (рядок %1)").arg(XML_GetCurrentLineNumber(m_parser));
}

void XmlParser::startHandler(void *self, const char *name, const char **attributes)
{
    auto *p = static_cast<XmlParser *>(self);
    p->m_handler.startElement(XmlName::split(name), XmlAttributes(attributes));
}

void XmlParser::endHandler(void *self, const char *name)
{
    auto *p = static_cast<XmlParser *>(self);
    p->m_handler.endElement(XmlName::split(name));
}

void XmlParser::textHandler(void *self, const char *text, int len)
{
    auto *p = static_cast<XmlParser *>(self);
    p->m_handler.characters(text, len);
}

void XmlParser::doctypeHandler(void *self, const char *, const char *, const char *, int)
{
    static_cast<XmlParser *>(self)->abort(QStringLiteral("XML з оголошенням типу документа (DTD) не приймається"));
}
