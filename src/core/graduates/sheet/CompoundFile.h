#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Reads the streams of a Microsoft Compound File, the container that holds the
// records of an Excel 97-2003 workbook. Everything comes from an untrusted file,
// so every offset is checked against the data and every sector chain is walked
// at most once per sector: a broken file yields an error, never a hang.
class CompoundFile
{
public:
    explicit CompoundFile(QByteArray bytes);

    static bool hasSignature(const QByteArray &bytes);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // Looks the name up among the streams of the root storage, ignoring case as
    // the container itself does.
    bool hasStream(const QString &name) const;

    // The whole stream; on failure an empty array and *error says why. It may
    // share the bytes this was made from: keep it no longer than this object.
    QByteArray stream(const QString &name, QString *error) const;
    // The same, for the last stream read: when this object alone holds the
    // file's bytes, the stream's sectors are gathered in place there rather
    // than copied, and the file is spent (no other stream can be read after).
    QByteArray takeStream(const QString &name, QString *error);

private:
    struct Entry
    {
        QString name;
        std::uint8_t type = 0;
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        std::uint32_t child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    bool parseHeader();
    bool loadFat();
    bool collectFatSectors(std::vector<std::uint32_t> &fatSectors) const;
    bool loadDirectory();
    int findInRoot(const QString &name) const;

    // Follows a chain through the given table; false when it leaves the table or loops.
    bool chain(const std::vector<std::uint32_t> &table, std::uint32_t start,
               std::vector<std::uint32_t> &sectors, QString *error) const;
    bool readSectors(const std::vector<std::uint32_t> &sectors, std::uint64_t size,
                     QByteArray &out, QString *error) const;
    bool gatherInPlace(const std::vector<std::uint32_t> &sectors, std::uint64_t size, QByteArray &out, QString *error);
    // The entry of a stream to read, or nullptr with *error saying why.
    const Entry *streamEntry(const QString &name, QString *error) const;
    // Tables (the directory, the mini FAT) fill whole sectors, but a file may
    // end where the used part of its last sector ends: what is missing there
    // is padding, so the table is read as far as the file goes.
    bool readTable(const std::vector<std::uint32_t> &sectors, QByteArray &out, QString *error) const;
    bool readMiniStream(QByteArray &out, QString *error) const;
    QByteArray readMini(const Entry &entry, QString *error) const;

    qsizetype sectorOffset(std::uint32_t sector) const;
    // How many sectors hold size bytes.
    size_t sectorsFor(std::uint64_t size) const
    {
        return size_t((size + (std::uint64_t(1) << m_sectorShift) - 1) >> m_sectorShift);
    }
    std::uint32_t sectorCountInFile() const;

    QByteArray m_bytes;
    QString m_error;
    int m_sectorShift = 9;
    int m_miniSectorShift = 6;
    std::uint32_t m_fatSectorCount = 0;
    std::uint32_t m_firstDirectorySector = 0;
    std::uint32_t m_miniStreamCutoff = 4096;
    std::uint32_t m_firstMiniFatSector = 0;
    std::uint32_t m_firstDifatSector = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<Entry> m_entries;
};
