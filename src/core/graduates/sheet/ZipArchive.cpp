#include "core/graduates/sheet/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <array>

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

ZipArchive::Status ZipArchive::stream(const QString &name, qint64 maxBytes,
                                      const std::function<bool(const char *, qsizetype)> &sink) const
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
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && st.size > zip_uint64_t(maxBytes))
        return Status::TooLarge;
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        return Status::Damaged;
    std::array<char, 64 * 1024> buffer;
    qint64 total = 0;
    Status status = Status::Ok;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) {
            status = Status::Damaged;
            break;
        }
        if (n == 0)
            break;
        total += n;
        if (total > maxBytes) {
            status = Status::TooLarge;
            break;
        }
        if (!sink(buffer.data(), qsizetype(n))) {
            status = Status::Stopped;
            break;
        }
    }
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
