// libFuzzer target for the .ods reader. The first byte picks the mode: raw
// bytes as the workbook file, or content.xml and settings.xml separated by
// \x01, packed into a package with the spreadsheet mimetype.
#include "FuzzZip.h"
#include "graduates/sheet/WorkbookReader.h"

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
    std::vector<fuzzzip::Part> parts = {{"mimetype", QByteArray("application/vnd.oasis.opendocument.spreadsheet")}};
    for (auto &p : fuzzzip::splitParts(data, size, {"content.xml", "settings.xml"}))
        parts.push_back(std::move(p));
    readOds(fuzzzip::storedZip(parts));
    return 0;
}
