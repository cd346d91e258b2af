/*
 * Parses a compound document (the container format holding a BIFF8 workbook stream) kept whole in
 * memory, and reads named streams from its root storage. The constructor checks the signature,
 * then parses the header, builds the FAT from the sectors listed in the header and DIFAT chain,
 * and reads the directory entries. Each step stops at the first failure, with the reason kept in
 * m_error. stream follows an entry's chain either through the FAT or, for small entries, through
 * the mini FAT inside the root's mini stream. takeStream may move the file's buffer out to avoid a
 * copy, and after that the object no longer holds the file's bytes.
 */
#include "core/graduates/sheet/CompoundFile.h"

#include "core/graduates/sheet/WorkbookReader.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Sector numbers above this one are markers such as end of chain or free, not places in the file.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
// The header itself lists up to this many FAT sector numbers, starting at byte 76.
constexpr int kHeaderDifatEntries = 109;
constexpr int kDirectoryEntrySize = 128;
constexpr std::uint8_t kStreamType = 2;
constexpr std::uint8_t kRootType = 5;

// These are the 8 bytes every compound document begins with.
const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

QString badHeader()
{
    return WorkbookErrors::damaged(QStringLiteral("невірний заголовок складеного документа"));
}

QString brokenChain()
{
    return WorkbookErrors::damaged(QStringLiteral("ланцюжок секторів розірваний, зациклений або веде за межі файлу"));
}

QString truncated()
{
    return WorkbookErrors::damaged(QStringLiteral("дані обриваються раніше, ніж мали б (файл обрізаний)"));
}

std::uint32_t u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

std::uint16_t u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

} // namespace

CompoundFile::CompoundFile(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    if (!hasSignature(m_bytes)) {
        m_error = WorkbookErrors::notAWorkbook();
        return;
    }
    if (parseHeader() && loadFat())
        loadDirectory();
}

bool CompoundFile::hasSignature(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray::fromRawData(kSignature, 8));
}

bool CompoundFile::parseHeader()
{
    if (m_bytes.size() < 512) {
        m_error = truncated();
        return false;
    }
    const char *h = m_bytes.constData();
    // These are fixed offsets within the 512-byte header, which is read even when sectors are 4096
    // bytes.
    m_sectorShift = u16(h + 30);
    m_miniSectorShift = u16(h + 32);
    m_fatSectorCount = u32(h + 44);
    m_firstDirectorySector = u32(h + 48);
    m_miniStreamCutoff = u32(h + 56);
    m_firstMiniFatSector = u32(h + 60);
    m_firstDifatSector = u32(h + 68);
    // Version 3 files use 512-byte sectors, version 4 files 4096-byte ones; some
    // writers get the version number wrong, so the sector size alone decides.
    if ((m_sectorShift != 9 && m_sectorShift != 12) || m_miniSectorShift != 6) {
        m_error = badHeader();
        return false;
    }
    // The first sector slot belongs to the header, so the file must hold at least one full sector.
    if (m_bytes.size() < (qsizetype(1) << m_sectorShift)) {
        m_error = truncated();
        return false;
    }
    return true;
}

std::uint32_t CompoundFile::sectorCountInFile() const
{
    const qsizetype sectorSize = qsizetype(1) << m_sectorShift;
    // This counts the sectors after the header slot, including a cut-short last one. For example,
    // with 512-byte sectors a 1300-byte file has (1300 - 512 + 511) / 512 = 2.
    return std::uint32_t((m_bytes.size() - sectorSize + sectorSize - 1) / sectorSize);
}

qsizetype CompoundFile::sectorOffset(std::uint32_t sector) const
{
    // Sector 0 starts after the header slot, at 512 with 512-byte sectors and at 4096 with
    // 4096-byte sectors.
    return (qsizetype(sector) + 1) << m_sectorShift;
}

