#pragma once

// Inputs of the workbook fuzz targets. A fuzzer mutating a deflated
// zip mostly produces garbage the inflater rejects, which never reaches the
// XML handlers; so half the inputs are read as a list of parts instead and
// packed into a stored (uncompressed) zip before the reader sees them.

#include "core/graduates/sheet/WorkbookReader.h"

#include <QByteArray>
#include <QList>

#include <zip.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace fuzzzip {

using Part = std::pair<std::string, QByteArray>;

inline QByteArray storedZip(const std::vector<Part> &parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        return {};
    zip_source_keep(buffer);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        zip_source_free(buffer);
        return {};
    }
    for (const Part &p : parts) {
        zip_source_t *s = zip_source_buffer(archive, p.second.constData(), zip_uint64_t(p.second.size()), 0);
        if (!s)
            continue;
        const zip_int64_t index = zip_file_add(archive, p.first.c_str(), s, ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(s);
            continue;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    QByteArray out;
    if (zip_close(archive) != 0) {
        zip_discard(archive);
    } else if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t n;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            out.append(chunk, qsizetype(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

// Splits the input at \x01 bytes into the given part contents.
inline std::vector<Part> splitParts(const uint8_t *data, size_t size, const std::vector<std::string> &names)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> pieces = input.split('\x01');
    std::vector<Part> parts;
    for (qsizetype i = 0; i < pieces.size() && size_t(i) < names.size(); ++i)
        parts.emplace_back(names[size_t(i)], pieces[i]);
    return parts;
}

// The first byte of an input picks the mode: odd = the rest is the workbook
// file as it is; even = the rest is a list of parts separated by \x01, packed
// into a stored zip. The test that replays the crashes found reads them the same way.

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

// Parts: sheet, shared strings, styles, workbook, workbook relationships,
// package relationships; the last three get a plain default when not given.
inline WorkbookReadResult runXlsxFuzzInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const bool raw = data[0] & 1;
    ++data;
    --size;
    if (raw)
        return readWorkbookBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const std::vector<std::string> names = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
                                            "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "_rels/.rels"};
    std::vector<Part> parts = splitParts(data, size, names);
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
    return readXlsx(storedZip(parts));
}

// Parts: content.xml, settings.xml, packed with the spreadsheet mimetype.
inline WorkbookReadResult runOdsFuzzInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const bool raw = data[0] & 1;
    ++data;
    --size;
    if (raw)
        return readWorkbookBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    std::vector<Part> parts = {{"mimetype", QByteArray("application/vnd.oasis.opendocument.spreadsheet")}};
    for (auto &p : splitParts(data, size, {"content.xml", "settings.xml"}))
        parts.push_back(std::move(p));
    return readOds(storedZip(parts));
}

} // namespace fuzzzip
