#include "core/graduates/sheet/ZipArchive.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include <QScopeGuard>

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipArchive::hasZipSignature(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

bool ZipArchive::open(const QByteArray &bytes)
{
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_bytes = bytes;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return false;
    }
    m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_zip)
        zip_source_free(source); // on failure the source is still ours
    zip_error_fini(&error);
    m_index.clear();
    if (!m_zip)
        return false;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name)
            continue;
        const QString key = normalized(QString::fromUtf8(name));
        if (!m_index.contains(key)) // the first of duplicate names, as a by-name lookup finds
            m_index.insert(key, i);
    }
    return true;
}

QString ZipArchive::normalized(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    qsizetype leading = 0;
    while (leading < n.size() && n.at(leading) == QLatin1Char('/'))
        ++leading;
    return n.mid(leading).toCaseFolded();
}

qint64 ZipArchive::locate(const QString &name) const
{
    const QString key = normalized(name);
    if (!m_zip || key.isEmpty())
        return -1;
    return m_index.value(key, -1);
}

bool ZipArchive::contains(const QString &name) const
{
    return locate(name) >= 0;
}

namespace {

constexpr size_t kChunkBytes = 64 * 1024;

// Counts what a part unpacks to against the cap and hands it on.
struct Unpacked
{
    qint64 maxBytes;
    const ZipArchive::Sink &sink;
    qint64 total = 0;
    uint32_t crc = 0;

    // The checksum is summed here for stored data; unpacking sums its own.
    std::optional<ZipArchive::Status> take(const char *data, size_t size, bool sumHere)
    {
        total += qint64(size);
        if (total > maxBytes)
            return ZipArchive::Status::TooLarge;
        if (sumHere)
            crc = crc32_gzip_refl(crc, reinterpret_cast<const unsigned char *>(data), size);
        if (!sink(data, qsizetype(size)))
            return ZipArchive::Status::Stopped;
        return std::nullopt;
    }
};

// Stored and deflated parts (all that spreadsheet programs write) are
// unpacked here rather than by libzip, with ISA-L's inflate: a sheet's XML is
// tens of megabytes, which it unpacks at over twice zlib's speed, summing the
// checksum as it goes. The checksum is still checked, against the one the
// archive records, before the part counts as read.
ZipArchive::Status streamStored(zip_file_t *file, char *in, Unpacked &out)
{
    for (;;) {
        const zip_int64_t n = zip_fread(file, in, kChunkBytes);
        if (n < 0)
            return ZipArchive::Status::Damaged;
        if (n == 0)
            return ZipArchive::Status::Ok;
        if (auto stop = out.take(in, size_t(n), true))
            return *stop;
    }
}

ZipArchive::Status streamDeflated(zip_file_t *file, char *in, char *unpacked, Unpacked &out)
{
    const auto state = std::make_unique<inflate_state>();
    isal_inflate_init(state.get());
    inflate_state &z = *state;
    z.crc_flag = ISAL_GZIP_NO_HDR; // raw deflate, and the checksum of what comes out
    bool inputEnded = false;
    while (z.block_state != ISAL_BLOCK_FINISH) {
        if (z.avail_in == 0 && !inputEnded) {
            const zip_int64_t n = zip_fread(file, in, kChunkBytes);
            if (n < 0)
                return ZipArchive::Status::Damaged;
            inputEnded = n == 0;
            z.next_in = reinterpret_cast<uint8_t *>(in);
            z.avail_in = uint32_t(n);
        }
        const uint32_t inputBefore = z.avail_in;
        z.next_out = reinterpret_cast<uint8_t *>(unpacked);
        z.avail_out = uint32_t(kChunkBytes);
        if (isal_inflate(&z) < 0)
            return ZipArchive::Status::Damaged;
        const size_t produced = kChunkBytes - z.avail_out;
        if (produced > 0) {
            if (auto stop = out.take(unpacked, produced, false))
                return *stop;
        } else if (z.avail_in == inputBefore && z.block_state != ISAL_BLOCK_FINISH && (inputEnded || z.avail_in > 0)) {
            // No progress: the compressed data ends before its stream does,
            // or what is left cannot be unpacked.
            return ZipArchive::Status::Damaged;
        }
    }
    out.crc = z.crc;
    return ZipArchive::Status::Ok;
}

ZipArchive::Status streamOwnWay(zip_file_t *file, bool deflated, const zip_stat_t &st, Unpacked &out)
{
    const auto buffers = std::make_unique<char[]>(2 * kChunkBytes);
    const ZipArchive::Status status = deflated ? streamDeflated(file, buffers.get(), buffers.get() + kChunkBytes, out)
                                               : streamStored(file, buffers.get(), out);
    if (status == ZipArchive::Status::Ok && (st.valid & ZIP_STAT_CRC) && out.crc != st.crc)
        return ZipArchive::Status::Damaged;
    return status;
}

ZipArchive::Status streamThroughLibzip(zip_file_t *file, Unpacked &out)
{
    std::array<char, kChunkBytes> buffer;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0)
            return ZipArchive::Status::Damaged;
        if (n == 0)
            return ZipArchive::Status::Ok;
        if (auto stop = out.take(buffer.data(), size_t(n), false)) // libzip checks its own
            return *stop;
    }
}

} // namespace

ZipArchive::Status ZipArchive::stream(const QString &name, qint64 maxBytes, const Sink &sink) const
{
    const qint64 index = locate(name);
    if (index < 0)
        return Status::Missing;
    // A part that says it is bigger than the cap is refused before anything is
    // unpacked: it is either that big or damaged (the size is checked against
    // the data at its end), and unpacking a bomb to the cap takes a while.
    // A part that says it is small is still counted byte by byte below.
    zip_stat_t st;
    zip_stat_init(&st);
    const bool known = zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) == 0;
    if (known && (st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(maxBytes))
        return Status::TooLarge;
    const bool plain = known && (st.valid & ZIP_STAT_COMP_METHOD) && (st.valid & ZIP_STAT_ENCRYPTION_METHOD)
                       && st.encryption_method == ZIP_EM_NONE
                       && (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE);
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), plain ? ZIP_FL_COMPRESSED : 0);
    if (!file)
        return Status::Damaged;
    Unpacked out{maxBytes, sink};
    const Status status = plain ? streamOwnWay(file, st.comp_method == ZIP_CM_DEFLATE, st, out)
                                : streamThroughLibzip(file, out);
    zip_fclose(file);
    return status;
}

ZipArchive::Status ZipArchive::read(const QString &name, qint64 maxBytes, QByteArray *out) const
{
    out->clear();
    // The declared size is only a hint for the first allocation, never trusted beyond the cap.
    const qint64 index = locate(name);
    zip_stat_t st;
    zip_stat_init(&st);
    if (index >= 0 && zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
        out->reserve(qsizetype(std::min<zip_uint64_t>(st.size, zip_uint64_t(std::min<qint64>(maxBytes, 64 << 20)))));
    return stream(name, maxBytes, [out](const char *data, qsizetype size) {
        out->append(data, size);
        return true;
    });
}