bool CompoundFile::collectFatSectors(std::vector<std::uint32_t> &fatSectors) const
{
    const std::uint32_t inFile = sectorCountInFile();
    // More FAT sectors than the file has sectors cannot be right, and this also bounds the vectors
    // built below.
    if (m_fatSectorCount > inFile)
        return false;
    const char *h = m_bytes.constData();
    for (int i = 0; i < kHeaderDifatEntries && fatSectors.size() < m_fatSectorCount; ++i) {
        const std::uint32_t s = u32(h + 76 + 4 * i);
        if (s > kMaxRegularSector)
            return true; // fewer FAT sectors than announced: chains will tell
        fatSectors.push_back(s);
    }
    // Further FAT sector numbers live in a chain of DIFAT sectors, each one ending
    // with the number of the next.
    const int perSector = (1 << m_sectorShift) / 4 - 1;
    // A DIFAT sector met twice means the chain loops, and that fails instead of running forever.
    std::vector<bool> seen(inFile, false);
    std::uint32_t difat = m_firstDifatSector;
    while (fatSectors.size() < m_fatSectorCount && difat <= kMaxRegularSector) {
        if (difat >= inFile || seen[difat])
            return false;
        seen[difat] = true;
        // The last sector of a file may stop where its used part ends.
        const qsizetype offset = sectorOffset(difat);
        const qsizetype available = std::min<qsizetype>(m_bytes.size() - offset, qsizetype(1) << m_sectorShift);
        const char *p = m_bytes.constData() + offset;
        // Each DIFAT sector holds size/4 - 1 numbers (127 for 512 bytes), because its last slot
        // links to the next one.
        const int present = int(std::min<qsizetype>(perSector, available / 4));
        for (int i = 0; i < present && fatSectors.size() < m_fatSectorCount; ++i) {
            const std::uint32_t s = u32(p + 4 * i);
            if (s > kMaxRegularSector)
                return true;
            fatSectors.push_back(s);
        }
        if (fatSectors.size() >= m_fatSectorCount)
            return true;
        if (available < (qsizetype(1) << m_sectorShift))
            return false; // the rest of the list is missing
        // The final slot of a full DIFAT sector gives the next DIFAT sector. A marker value there
        // ends the loop with what has been collected.
        difat = u32(p + 4 * perSector);
    }
    return true;
}

bool CompoundFile::loadFat()
{
    std::vector<std::uint32_t> fatSectors;
    if (!collectFatSectors(fatSectors)) {
        m_error = brokenChain();
        return false;
    }
    // Each FAT sector gives size/4 entries, so 128 for 512-byte sectors, and the entry for sector
    // n sits at index n.
    const int perSector = (1 << m_sectorShift) / 4;
    m_fat.reserve(fatSectors.size() * perSector);
    for (std::uint32_t s : fatSectors) {
        const qsizetype offset = sectorOffset(s);
        if (s > kMaxRegularSector || offset >= m_bytes.size()) {
            m_error = brokenChain();
            return false;
        }
        const qsizetype available = std::min<qsizetype>(m_bytes.size() - offset, perSector * 4);
        const char *p = m_bytes.constData() + offset;
        for (int i = 0; i < perSector; ++i)
            m_fat.push_back(4 * i + 4 <= available ? u32(p + 4 * i) : kFreeSector);
    }
    return true;
}

// This follows the links from start until the end-of-chain marker, appending each sector. A start
// that is already the marker gives an empty chain. A link outside the table (free and other marker
// values included) or one seen before fails as a broken chain.
bool CompoundFile::chain(const std::vector<std::uint32_t> &table, std::uint32_t start,
                         std::vector<std::uint32_t> &sectors, QString *error) const
{
    std::vector<bool> seen(table.size(), false);
    std::uint32_t s = start;
    while (s != kEndOfChain) {
        if (s >= table.size() || seen[s]) {
            *error = brokenChain();
            return false;
        }
        seen[s] = true;
        sectors.push_back(s);
        s = table[s];
    }
    return true;
}

