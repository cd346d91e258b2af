/*
 * Reads an OpenDocument spreadsheet held in memory into sheet values. The zip is opened first,
 * then the manifest is checked for an encrypted content.xml, then settings.xml is read for the
 * name of the table the document opens on. Last, content.xml is parsed through OdsContentHandler,
 * which is given that name. Each part goes through parsePackagePart, which feeds the handlers
 * below as SAX events.
 */
#include "core/graduates/sheet/WorkbookReader.h"

#include "core/graduates/sheet/OdsContentHandler.h"
#include "core/graduates/sheet/PackagePart.h"
#include "core/graduates/sheet/XmlVocabularies.h"
#include "core/graduates/sheet/ZipArchive.h"

namespace {

// Finds the view setting "ActiveTable": the table the document opens on.
class OdsSettingsHandler : public XmlHandler
{
public:
    // Stays empty when no "ActiveTable" item is seen.
    QString activeTable;

    void startElement(const XmlName &name, const XmlAttributes &attributes) override
    {
        // Only the first "ActiveTable" item counts: once it has closed, m_found makes every later
        // item be ignored.
        if (m_found || !name.is(Odf::kConfig, "config-item"))
            return;
        const char *itemName = attributes.value(Odf::kConfig, "name");
        m_inItem = itemName && std::string_view(itemName) == "ActiveTable";
    }
    void endElement(const XmlName &name) override
    {
        if (m_inItem && name.is(Odf::kConfig, "config-item")) {
            m_inItem = false;
            m_found = true;
            // The text may have come in several characters() calls; it is joined in m_text before
            // conversion.
            activeTable = QString::fromUtf8(m_text);
        }
    }
    void characters(const char *text, int len) override
    {
        // The check comes before the append, so the text stops growing once it holds 4096 bytes,
        // though the last chunk may carry it past.
        if (m_inItem && m_text.size() < 4096)
            m_text.append(text, size_t(len));
    }

private:
    bool m_inItem = false;
    bool m_found = false;
    std::string m_text;
};

// Tells whether the manifest marks content.xml as encrypted: a document saved
// with a password keeps its manifest readable and everything else scrambled.
class OdsManifestHandler : public XmlHandler
{
public:
    bool contentEncrypted = false;

    void startElement(const XmlName &name, const XmlAttributes &attributes) override
    {
        if (!name.in(Odf::kManifest))
            return;
        if (name.isLocal("file-entry")) {
            const char *path = attributes.value(Odf::kManifest, "full-path");
            // Each file-entry resets the flag. The path is matched with and without a leading
            // slash.
            m_inContentEntry = path && (std::string_view(path) == "content.xml" || std::string_view(path) == "/content.xml");
        } else if (name.isLocal("encryption-data") && m_inContentEntry) {
            // Counts only while inside content.xml's own entry, because endElement clears the flag
            // at each entry's end.
            contentEncrypted = true;
        }
    }
    void endElement(const XmlName &name) override
    {
        if (name.is(Odf::kManifest, "file-entry"))
            m_inContentEntry = false;
    }

private:
    bool m_inContentEntry = false;
};

} // namespace

WorkbookReadResult readOds(const QByteArray &bytes)
{
    ZipArchive zip;
    if (!zip.open(bytes))
        return WorkbookReadResult::failure(WorkbookErrors::damaged(QStringLiteral("архів ZIP не читається")));

    OdsManifestHandler manifest;
    // A missing or unreadable manifest does not stop the read; only a readable one that marks
    // content.xml as encrypted does.
    if (parsePackagePart(zip, QStringLiteral("META-INF/manifest.xml"), manifest).ok() && manifest.contentEncrypted)
        return WorkbookReadResult::failure(WorkbookErrors::passwordProtected());

    // A broken or missing settings part only costs the choice of table.
    OdsSettingsHandler settings;
    const PartParseResult settingsRead = parsePackagePart(zip, QStringLiteral("settings.xml"), settings);
    const QString activeTable = settingsRead.ok() ? settings.activeTable : QString();

    const QString contentPart = QStringLiteral("content.xml");
    OdsContentHandler content(activeTable);
    const PartParseResult parsed = parsePackagePart(zip, contentPart, content);
    // A missing content.xml is reported apart from one that is present but broken.
    if (parsed.missing)
        return WorkbookReadResult::failure(WorkbookErrors::missingPart(contentPart));
    if (!parsed.error.isEmpty())
        return WorkbookReadResult::failure(parsed.error);
    // Content that parses cleanly but holds no table is still a failure.
    if (!content.hasTable())
        return WorkbookReadResult::failure(WorkbookErrors::noSheet());
    WorkbookReadResult result;
    result.values = content.takeValues();
    return result;
}
