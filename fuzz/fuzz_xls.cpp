// libFuzzer target for the .xls reader. The first byte picks the mode: odd
// means the rest is the whole file (compound file container and all); even
// means the rest is the Workbook stream, which the harness wraps into a valid
// container so that the fuzzer spends its time in the BIFF8 records.
#include "core/graduates/sheet/WorkbookReader.h"

#include <QtEndian>
#include <cstdint>
#include <cstring>

namespace {

// Compound file units: 512-byte sectors and 64-byte mini blocks; the three markers end a chain,
// mark a sector free and mark a sector holding the FAT.
constexpr int kSector = 512;
constexpr int kMini = 64;
constexpr quint32 kEnd = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kFatSector = 0xFFFFFFFD;

// Rounds up: 1000 bytes in 64-byte units gives 16, and 0 bytes gives 0.
int sectorsFor(qsizetype bytes, int unit) { return int((bytes + unit - 1) / unit); }

void put32(QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

// One directory entry: name, type (2 stream, 5 root), child, first sector, size.
QByteArray entry(const char16_t *name, int type, quint32 child, quint32 start, quint32 size)
{
    // A 128-byte entry: the UTF-16LE name at 0, its length in bytes with the terminator at 64,
    // both siblings none, then child, start and size.
    QByteArray e(128, '\0');
    int n = 0;
    for (; name[n]; ++n)
        qToLittleEndian<quint16>(name[n], e.data() + 2 * n);
    qToLittleEndian<quint16>(quint16(2 * n + 2), e.data() + 64);
    e[66] = char(type);
    put32(e, 68, kFree);
    put32(e, 72, kFree);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

QByteArray compoundFile(const QByteArray &stream)
{
    // Streams under 4096 bytes go into the mini stream; the header's cutoff at 56 holds the same
    // 4096.
    const bool regular = stream.size() >= 4096;
    const int streamSectors = regular ? sectorsFor(stream.size(), kSector) : 0;
    const int miniBlocks = regular ? 0 : sectorsFor(stream.size(), kMini);
    const int miniSectors = sectorsFor(qsizetype(miniBlocks) * kMini, kSector);
    const int miniFatSectors = sectorsFor(qsizetype(miniBlocks) * 4, kSector);
    // Stream, mini stream and mini FAT sectors, plus one directory sector. A 1000-byte stream
    // gives 16 mini blocks, 2 mini stream sectors, 1 mini FAT sector: 4 in all.
    const int dataSectors = streamSectors + miniSectors + miniFatSectors + 1;
    int fatSectors = 1;
    // Each FAT sector holds 128 entries and must also cover the FAT sectors themselves; for 200
    // data sectors 2 are needed (256 ≥ 202).
    while (fatSectors * (kSector / 4) < dataSectors + fatSectors)
        ++fatSectors;
    const int total = dataSectors + fatSectors;

    // One extra sector for the header, which sectorAt skips; the 1000-byte example makes a
    // 3072-byte file.
    QByteArray file(kSector * (total + 1), '\0');
    std::vector<quint32> fat(size_t(fatSectors) * (kSector / 4), kFree);
    // Links count sectors one after another and returns the first, or the end marker when count is
    // 0.
    const auto chain = [&fat](int first, int count) {
        for (int i = 0; i < count; ++i)
            fat[size_t(first + i)] = i + 1 < count ? quint32(first + i + 1) : kEnd;
        return count ? quint32(first) : kEnd;
    };
    const quint32 streamStart = chain(0, streamSectors);
    const quint32 miniStart = chain(streamSectors, miniSectors);
    const quint32 miniFatStart = chain(streamSectors + miniSectors, miniFatSectors);
    const quint32 dirStart = chain(dataSectors - 1, 1);
    for (int i = 0; i < fatSectors; ++i)
        fat[size_t(dataSectors + i)] = kFatSector;

    const auto sectorAt = [](int s) { return qsizetype(s + 1) * kSector; };
    // A small stream is copied straight into the mini stream's sectors; its blocks lie in order,
    // so the mini FAT below just links block i to i + 1.
    if (regular)
        std::memcpy(file.data() + sectorAt(0), stream.constData(), size_t(stream.size()));
    else if (!stream.isEmpty())
        std::memcpy(file.data() + sectorAt(streamSectors), stream.constData(), size_t(stream.size()));
    for (int i = 0; i < miniBlocks; ++i)
        put32(file, sectorAt(streamSectors + miniSectors) + 4 * i, i + 1 < miniBlocks ? quint32(i + 1) : kEnd);
    // The root carries the mini stream's start and size and has entry 1, the Workbook, as child; a
    // small Workbook starts at mini block 0.
    const QByteArray directory = entry(u"Root Entry", 5, 1, miniBlocks ? miniStart : kEnd, quint32(miniBlocks * kMini))
        + entry(u"Workbook", 2, kFree, regular ? streamStart : (miniBlocks ? 0 : kEnd), quint32(stream.size()));
    std::memcpy(file.data() + sectorAt(int(dirStart)), directory.constData(), size_t(directory.size()));
    for (size_t i = 0; i < fat.size(); ++i)
        put32(file, sectorAt(dataSectors) + qsizetype(4 * i), fat[i]);

    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    std::memcpy(file.data(), signature, 8);
    // Minor version 0x3E, major 3, byte order 0xFFFE, sector shift 9 (512) and mini shift 6 (64).
    qToLittleEndian<quint16>(0x3E, file.data() + 24);
    qToLittleEndian<quint16>(3, file.data() + 26);
    qToLittleEndian<quint16>(0xFFFE, file.data() + 28);
    qToLittleEndian<quint16>(9, file.data() + 30);
    qToLittleEndian<quint16>(6, file.data() + 32);
    put32(file, 44, quint32(fatSectors));
    put32(file, 48, dirStart);
    put32(file, 56, 4096);
    put32(file, 60, miniFatStart);
    put32(file, 64, quint32(miniFatSectors));
    put32(file, 68, kEnd);
    // The header's 109 DIFAT slots name the FAT sectors, the rest stay free.
    for (int i = 0; i < 109; ++i)
        put32(file, 76 + 4 * i, i < fatSectors ? quint32(dataSectors + i) : kFree);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Empty inputs and those over 16 MiB are ignored.
    if (size == 0 || size > 16 * 1024 * 1024)
        return 0;
    const bool wholeFile = data[0] & 1;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    readWorkbookBytes(wholeFile ? rest : compoundFile(rest));
    return 0;
}