bool CompoundFile::readSectors(const std::vector<std::uint32_t> &sectors, std::uint64_t size,
                               QByteArray &out, QString *error) const
{
    const qsizetype sectorSize = qsizetype(1) << m_sectorShift;
    // The size must fit both in the sectors the chain has and in the whole file before anything is
    // read.
    if (size > std::uint64_t(sectors.size()) * std::uint64_t(sectorSize)
        || size > std::uint64_t(m_bytes.size())) {
        *error = truncated();
        return false;
    }
    // Most files keep a stream in one run of sectors: then it is the file's
    // own bytes rather than a copy (a large class's workbook is megabytes).
    const size_t needed = sectorsFor(size);
    // A size of 0 needs no sectors, so it takes the copying path below and yields an empty array.
    bool oneRun = needed > 0;
    for (size_t i = 1; i < needed && oneRun; ++i)
        oneRun = sectors[i] == sectors[i - 1] + 1;
    if (oneRun) {
        const qsizetype offset = sectorOffset(sectors[0]);
        if (offset < m_bytes.size() && qsizetype(size) <= m_bytes.size() - offset) {
            // fromRawData makes no copy, so the result points into m_bytes and is only valid while
            // m_bytes keeps its buffer.
            out = QByteArray::fromRawData(m_bytes.constData() + offset, qsizetype(size));
            return true;
        }
    }
    // Otherwise sectors are copied one at a time until size bytes are gathered, and the last one
    // may be partial.
    out.reserve(qsizetype(size));
    for (std::uint32_t s : sectors) {
        if (std::uint64_t(out.size()) >= size)
            break;
        const qsizetype offset = sectorOffset(s);
        if (offset >= m_bytes.size()) {
            *error = truncated();
            return false;
        }
        const qsizetype wanted = std::min<qsizetype>(sectorSize, qsizetype(size) - out.size());
        const qsizetype available = std::min(wanted, m_bytes.size() - offset);
        out.append(m_bytes.constData() + offset, available);
        if (available < wanted) {
            *error = truncated();
            return false;
        }
    }
    return true;
}

// This reads every sector of a chain in full, for the directory and the mini FAT, whose sizes are
// not stored elsewhere.
bool CompoundFile::readTable(const std::vector<std::uint32_t> &sectors, QByteArray &out, QString *error) const
{
    const qsizetype sectorSize = qsizetype(1) << m_sectorShift;
    for (size_t i = 0; i < sectors.size(); ++i) {
        const qsizetype offset = sectorOffset(sectors[i]);
        const qsizetype available = offset < m_bytes.size() ? std::min(sectorSize, m_bytes.size() - offset) : 0;
        // Only the chain's last sector may be cut short: anything after a gap would be misplaced.
        if (available == 0 || (available < sectorSize && i + 1 < sectors.size())) {
            *error = truncated();
            return false;
        }
        out.append(m_bytes.constData() + offset, available);
    }
    return true;
}

bool CompoundFile::loadDirectory()
{
    std::vector<std::uint32_t> sectors;
    if (!chain(m_fat, m_firstDirectorySector, sectors, &m_error))
        return false;
    QByteArray directory;
    if (!readTable(sectors, directory, &m_error))
        return false;
    // Directory entries are 128 bytes each, and any bytes left over after the last whole entry are
    // ignored.
    const qsizetype count = directory.size() / kDirectoryEntrySize;
    m_entries.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const char *p = directory.constData() + i * kDirectoryEntrySize;
        Entry e;
        // The stored length is in bytes and includes the terminating zero. Clamping keeps it
        // within the 64-byte name field: a length of 10 gives 4 characters.
        const int nameBytes = std::clamp<int>(u16(p + 64), 2, 64);
        e.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(p), nameBytes / 2 - 1);
        // The links to the left and right siblings and to the first child are entry indices, with
        // all ones meaning none.
        e.type = std::uint8_t(p[66]);
        e.left = u32(p + 68);
        e.right = u32(p + 72);
        e.child = u32(p + 76);
        e.start = u32(p + 116);
        // Version 3 writers may leave garbage in the high half of the size.
        e.size = m_sectorShift == 9 ? u32(p + 120) : qFromLittleEndian<quint64>(p + 120);
        m_entries.push_back(e);
    }
    // Entry 0 must be the root, whose start and size describe the mini stream that small streams
    // live in.
    if (m_entries.empty() || m_entries[0].type != kRootType) {
        m_error = WorkbookErrors::damaged(QStringLiteral("немає кореневого каталогу складеного документа"));
        return false;
    }
    return true;
}

