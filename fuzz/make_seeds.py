#!/usr/bin/python3
"""Writes the seed corpus of the workbook fuzz targets into fuzz/seeds/ from
the readers' test fixtures (standard library only), and the seeds of the INI
target (layout files and settings text) from the texts below.

Each target reads its first byte as the mode (see FuzzInputs.h and
fuzz_xls.cpp): odd = the rest is a whole file, even = the rest is the parts
(.xlsx: sheet, shared strings, styles, workbook, its relationships, package
relationships, split at \\x01; .ods: content.xml, settings.xml) or the
Workbook stream (.xls). Files over 1 MB are left out: a seed that large only
slows the fuzzer down.

  make_seeds.py        rewrite fuzz/seeds/{xlsx,ods,xls,ini}/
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


# Cell markup the sheet readers take the short way or must leave to the parser:
# prefixes bound, rebound and unbound, cells of a foreign namespace, quotes,
# references, rich text (seeds for the even mode, as parts).
SPREADSHEETML = b'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
XLSX_MARKUP = [
    (b'<worksheet xmlns="' + SPREADSHEETML + b'" xmlns:o="urn:example:other"><sheetData>'
     b'<row r="1"><c r="A1" t="n"><v>2</v></c><c r=\'B1\' t=\'inlineStr\'><is><t>&#1055; &amp; _x000D_</t></is></c>'
     b'<c r="C1" s="1" t="s"><v>0</v></c><c r="D1" t="str"><f>A1</f><v>x</v></c><c r="E1" t="b"><v>1</v></c>'
     b'<o:c r="F1"><o:v>9</o:v></o:c><c r="G1"><o:v>8</o:v><v>7</v></c><c r="H1"/><c><v/></c></row>'
     b'<row r="2" xmlns="urn:example:other"><c r="A2"><v>5</v></c></row>'
     b'<row r="3"><c r="A3" t="inlineStr"><is><r><rPr><b/></rPr><t>rich</t></r><rPh><t>hint</t></rPh></is></c>'
     b'<c r="B3">\n <v> 1.5 </v>\n</c></row></sheetData></worksheet>',
     b'<sst xmlns="' + SPREADSHEETML + b'"><si><t xml:space="preserve">one</t></si><si><r><t>two</t></r></si><si/></sst>'),
    (b'<x:worksheet xmlns:x="http://purl.oclc.org/ooxml/spreadsheetml/main"><x:sheetData><x:row r="1">'
     b'<x:c r="A1"><x:v>4</x:v></x:c><c r="B1"><v>5</v></c><x:c r="C1" t="inlineStr"><x:is><x:t>six</x:t></x:is></x:c>'
     b'</x:row></x:sheetData></x:worksheet>',
     b'<x:sst xmlns:x="http://purl.oclc.org/ooxml/spreadsheetml/main"><x:si><x:t>a</x:t></x:si></x:sst>'),
]
ODF = (b'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
       b'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
       b'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
       b'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"')
ODS_MARKUP = [
    b'<office:document-content ' + ODF + b' xmlns:f="urn:example:foreign"><office:body><office:spreadsheet>'
    b'<table:table table:name="A"><table:table-row>'
    b'<table:table-cell office:value-type="float" office:value="2" calcext:value-type="float"><text:p>2</text:p></table:table-cell>'
    b'<table:table-cell office:value-type=\'string\'><text:p>a &amp; b</text:p><text:p/><text:p> c\r\n d </text:p></table:table-cell>'
    b'<table:covered-table-cell table:number-columns-repeated="2"/><f:table-cell office:value-type="float" office:value="8"/>'
    b'<table:table-cell office:value-type="string"><text:p>x<text:s text:c="3"/>y</text:p></table:table-cell>'
    b'<table:table-cell office:value-type="date" office:date-value="2024-03-05"/><table:table-cell calcext:value-type="error"><text:p>#N/A</text:p></table:table-cell>'
    b'</table:table-row><table:table-row xmlns:office="urn:example:not-office">'
    b'<table:table-cell office:value-type="float" office:value="5"><text:p>5,0</text:p></table:table-cell></table:table-row>'
    b'<table:table-row xmlns:t="urn:oasis:names:tc:opendocument:xmlns:table:1.0"><t:table-cell office:value-type="float" office:value="3"/>'
    b'<table:table-cell table:number-columns-repeated="3" office:value-type="percentage" office:value="0.5"/></table:table-row>'
    b'</table:table></office:spreadsheet></office:body></office:document-content>',
]


def ods_cell(value, text=None, attributes=b'', kind=b'float', ext=None):
    """A cell as LibreOffice writes it: a number's value and its text, or a string's text."""
    ext = kind if ext is None else ext
    value_attribute = b' office:value="' + value + b'"' if kind == b'float' else b''
    return (b'<table:table-cell' + attributes + b' office:value-type="' + kind + b'"' + value_attribute
            + b' calcext:value-type="' + ext + b'"><text:p>' + (value if text is None else text)
            + b'</text:p></table:table-cell>')


# Rows of cells written alike but for their values, as the .ods shortcut
# takes them by the pattern of the cell before; and what breaks the likeness.
ODS_ALIKE_ROW = (ods_cell(b'1') + ods_cell(b'2', attributes=b' table:number-columns-repeated="2"') + ods_cell(b'150.5')
                 + ods_cell(b'&#51;') + ods_cell(b'1.') + ods_cell(b'x') + ods_cell(b'-0.25')
                 + ods_cell(b'', b'\xd0\x9a\xd1\x83\xd1\x80\xd1\x81 1', kind=b'string')
                 + ods_cell(b'', b'a &amp; b', kind=b'string') + ods_cell(b'', b' two  spaces', kind=b'string')
                 + b''.join(ods_cell(b'7', attributes=b' table:style-name="ce%d"' % i) for i in range(6))
                 + ods_cell(b'0', b'#DIV/0!', ext=b'error') + b'<table:table-cell/><table:table-cell table:number-columns-repeated="3"/>')
ODS_MARKUP.append(
    b'<office:document-content ' + ODF + b'><office:body><office:spreadsheet><table:table table:name="A">'
    + b'<table:table-row table:style-name="ro1">' + ODS_ALIKE_ROW + b'</table:table-row>'
    + b'<table:table-row table:style-name="ro1">' + ODS_ALIKE_ROW.replace(b'1', b'9') + b'</table:table-row>'
    + b'<table:table-row xmlns:office="urn:example:not-office">' + ODS_ALIKE_ROW + b'</table:table-row>'
    + b'</table:table></office:spreadsheet></office:body></office:document-content>')


# fuzz_ini: first byte even = a layout file, odd = the settings' plain text.
LAYOUT_LINES = (b"SeriaLine", b"Fio1Line", b"Fio2Line", b"School1Line", b"LeftFirstSubjLine",
                b"LeftFirstMarkLine", b"LeftLastLine", b"DpaFirstLine", b"FacultLastYLine", b"YearLine")


def layout_text(eol, decimal, foreign):
    lines = []
    for i, name in enumerate(LAYOUT_LINES):
        lines += [b"[" + name + b"]", b"X=%d" % (10 + i), b"Y=" + (b"%d.5" % (20 + 7 * i)).replace(b".", decimal),
                  b"L=%d" % (30 + i)]
    lines += [b"[NonLinesData]", b"LeftLastY=120" + decimal + b"25", b"RightLastY=118", b"DpaFirstY=95",
              b"PageWidth=204", b"PageHeight=144", b"FacultLastY=131" + decimal + b"5"]
    lines += foreign
    return eol.join(lines) + eol


SETTINGS_TEXTS = (
    "[CommonData]\r\nIsEmergencyDate=1\r\nIssueDate=30.06.2025\r\nGod=2025\r\n"
    "Director=Ковальчук О. М.\r\n[BlankSettings]\r\nLastFileName=/home/школа/макет.blf\r\n"
    "OldBlank=0\r\nXcorr=0,1\r\nYcorr=-1.5\r\nXFact1=50\r\nCross2Only=1\r\n"
    "[Settings]\r\nAutoNext=0\r\nShowAvg12=1\r\nPupilListWidth=260\r\n".encode("utf-8"),
    "\ufeff[CommonData]\nGod=2024\n; коментар\n[Чуже]\nКлюч=значення\n[Settings]\nac2RowsAvg=yes\n".encode("utf-8"),
    "[CommonData]\r\nDirector=Іваненко\r\nIssueDate=1/2/25\r\n".encode("cp1251"),
)


def main():
    shutil.rmtree(OUT, ignore_errors=True)
    save("ini", b"\x00" + layout_text(b"\r\n", b".", []))
    save("ini", b"\x00" + layout_text(b"\n", b",", [b"; comment", b"[Foreign]", b"Key = value"]))
    save("ini", b"\x00\xef\xbb\xbf" + layout_text(b"\r\n", b".", ["[Чуже]".encode("cp1251")]))
    for text in SETTINGS_TEXTS:
        save("ini", b"\x01" + text)
    for sheet, strings in XLSX_MARKUP:
        save("xlsx", b"\x00" + sheet + b"\x01" + strings)
    for content in ODS_MARKUP:
        save("ods", b"\x00" + content)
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
    for kind in ("xlsx", "ods", "xls", "ini"):
        print(kind, len(os.listdir(os.path.join(OUT, kind))))


if __name__ == "__main__":
    main()
