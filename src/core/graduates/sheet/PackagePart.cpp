/*
 * Gives zip packages their XML parts and paths. parsePackagePart streams one part into an
 * XmlParser and maps the archive's status and the parser's outcome to a PartParseResult.
 * resolvePartTarget and relationshipsPartFor compute package paths, such as where a part's
 * relationships live and where a relationship points.
 */
#include "core/graduates/sheet/PackagePart.h"

#include "core/graduates/sheet/WorkbookReader.h"

#include <QStringList>
#include <QUrl>

PartParseResult parsePackagePart(const ZipArchive &zip, const QString &partName, XmlHandler &handler)
{
    // The part is parsed as it is unpacked, chunk by chunk. After a fault in the
    // XML the rest is still unpacked (not parsed): a damaged archive is the
    // better reason to give, since its broken bytes are what the parser saw.
    PartParseResult result;
    XmlParser parser(handler);
    bool parseFailed = false;
    const ZipArchive::Status status
        = zip.stream(partName, kMaxWorkbookPartBytes, [&](const char *data, qsizetype size) {
              // After a parse failure, returning true keeps unpacking without parsing any more.
              if (parseFailed)
                  return true;
              if (parser.feed(data, size))
                  return true;
              parseFailed = true;
              // A syntax fault keeps unpacking, so a damaged archive still surfaces as Damaged.
              // Any other parser failure stops the stream.
              return parser.failedOnSyntax();
          });
    switch (status) {
    case ZipArchive::Status::Missing:
        result.missing = true;
        return result;
    case ZipArchive::Status::TooLarge:
        result.error = WorkbookErrors::partTooLarge(partName);
        return result;
    case ZipArchive::Status::Damaged:
        result.error = WorkbookErrors::badPart(partName, QStringLiteral("дані архіву не розпаковуються"));
        return result;
    case ZipArchive::Status::Stopped:
    case ZipArchive::Status::Ok:
        break;
    }
    // finish() is called only when every chunk was accepted. Either failure takes its text from
    // the parser.
    if (parseFailed || !parser.finish())
        result.error = WorkbookErrors::badPart(partName, parser.errorText());
    return result;
}

QString resolvePartTarget(const QString &sourcePart, const QString &target)
{
    // Percent escapes are decoded and backslashes become slashes before splitting.
    QString t = QUrl::fromPercentEncoding(target.toUtf8());
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList segments;
    // Example: source "xl/workbook.xml" with target "worksheets/../sheet1.xml" starts from [xl].
    // Then "worksheets" is added and ".." removes it, giving "xl/sheet1.xml".
    if (!t.startsWith(QLatin1Char('/'))) {
        segments = sourcePart.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty())
            segments.removeLast(); // the source part's own file name
    }
    for (const QString &segment : t.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            // A ".." at the root is dropped, so the result never climbs above the package.
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    return segments.join(QLatin1Char('/'));
}

QString relationshipsPartFor(const QString &sourcePart)
{
    const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    // For "xl/workbook.xml", slash is 2: folder "xl/", file "workbook.xml". With no slash, slash
    // is -1, so the folder is empty and the file is the whole name.
    const QString folder = slash < 0 ? QString() : sourcePart.left(slash + 1);
    const QString file = sourcePart.mid(slash + 1);
    return folder + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}