int CompoundFile::findInRoot(const QString &name) const
{
    // The children of a storage form a tree through the left and right links.
    std::vector<bool> seen(m_entries.size(), false);
    // Only the root's direct children are searched: left and right links are followed, but never a
    // child storage's own children.
    std::vector<std::uint32_t> pending{m_entries[0].child};
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        // Marker links, links out of range and entries already visited are skipped, so a looping
        // or broken tree still ends.
        if (id == kNoStream || id >= m_entries.size() || seen[id])
            continue;
        seen[id] = true;
        const Entry &e = m_entries[id];
        // Only stream entries match, and names are compared without regard to case.
        if (e.type == kStreamType && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return int(id);
        pending.push_back(e.left);
        pending.push_back(e.right);
    }
    return -1;
}

bool CompoundFile::hasStream(const QString &name) const
{
    return isValid() && findInRoot(name) >= 0;
}

bool CompoundFile::readMiniStream(QByteArray &out, QString *error) const
{
    // The mini stream is the root entry's data, held in regular sectors through the FAT like a
    // large stream.
    const Entry &root = m_entries[0];
    std::vector<std::uint32_t> sectors;
    return chain(m_fat, root.start, sectors, error) && readSectors(sectors, root.size, out, error);
}

// The mini stream and the mini FAT are read again on each call, and nothing is cached.
QByteArray CompoundFile::readMini(const Entry &entry, QString *error) const
{
    QByteArray miniStream;
    if (!readMiniStream(miniStream, error))
        return {};
    std::vector<std::uint32_t> miniFatSectors;
    QByteArray miniFatBytes;
    if (!chain(m_fat, m_firstMiniFatSector, miniFatSectors, error) || !readTable(miniFatSectors, miniFatBytes, error))
        return {};
    std::vector<std::uint32_t> miniFat(miniFatBytes.size() / 4);
    for (size_t i = 0; i < miniFat.size(); ++i)
        miniFat[i] = u32(miniFatBytes.constData() + 4 * i);

    std::vector<std::uint32_t> sectors;
    if (!chain(miniFat, entry.start, sectors, error))
        return {};
    const qsizetype miniSize = qsizetype(1) << m_miniSectorShift;
    if (entry.size > std::uint64_t(sectors.size()) * miniSize) {
        *error = truncated();
        return {};
    }
    QByteArray out;
    out.reserve(qsizetype(entry.size));
    for (std::uint32_t s : sectors) {
        // Mini sectors are numbered from the start of the mini stream with no header slot, so mini
        // sector 3 starts at byte 192.
        const qsizetype offset = qsizetype(s) * miniSize;
        const qsizetype wanted = std::min<qsizetype>(miniSize, qsizetype(entry.size) - out.size());
        if (wanted <= 0)
            break;
        if (offset + wanted > miniStream.size()) {
            *error = truncated();
            return {};
        }
        out.append(miniStream.constData() + offset, wanted);
    }
    return out;
}

