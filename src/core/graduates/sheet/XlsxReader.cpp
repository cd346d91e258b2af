/*
 * Reads the active worksheet of an .xlsx package into a WorkbookReadResult. readXlsx opens the ZIP
 * and hands it to XlsxReader, which follows relationships: from the package to the workbook part,
 * then from the workbook to the shared strings, the styles and the sheet selected by the active
 * tab. Shared strings and styles are parsed before the sheet, because the sheet handler needs the
 * string count and the per-style date flags; merges are applied last. A failure in any required
 * step ends the read with a failure result carrying its message.
 */
#include "core/graduates/sheet/WorkbookReader.h"

#include "core/graduates/sheet/PackagePart.h"
#include "core/graduates/sheet/XlsxParts.h"
#include "core/graduates/sheet/XlsxSheetHandler.h"
#include "core/graduates/sheet/ZipArchive.h"

namespace {

// Matched against the end of a relationship's Type, so any type URI ending in these names matches.
const QLatin1StringView kOfficeDocument("/officeDocument");
const QLatin1StringView kWorksheet("/worksheet");
const QLatin1StringView kSharedStrings("/sharedStrings");
const QLatin1StringView kStyles("/styles");

// The relationships of one part, or the error text that reading them produced.
struct Relationships
{
    QList<PackageRelationship> list;
    QString error;

    // Both lookups skip external targets, which name nothing inside the ZIP, and return the first
    // match.
    const PackageRelationship *byId(const QString &id) const
    {
        for (const auto &r : list)
            if (r.id == id && !r.external)
                return &r;
        return nullptr;
    }
    const PackageRelationship *byType(QLatin1StringView suffix) const
    {
        for (const auto &r : list)
            if (r.hasType(suffix) && !r.external)
                return &r;
        return nullptr;
    }
};

// Reads the relationships part belonging to sourcePart; an empty sourcePart gives the
// package-level part.
Relationships readRelationships(const ZipArchive &zip, const QString &sourcePart, bool required)
{
    Relationships out;
    RelationshipsHandler handler;
    const QString part = relationshipsPartFor(sourcePart);
    const PartParseResult parsed = parsePackagePart(zip, part, handler);
    // A missing part is an error only when required; otherwise the empty list stands.
    if (parsed.missing) {
        if (required)
            out.error = WorkbookErrors::missingPart(part);
        return out;
    }
    // A parse error is carried along with whatever relationships were read before it.
    out.error = parsed.error;
    out.list = handler.relationships;
    return out;
}

class XlsxReader
{
public:
    explicit XlsxReader(const ZipArchive &zip) : m_zip(zip) {}

    WorkbookReadResult read()
    {
        // Errors are left in m_error rather than returned, so m_error is checked before the part
        // name is used.
        const QString workbookPart = findWorkbookPart();
        if (!m_error.isEmpty())
            return WorkbookReadResult::failure(m_error);
        // The binary workbook format cannot be read by these XML handlers, so it is refused with
        // its own message.
        if (workbookPart.endsWith(QLatin1String(".bin"), Qt::CaseInsensitive))
            return WorkbookReadResult::failure(
                QStringLiteral("Двійкові книги Excel (.xlsb) не підтримуються: збережіть файл як .xlsx"));

        WorkbookHandler workbook;
        const PartParseResult parsed = parsePackagePart(m_zip, workbookPart, workbook);
        if (parsed.missing)
            return WorkbookReadResult::failure(WorkbookErrors::missingPart(workbookPart));
        // Checked before parsed.ok(), so a wrong root element reports as not a workbook rather
        // than with the handler's failure text.
        if (!workbook.info.isWorkbook)
            return WorkbookReadResult::failure(WorkbookErrors::notAWorkbook());
        if (!parsed.ok())
            return WorkbookReadResult::failure(parsed.error);
        if (workbook.info.sheets.isEmpty())
            return WorkbookReadResult::failure(WorkbookErrors::noSheet());

        // Required, because without it no sheet can be located.
        const Relationships rels = readRelationships(m_zip, workbookPart, true);
        if (!rels.error.isEmpty())
            return WorkbookReadResult::failure(rels.error);

        const XlsxWorkbookInfo &info = workbook.info;
        // An activeTab past the last sheet falls back to the first sheet.
        const int active = info.activeTab < info.sheets.size() ? info.activeTab : 0;
        const PackageRelationship *sheetRel = rels.byId(info.sheets.at(active).relationshipId);
        if (!sheetRel)
            return WorkbookReadResult::failure(WorkbookErrors::damaged(
                QStringLiteral("не знайдено частину аркуша «%1»").arg(info.sheets.at(active).name)));
        WorkbookReadResult result;
        // A non-worksheet target gives a successful result with no values.
        if (!sheetRel->hasType(kWorksheet))
            return result; // a chart sheet or a dialog sheet holds no cell values

        // Parsed before the sheet because the sheet handler checks every shared-string index
        // against sharedCount.
        qsizetype sharedCount = 0;
        if (const PackageRelationship *r = rels.byType(kSharedStrings)) {
            SharedStringsHandler handler;
            const QString part = resolvePartTarget(workbookPart, r->target);
            const PartParseResult p = parsePackagePart(m_zip, part, handler);
            if (!p.error.isEmpty())
                return WorkbookReadResult::failure(p.error);
            sharedCount = qsizetype(handler.strings.size());
            result.values.addStrings(std::move(handler.strings));
        }

        std::vector<bool> dateFormats;
        if (const PackageRelationship *r = rels.byType(kStyles)) {
            StylesHandler handler;
            const QString part = resolvePartTarget(workbookPart, r->target);
            const PartParseResult p = parsePackagePart(m_zip, part, handler);
            if (!p.error.isEmpty())
                return WorkbookReadResult::failure(p.error);
            // One date flag per cellXfs entry, passed to the sheet handler; without a styles part
            // the list stays empty.
            dateFormats = handler.dateFormats();
        }

        const QString sheetPart = resolvePartTarget(workbookPart, sheetRel->target);
        // The sharedFirst of 0 holds because nothing was added to result.values before the shared
        // strings.
        XlsxSheetHandler sheet(result.values, 0, sharedCount, dateFormats, info.date1904);
        const PartParseResult p = parsePackagePart(m_zip, sheetPart, sheet);
        if (p.missing)
            return WorkbookReadResult::failure(WorkbookErrors::missingPart(sheetPart));
        if (!p.error.isEmpty())
            return WorkbookReadResult::failure(p.error);
        // Runs after every cell is stored, so cells covered by a merge are dropped.
        result.values.dropCellsUnderMerges(sheet.merges());
        return result;
    }

private:
    QString findWorkbookPart()
    {
        // Not required: a package without its own relationships part uses the default workbook
        // location.
        const Relationships rels = readRelationships(m_zip, QString(), false);
        if (!rels.error.isEmpty()) {
            m_error = rels.error;
            return {};
        }
        if (const PackageRelationship *r = rels.byType(kOfficeDocument))
            return resolvePartTarget(QString(), r->target);
        // Without package relationships, fall back to where every writer puts it.
        return QStringLiteral("xl/workbook.xml");
    }

    const ZipArchive &m_zip;
    QString m_error;
};

} // namespace

WorkbookReadResult readXlsx(const QByteArray &bytes)
{
    ZipArchive zip;
    // An unreadable archive is reported as a damaged file.
    if (!zip.open(bytes))
        return WorkbookReadResult::failure(WorkbookErrors::damaged(QStringLiteral("архів ZIP не читається")));
    return XlsxReader(zip).read();
}
