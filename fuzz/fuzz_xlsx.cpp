// libFuzzer target for the .xlsx reader. The first byte picks the mode: raw
// bytes as the workbook file, or parts separated by \x01 packed into a package
// (sheet, shared strings, styles, workbook, workbook relationships, package
// relationships; the ones not given get a plain default).
#include "FuzzZip.h"
#include "graduates/sheet/WorkbookReader.h"

namespace {

const char *const kContentTypes =
    "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
const char *const kPackageRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char *const kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char *const kWorkbookRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"/xl/styles.xml\"/>"
    "</Relationships>";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool raw = data[0] & 1;
    ++data;
    --size;
    if (raw) {
        readWorkbookBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        return 0;
    }
    const std::vector<std::string> names = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
                                            "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "_rels/.rels"};
    std::vector<fuzzzip::Part> parts = fuzzzip::splitParts(data, size, names);
    const std::vector<std::pair<std::string, const char *>> defaults = {
        {"xl/workbook.xml", kWorkbook}, {"xl/_rels/workbook.xml.rels", kWorkbookRels}, {"_rels/.rels", kPackageRels}};
    for (const auto &[name, text] : defaults) {
        bool given = false;
        for (const auto &p : parts)
            given = given || p.first == name;
        if (!given)
            parts.emplace_back(name, QByteArray(text));
    }
    parts.emplace_back("[Content_Types].xml", QByteArray(kContentTypes));
    readXlsx(fuzzzip::storedZip(parts));
    return 0;
}