const CompoundFile::Entry *CompoundFile::streamEntry(const QString &name, QString *error) const
{
    if (!isValid()) {
        *error = m_error;
        return nullptr;
    }
    const int id = findInRoot(name);
    if (id < 0) {
        *error = WorkbookErrors::damaged(QStringLiteral("немає потоку «%1»").arg(name));
        return nullptr;
    }
    return &m_entries[id];
}

QByteArray CompoundFile::stream(const QString &name, QString *error) const
{
    const Entry *entry = streamEntry(name, error);
    // A zero-size stream gives an empty array and leaves the error untouched.
    if (!entry || entry->size == 0)
        return {};
    // Entries below the cutoff live in the mini stream and are read through the mini FAT.
    if (entry->size < m_miniStreamCutoff)
        return readMini(*entry, error);
    std::vector<std::uint32_t> sectors;
    QByteArray out;
    if (!chain(m_fat, entry->start, sectors, error) || !readSectors(sectors, entry->size, out, error))
        return {};
    return out;
}

QByteArray CompoundFile::takeStream(const QString &name, QString *error)
{
    const Entry *entry = streamEntry(name, error);
    // Small streams, empty ones, and a buffer shared with another QByteArray all take the ordinary
    // copying read. Sharing matters because data() below would copy a shared buffer rather than
    // write into it.
    if (!entry || entry->size == 0 || entry->size < m_miniStreamCutoff || !m_bytes.isDetached())
        return entry ? stream(name, error) : QByteArray();
    std::vector<std::uint32_t> sectors;
    if (!chain(m_fat, entry->start, sectors, error))
        return {};
    const std::uint64_t size = entry->size;
    const size_t needed = sectorsFor(size);
    // Gathered in place only when each sector lies after the one before: then
    // no sector still to be read is ever written over. A single run is read
    // where it lies, and anything else copied.
    bool ascending = needed <= sectors.size();
    bool oneRun = ascending;
    for (size_t i = 1; i < needed && ascending; ++i) {
        ascending = sectors[i] > sectors[i - 1];
        oneRun = oneRun && sectors[i] == sectors[i - 1] + 1;
    }
    QByteArray out;
    // A single run goes through readSectors, which returns a view into m_bytes and leaves the file
    // intact.
    if (ascending && !oneRun)
        return gatherInPlace(sectors, size, out, error) ? out : QByteArray();
    return readSectors(sectors, size, out, error) ? out : QByteArray();
}

// Sector i moves to byte i * size. Its source, at (sector + 1) * size, is at least one sector
// further on because the numbers strictly rise. Every sector is therefore read before anything
// writes over it: sectors 2 and 5 with 512 bytes move from 1536 to 0 and from 3072 to 512.
bool CompoundFile::gatherInPlace(const std::vector<std::uint32_t> &sectors, std::uint64_t size, QByteArray &out,
                                 QString *error)
{
    const qsizetype sectorSize = qsizetype(1) << m_sectorShift;
    if (size > std::uint64_t(m_bytes.size())) {
        *error = truncated();
        return false;
    }
    char *base = m_bytes.data(); // this object's alone: no copy is made
    qsizetype written = 0;
    for (size_t i = 0; written < qsizetype(size); ++i) {
        const qsizetype offset = sectorOffset(sectors[i]);
        const qsizetype wanted = std::min<qsizetype>(sectorSize, qsizetype(size) - written);
        // Earlier sectors may already have been overwritten, so a failure here drops the buffer
        // and leaves the object in an error state instead of serving damaged data.
        if (offset >= m_bytes.size() || m_bytes.size() - offset < wanted) {
            *error = truncated();
            m_bytes.clear();
            m_error = *error;
            return false;
        }
        std::memmove(base + written, base + offset, size_t(wanted));
        written += wanted;
    }
    // Only the gathered stream remains in the buffer, which then moves to the caller without a
    // copy.
    m_bytes.truncate(written);
    out = std::move(m_bytes);
    m_bytes = QByteArray(); // spent: see takeStream
    return true;
}
