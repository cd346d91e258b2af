#include "core/graduates/sheet/WorkbookReader.h"

#include "core/graduates/sheet/OdsContentHandler.h"
#include "core/graduates/sheet/PackagePart.h"
#include "core/graduates/sheet/ZipArchive.h"

namespace {

// Finds the view setting "ActiveTable": the table the document opens on.
class OdsSettingsHandler : public XmlHandler
{
public:
    QString activeTable;

    void startElement(const XmlName &name, const XmlAttributes &attributes) override
    {
        if (m_found || !name.is("config-item"))
            return;
        const char *itemName = attributes.value("name");
        m_inItem = itemName && std::string_view(itemName) == "ActiveTable";
    }
    void endElement(const XmlName &name) override
    {
        if (m_inItem && name.is("config-item")) {
            m_inItem = false;
            m_found = true;
            activeTable = QString::fromUtf8(m_text);
        }
    }
    void characters(const char *text, int len) override
    {
        if (m_inItem && m_text.size() < 4096)
            m_text.append(text, size_t(len));
    }

private:
    bool m_inItem = false;
    bool m_found = false;
    std::string m_text;
};

} // namespace

WorkbookReadResult readOds(const QByteArray &bytes)
{
    ZipArchive zip;
    if (!zip.open(bytes))
        return WorkbookReadResult::failure(WorkbookErrors::damaged(QStringLiteral("архів ZIP не читається")));

    // A broken or missing settings part only costs the choice of table.
    OdsSettingsHandler settings;
    const PartParseResult settingsRead = parsePackagePart(zip, QStringLiteral("settings.xml"), settings);
    const QString activeTable = settingsRead.ok() ? settings.activeTable : QString();

    const QString contentPart = QStringLiteral("content.xml");
    OdsContentHandler content(activeTable);
    const PartParseResult parsed = parsePackagePart(zip, contentPart, content);
    if (parsed.missing)
        return WorkbookReadResult::failure(WorkbookErrors::missingPart(contentPart));
    if (!parsed.error.isEmpty())
        return WorkbookReadResult::failure(parsed.error);
    if (!content.hasTable())
        return WorkbookReadResult::failure(WorkbookErrors::noSheet());
    WorkbookReadResult result;
    result.values = content.takeValues();
    return result;
}
