"""Just enough of the Microsoft Compound File format to rewrite the streams of
a LibreOffice-written .xls/.xlt: read the streams of the root storage, write
them back (version 3, 512-byte sectors, small streams in the mini stream)."""
import struct

SIGNATURE = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
ENDOFCHAIN = 0xFFFFFFFE
FREESECT = 0xFFFFFFFF
FATSECT = 0xFFFFFFFD
NOSTREAM = 0xFFFFFFFF
SECTOR = 512
MINI = 64
CUTOFF = 4096


def _chain(table, start):
    out = []
    while start != ENDOFCHAIN:
        if start >= len(table) or start in out:
            raise ValueError("broken sector chain")
        out.append(start)
        start = table[start]
    return out


def read(data):
    """Returns (root CLSID, [(name, bytes)]) of the streams in the root storage."""
    if not data.startswith(SIGNATURE):
        raise ValueError("not a compound file")
    shift, = struct.unpack_from("<H", data, 30)
    size = 1 << shift
    fat_count, dir_start = struct.unpack_from("<II", data, 44)
    minifat_start, = struct.unpack_from("<I", data, 60)
    if fat_count > 109:
        raise ValueError("too large for this tool")
    fat_ids = struct.unpack_from("<%dI" % fat_count, data, 76)

    def sector(n):
        return data[(n + 1) * size:(n + 2) * size]
    fat = []
    for s in fat_ids:
        fat += struct.unpack("<%dI" % (size // 4), sector(s))

    def stream(start, length):
        return b"".join(sector(s) for s in _chain(fat, start))[:length]
    directory = b"".join(sector(s) for s in _chain(fat, dir_start))
    entries = []
    for off in range(0, len(directory), 128):
        e = directory[off:off + 128]
        name_len, kind = struct.unpack_from("<HB", e, 64)
        left, right, child = struct.unpack_from("<III", e, 68)
        start, length = struct.unpack_from("<II", e, 116)
        name = e[:max(0, name_len - 2)].decode("utf-16-le")
        entries.append(dict(name=name, kind=kind, left=left, right=right, child=child,
                            start=start, size=length, clsid=e[80:96]))
    root = entries[0]
    ministream = stream(root["start"], root["size"]) if root["size"] else b""
    minifat_raw = b"".join(sector(s) for s in _chain(fat, minifat_start)) if minifat_start != ENDOFCHAIN else b""
    minifat = list(struct.unpack("<%dI" % (len(minifat_raw) // 4), minifat_raw))
    streams = []
    pending = [root["child"]]
    while pending:
        i = pending.pop()
        if i == NOSTREAM:
            continue
        e = entries[i]
        pending += [e["left"], e["right"]]
        if e["kind"] == 1:
            raise ValueError("storages are not supported")
        if e["size"] < CUTOFF:
            body = b"".join(ministream[b * MINI:(b + 1) * MINI] for b in _chain(minifat, e["start"]))
        else:
            body = stream(e["start"], e["size"])
        streams.append((e["name"], body[:e["size"]]))
    return root["clsid"], streams


def _entry(name, kind, left, right, child, start, size, clsid=b"\0" * 16):
    encoded = name.encode("utf-16-le")
    return ((encoded + b"\0\0").ljust(64, b"\0") + struct.pack("<HBB", len(encoded) + 2, kind, 1)
            + struct.pack("<III", left, right, child) + clsid + b"\0" * 20
            + struct.pack("<III", start, size, 0))


def write(streams, root_clsid=b"\0" * 16):
    sectors, fat = [], []

    def add(data):
        if not data:
            return ENDOFCHAIN
        first = len(sectors)
        count = (len(data) + SECTOR - 1) // SECTOR
        for i in range(count):
            sectors.append(data[i * SECTOR:(i + 1) * SECTOR].ljust(SECTOR, b"\0"))
            fat.append(first + i + 1 if i + 1 < count else ENDOFCHAIN)
        return first

    mini, minifat, starts = bytearray(), [], []
    for name, data in streams:
        if len(data) < CUTOFF:
            blocks = (len(data) + MINI - 1) // MINI
            starts.append(len(mini) // MINI if blocks else ENDOFCHAIN)
            minifat += [len(mini) // MINI + i + 1 if i + 1 < blocks else ENDOFCHAIN for i in range(blocks)]
            mini += data.ljust(blocks * MINI, b"\0")
        else:
            starts.append(None)
    for n, (name, data) in enumerate(streams):
        if starts[n] is None:
            starts[n] = add(data)
    mini_start = add(bytes(mini))
    minifat_start = add(b"".join(struct.pack("<I", x) for x in minifat))
    minifat_sectors = (len(minifat) * 4 + SECTOR - 1) // SECTOR

    # Siblings as a balanced binary tree in the container's name order, all black.
    order = sorted(range(len(streams)), key=lambda i: (len(streams[i][0]), streams[i][0].upper()))
    links = {}

    def subtree(lo, hi):
        if lo >= hi:
            return NOSTREAM
        mid = (lo + hi) // 2
        links[order[mid]] = (subtree(lo, mid), subtree(mid + 1, hi))
        return order[mid] + 1
    root_child = subtree(0, len(order))
    directory = _entry("Root Entry", 5, NOSTREAM, NOSTREAM, root_child, mini_start if mini else ENDOFCHAIN,
                       len(mini), root_clsid)
    for n, (name, data) in enumerate(streams):
        directory += _entry(name, 2, links[n][0], links[n][1], NOSTREAM, starts[n], len(data))
    while len(directory) % SECTOR:
        directory += b"\0" * 64 + struct.pack("<HBB", 0, 0, 0) + struct.pack("<III", NOSTREAM, NOSTREAM, NOSTREAM) \
            + b"\0" * 48
    dir_start = add(directory)

    data_count = len(sectors)
    fat_count = 1
    while fat_count * (SECTOR // 4) < data_count + fat_count:
        fat_count += 1
    if fat_count > 109:
        raise ValueError("too large for this tool")
    fat += [FATSECT] * fat_count
    fat += [FREESECT] * (fat_count * SECTOR // 4 - len(fat))
    fat_bytes = b"".join(struct.pack("<I", x) for x in fat)
    header = (SIGNATURE + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
              + struct.pack("<IIIIIIIII", 0, fat_count, dir_start, 0, CUTOFF, minifat_start,
                            minifat_sectors, ENDOFCHAIN, 0)
              + b"".join(struct.pack("<I", data_count + i if i < fat_count else FREESECT) for i in range(109)))
    return header + b"".join(sectors) + fat_bytes
