#pragma once

// A second judge for the fuzz targets: the sheet parts of an input given as
// parts are read again, once with the handlers' shortcut for plain cells and
// once with every element going through the parser's events. The two must
// agree on every value and on the error; when they do not, the run stops like
// a crash, so the fuzzer keeps the input.

#include "core/graduates/sheet/OdsContentHandler.h"
#include "core/graduates/sheet/XlsxParts.h"
#include "core/graduates/sheet/XlsxSheetHandler.h"
#include "core/graduates/sheet/XmlSax.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <cstring>

namespace fuzzoracle {

template<class Handler>
class Switchable : public Handler
{
public:
    using Handler::Handler;
    bool longWayOnly = false;
    size_t takeElements(char *begin, char *end, const XmlNamespaces &namespaces) override
    {
        return longWayOnly ? 0 : Handler::takeElements(begin, end, namespaces);
    }
};

// The error, or the values as text where the used range is small enough to
// walk (a fuzzed cell far out makes it huge): then the counts only.
inline QString describe(const SheetValues &values)
{
    QString out = QStringLiteral("%1x%2:%3").arg(values.lastRow()).arg(values.lastColumn()).arg(values.cellCount());
    if (qint64(values.lastRow()) * values.lastColumn() > 20000)
        return out;
    for (int r = 1; r <= values.lastRow(); ++r) {
        for (int c = 1; c <= values.lastColumn(); ++c) {
            if (const CellValue *v = values.cell(r, c)) {
                quint64 bits = 0;
                std::memcpy(&bits, &v->number, sizeof bits);
                out += QStringLiteral("|%1,%2,%3,%4,%5").arg(r).arg(c).arg(int(v->kind)).arg(bits).arg(v->text);
            }
        }
    }
    return out;
}

inline void agree(const QString &shortWay, const QString &longWay)
{
    if (shortWay != longWay)
        std::abort();
}

// Feeds the document in pieces of the given size (the whole when 0).
inline bool parse(XmlParser &parser, const QByteArray &document, qsizetype piece)
{
    if (piece <= 0)
        return parser.parse(document);
    bool ok = true;
    for (qsizetype i = 0; ok && i < document.size(); i += piece)
        ok = parser.feed(document.constData() + i, std::min(piece, document.size() - i));
    return ok && parser.finish();
}

inline QString readSheet(const QByteArray &sheet, const std::vector<QString> &strings, bool longWayOnly, qsizetype piece)
{
    SheetValues values;
    const qsizetype first = values.addStrings(strings);
    const std::vector<bool> dateFormats = {false, true, false, true};
    Switchable<XlsxSheetHandler> handler(values, first, qsizetype(strings.size()), dateFormats, false);
    handler.longWayOnly = longWayOnly;
    XmlParser parser(handler);
    if (!parse(parser, sheet, piece))
        return QStringLiteral("error ") + parser.errorText();
    return describe(values);
}

inline std::vector<QString> readStrings(const QByteArray &part, bool longWayOnly, qsizetype piece, QString *error)
{
    Switchable<SharedStringsHandler> handler;
    handler.longWayOnly = longWayOnly;
    XmlParser parser(handler);
    if (!parse(parser, part, piece))
        *error = parser.errorText();
    return handler.strings;
}

inline QString readContent(const QByteArray &content, bool longWayOnly, qsizetype piece)
{
    Switchable<OdsContentHandler> handler{QString()};
    handler.longWayOnly = longWayOnly;
    XmlParser parser(handler);
    if (!parse(parser, content, piece))
        return QStringLiteral("error ") + parser.errorText();
    return QStringLiteral("tables %1 ").arg(handler.hasTable()) + describe(handler.takeValues());
}

// A piece size taken from the input, so that cells cut off at the end of a
// piece are tried too; 0 (the whole) for most.
inline qsizetype pieceFor(const QByteArray &document)
{
    return document.isEmpty() ? 0 : qsizetype(static_cast<unsigned char>(document.back()) % 4 == 0
                                                  ? 1 + static_cast<unsigned char>(document.front()) % 97
                                                  : 0);
}

// Both ways get the same pieces: what the parser makes of a cut is not in question here.
inline void checkXlsxParts(const QByteArray &sheet, const QByteArray &sharedStrings)
{
    QString shortError, longError;
    const qsizetype stringsPiece = pieceFor(sharedStrings);
    const std::vector<QString> strings = readStrings(sharedStrings, false, stringsPiece, &shortError);
    const std::vector<QString> longStrings = readStrings(sharedStrings, true, stringsPiece, &longError);
    agree(shortError, longError);
    if (strings != longStrings)
        std::abort();
    const qsizetype sheetPiece = pieceFor(sheet);
    agree(readSheet(sheet, strings, false, sheetPiece), readSheet(sheet, strings, true, sheetPiece));
}

inline void checkOdsContent(const QByteArray &content)
{
    const qsizetype piece = pieceFor(content);
    agree(readContent(content, false, piece), readContent(content, true, piece));
}

} // namespace fuzzoracle
