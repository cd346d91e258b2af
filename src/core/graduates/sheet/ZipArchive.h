#pragma once

#include <QByteArray>
#include <QString>

#include <QHash>

#include <functional>

struct zip;

// Read-only view of a zip container held in memory (the .xlsx and .ods
// packages). Every part is unpacked with a cap on its size, counted on the
// bytes actually produced: the sizes a zip declares are not to be trusted.
class ZipArchive
{
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    static bool hasZipSignature(const QByteArray &bytes);

    // False when the bytes are not a readable zip.
    bool open(const QByteArray &bytes);

    // Part names are compared without regard to case and without a leading "/",
    // as package part names are; "\\" counts as "/", because some Windows
    // generators write entry names with backslashes.
    bool contains(const QString &name) const;

    enum class Status { Ok, Missing, TooLarge, Damaged, Stopped };

    // Feeds the unpacked part to sink in chunks; sink returns false to stop early.
    using Sink = std::function<bool(const char *data, qsizetype size)>;
    Status stream(const QString &name, qint64 maxBytes, const Sink &sink) const;
    Status read(const QString &name, qint64 maxBytes, QByteArray *out) const;

private:
    qint64 locate(const QString &name) const;
    static QString normalized(const QString &name);

    QByteArray m_bytes; // the zip source points into these
    zip *m_zip = nullptr;
    QHash<QString, qint64> m_index; // normalized entry name -> the first entry of that name
};
