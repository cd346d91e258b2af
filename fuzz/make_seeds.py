#!/usr/bin/python3
"""Writes the seed corpus of the workbook fuzz targets into fuzz/seeds/ from
the readers' test fixtures (standard library only).

Each target reads its first byte as the mode (see FuzzInputs.h and
fuzz_xls.cpp): odd = the rest is a whole file, even = the rest is the parts
(.xlsx: sheet, shared strings, styles, workbook, its relationships, package
relationships, split at \\x01; .ods: content.xml, settings.xml) or the
Workbook stream (.xls). Files over 1 MB are left out: a seed that large only
slows the fuzzer down.

  make_seeds.py        rewrite fuzz/seeds/{xlsx,ods,xls}/
"""
import hashlib
import os
import shutil
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FIXTURES = os.path.join(ROOT, "tests", "fixtures")
OUT = os.path.join(HERE, "seeds")
LIMIT = 1 << 20


def fixtures(extensions):
    for folder, _, files in sorted(os.walk(FIXTURES)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if name.lower().endswith(extensions) and os.path.getsize(path) <= LIMIT:
                yield path


def save(kind, data):
    os.makedirs(os.path.join(OUT, kind), exist_ok=True)
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(OUT, kind, name), "wb") as f:
        f.write(data)


def part(z, *names):
    lowered = {n.lower().replace("\\", "/").lstrip("/"): n for n in z.namelist()}
    for name in names:
        if name in lowered:
            if z.getinfo(lowered[name]).file_size > LIMIT:
                raise OSError("part too large for a seed")
            return z.read(lowered[name])
    return None


def xlsx_parts(path):
    try:
        with zipfile.ZipFile(path) as z:
            sheets = sorted(n for n in z.namelist() if n.lower().replace("\\", "/").startswith("xl/worksheets/")
                            and n.endswith(".xml"))
            if not sheets:
                return None
            pieces = [part(z, sheets[-1].lower().replace("\\", "/")), part(z, "xl/sharedstrings.xml") or b"",
                      part(z, "xl/styles.xml") or b""]
    except (zipfile.BadZipFile, KeyError, OSError, NotImplementedError):
        return None
    # Trailing parts left out take the harness's defaults, which point at sheet1.xml.
    if pieces[0] is None:
        return None
    return b"\x00" + b"\x01".join(pieces[:3])


def ods_parts(path):
    try:
        with zipfile.ZipFile(path) as z:
            content = part(z, "content.xml")
            settings = part(z, "settings.xml") or b""
    except (zipfile.BadZipFile, KeyError, OSError, NotImplementedError):
        return None
    return None if content is None else b"\x00" + content + b"\x01" + settings


def main():
    shutil.rmtree(OUT, ignore_errors=True)
    for path in fixtures((".xlsx", ".zip", ".csv")):
        with open(path, "rb") as f:
            save("xlsx", b"\x01" + f.read())
        seed = xlsx_parts(path)
        if seed:
            save("xlsx", seed)
    for path in fixtures((".ods", ".odt")):
        with open(path, "rb") as f:
            save("ods", b"\x01" + f.read())
        seed = ods_parts(path)
        if seed:
            save("ods", seed)
    for path in fixtures((".xls", ".xlt", ".doc")):
        with open(path, "rb") as f:
            save("xls", b"\x01" + f.read())
    # Workbook streams for the even mode, from the BIFF8 writer of the xls fixtures.
    sys.path.insert(0, os.path.join(FIXTURES, "sheets"))
    import make_xls_fixtures as biff
    save("xls", b"\x00" + biff.workbook([("Аркуш1", 0, biff.cells_sheet())], biff.SST_STRINGS, biff.FORMATS,
                                        biff.XFS, sst_limit=40)[0])
    save("xls", b"\x00" + biff.three_sheets(2))
    save("xls", b"\x00" + biff.workbook([("Аркуш1", 0, biff.number(1, 1, 1))], filepass=True)[0])
    for kind in ("xlsx", "ods", "xls"):
        print(kind, len(os.listdir(os.path.join(OUT, kind))))


if __name__ == "__main__":
    main()
