#pragma once

// Helpers shared by the workbook fuzz targets. A fuzzer mutating a deflated
// zip mostly produces garbage the inflater rejects, which never reaches the
// XML handlers; so half the inputs are read as a list of parts instead and
// packed into a stored (uncompressed) zip before the reader sees them.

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

} // namespace fuzzzip
