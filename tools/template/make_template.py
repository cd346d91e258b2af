#!/usr/bin/python3
"""Builds the assessment-sheet template "Шаблон вiдомостi.xlt" (both letters i
of "вiдомостi" are Latin) and the fixtures that check it.

The workbook is designed here with openpyxl (Debian python3-openpyxl; run with
/usr/bin/python3) and converted to an Excel 97-2003 template by LibreOffice
(`soffice --headless --convert-to xlt`, package libreoffice-calc-nogui).
Only this script needs LibreOffice; the build copies the committed file.

Writes:
  resources/Шаблон вiдомостi.xlt                       the template
  tests/fixtures/sheets/template_filled.xls             a filled copy
  tests/fixtures/sheets/template_empty.expected.json    every non-empty cell of each,
  tests/fixtures/sheets/template_filled.expected.json   as put into the workbook

Layout read by the import (row 3, columns counted from 1):
  1-5      registration no., full name, gender, certificate series, number
  6..      subjects with final marks, up to the first "*"
  M1+1..   state attestation subjects, up to the second "*" (column A)
  A+1      average mark (12-point scale)
  A+2      average mark (200-point scale)
  A+3      the third "*": a divider, not read
  A+4..A+8 five electives
  A+9      distinction (grade 9), A+10 distinction (grade 11)
  A+11     medal, A+12 commendation-certificate subjects
Graduates start in row 4; the list ends at the first row without a name.
"""
import datetime
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import openpyxl
import cfb
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
from openpyxl.utils import get_column_letter
from openpyxl.worksheet.datavalidation import DataValidation

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TEMPLATE_NAME = "Шаблон в\u0069домост\u0069.xlt"
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "sheets")

FIXED_HEADERS = ["Реєстр. №", "Прізвище, ім'я, по батькові", "Стать", "Серія", "Номер"]
SUBJECTS = [
    "Українська мова", "Українська література", "Зарубіжна література", "Англійська мова",
    "Історія України", "Всесвітня історія", "Основи правознавства", "Алгебра", "Геометрія",
    "Біологія", "Географія", "Фізика", "Хімія", "Інформатика", "Трудове навчання", "Мистецтво",
    "Основи здоров'я", "Фізична культура",
]
DPA_SUBJECTS = ["Українська мова", "Математика", "Історія України"]
MARKER = "*"

FIRST_SUBJECT = len(FIXED_HEADERS) + 1
M1 = FIRST_SUBJECT + len(SUBJECTS)
A = M1 + 1 + len(DPA_SUBJECTS)              # the second marker
TAIL_HEADERS = [
    "Середній бал",                          # A+1
    "Середній бал за 200-бальною шкалою",    # A+2
    MARKER,                                  # A+3
    "Факультатив 1", "Факультатив 2", "Факультатив 3", "Факультатив 4", "Факультатив 5",
    "Відзнака (9 клас): «одержав(ла) …»",     # A+9
    "Досягнення (11 клас): «за … досягнення»",  # A+10
    "Медаль (11 клас)",                      # A+11
    "Похвальна грамота: предмети («*» — новий рядок)",  # A+12
]
LAST_COLUMN = A + len(TAIL_HEADERS)
HINT_COLUMN = LAST_COLUMN + 1
FROZEN_ROWS = 3                             # the headers
FROZEN_COLUMNS = 2                          # registration number and name
GRADUATE_ROWS = 60                          # rows prepared with borders and drop-downs

FONT = "Arial"
RED = "C00000"
HEADER_FILL = PatternFill("solid", fgColor="DDEBF7")
DPA_FILL = PatternFill("solid", fgColor="E2EFDA")
TAIL_FILL = PatternFill("solid", fgColor="FFF2CC")
MARKER_FILL = PatternFill("solid", fgColor="808080")
THIN = Side(style="thin", color="808080")
BOX = Border(left=THIN, right=THIN, top=THIN, bottom=THIN)


def header_row():
    return FIXED_HEADERS + SUBJECTS + [MARKER] + DPA_SUBJECTS + [MARKER] + TAIL_HEADERS


def group_captions():
    """Row 2: what each group of columns is for (not read by the import)."""
    return [
        (FIRST_SUBJECT, M1 - 1, "Підсумкові оцінки (1–12 або «зарах.», «звільн.»)", HEADER_FILL),
        (M1 + 1, A - 1, "ДПА", DPA_FILL),
        (A + 1, A + 2, "Середній бал", TAIL_FILL),
        (A + 4, A + 8, "Факультативні курси", TAIL_FILL),
        (A + 9, LAST_COLUMN, "Відзнаки та нагороди", TAIL_FILL),
    ]


def fill_for(col):
    if col in (M1, A, A + 3):
        return MARKER_FILL
    if M1 < col < A:
        return DPA_FILL
    if col > A:
        return TAIL_FILL
    return HEADER_FILL


def design(ws):
    ws.title = "Відомість"
    ws["A1"] = "Клас:"
    ws["A1"].font = Font(name=FONT, bold=True, size=14)
    ws["A1"].alignment = Alignment(horizontal="right", vertical="center")
    ws["B1"] = 9
    ws["B1"].font = Font(name=FONT, bold=True, size=36, color=RED)
    ws["B1"].alignment = Alignment(horizontal="left", vertical="center")
    ws["C1"] = ("Оціночна відомість випускників. У клітинці B1 вкажіть клас (9 або 11). "
                "Заповнюйте з 4-го рядка, по одному випускнику на рядок; список закінчується першим "
                "рядком без прізвища. Стать — «ч» або «ж». Назви предметів можна змінити, а нові стовпці "
                "вставляти лише перед сірими стовпцями «*», яких має бути рівно три.")
    ws["C1"].alignment = Alignment(wrap_text=True, vertical="center")
    ws["C1"].font = Font(name=FONT, italic=True, size=10)
    ws.merge_cells(start_row=1, start_column=3, end_row=1, end_column=M1 - 1)
    ws.row_dimensions[1].height = 62

    for first, last, caption, fill in group_captions():
        cell = ws.cell(2, first, caption)
        cell.font = Font(name=FONT, bold=True, size=9)
        cell.alignment = Alignment(horizontal="center", vertical="center", wrap_text=True)
        cell.fill = fill
        if last > first:
            ws.merge_cells(start_row=2, start_column=first, end_row=2, end_column=last)
    ws.row_dimensions[2].height = 26

    for col, text in enumerate(header_row(), 1):
        cell = ws.cell(3, col, text)
        cell.font = Font(name=FONT, bold=True, size=9, color="FFFFFF" if text == MARKER else "000000")
        cell.fill = fill_for(col)
        cell.border = BOX
        rotated = col >= FIRST_SUBJECT and text != MARKER and col < A + 4
        cell.alignment = Alignment(horizontal="center", vertical="bottom" if rotated else "center",
                                   wrap_text=True, text_rotation=90 if rotated else 0)
    ws.row_dimensions[3].height = 150

    hint = ws.cell(4, HINT_COLUMN, "◄ дані випускників — з цього рядка")
    hint.font = Font(name=FONT, italic=True, size=9, color="808080")

    for row in range(4, 4 + GRADUATE_ROWS):
        for col in range(1, LAST_COLUMN + 1):
            cell = ws.cell(row, col)
            cell.border = BOX
            if col in (M1, A, A + 3):
                cell.fill = MARKER_FILL
            elif col in (3, 4) or FIRST_SUBJECT <= col <= A + 2:
                cell.alignment = Alignment(horizontal="center")
        ws.cell(row, 5).number_format = "@"      # certificate numbers keep their leading zeros
        ws.cell(row, 1).number_format = "@"

    widths = {1: 9, 2: 34, 3: 6, 4: 7, 5: 10}
    for col in range(FIRST_SUBJECT, LAST_COLUMN + 1):
        widths[col] = 6.5
    for col in (M1, A, A + 3):
        widths[col] = 2
    widths[A + 1] = widths[A + 2] = 7
    for col in range(A + 4, A + 9):
        widths[col] = 16
    widths[A + 9] = widths[A + 10] = 22
    widths[A + 11] = 12
    widths[A + 12] = 30
    widths[HINT_COLUMN] = 32
    for col, width in widths.items():
        ws.column_dimensions[get_column_letter(col)].width = width

    last_row = 3 + GRADUATE_ROWS
    gender = DataValidation(type="list", formula1='"ч,ж"', allow_blank=True, showErrorMessage=True,
                            errorTitle="Стать", error="Вкажіть «ч» або «ж».",
                            promptTitle="Стать", prompt="ч — чоловіча, ж — жіноча", showInputMessage=True)
    gender.add("C4:C%d" % last_row)
    grade = DataValidation(type="list", formula1='"9,11"', allow_blank=True, showErrorMessage=False,
                           promptTitle="Клас", prompt="9 або 11", showInputMessage=True)
    grade.add("B1")
    medal = DataValidation(type="list", formula1='"золотою,срібною"', allow_blank=True, showErrorMessage=False)
    medal.add("%s4:%s%d" % (get_column_letter(A + 11), get_column_letter(A + 11), last_row))
    for v in (gender, grade, medal):
        ws.add_data_validation(v)

    ws.freeze_panes = ws.cell(FROZEN_ROWS + 1, FROZEN_COLUMNS + 1).coordinate
    ws.print_area = "A1:%s%d" % (get_column_letter(LAST_COLUMN), last_row)
    ws.print_title_rows = "1:3"
    ws.page_setup.orientation = "landscape"
    ws.page_setup.paperSize = ws.PAPERSIZE_A4
    ws.page_setup.fitToWidth = 1
    ws.page_setup.fitToHeight = 0
    ws.sheet_properties.pageSetUpPr.fitToPage = True


GRADUATES = [
    # reg no, name, gender, series, number, marks, dpa, avg12, avg200, electives, get9, get11, medal, award
    ("12", "Бондаренко Мар'яна Олегівна", "ж", "ВА", "012345",
     [11, 10, 12, 9, 10, 11, "зарах.", 8, 7, 12, 10, 9, 8, 12, "зарах.", 11, 12, "звільн."],
     [10, 9, 11], 10.5, 185.5, ["Основи економіки", "", "", "", ""], "свідоцтво з відзнакою", "", "", ""),
    ("13", "Гнатюк Андрій Васильович", "ч", "ВА", "012346",
     [7, 6, 8, 5, None, 7, 6, 5, 4, 7, 6, 5, 6, 8, 9, 10, 9, 12],
     [None, None, None], 7.1, "", ["", "", "", "", ""], "", "", "", ""),
    ("14", "Іваненко Ірина Петрівна", "Ж", "ВА", "012347",
     [12] * 18, [12, 12, "звільнена"], 12, 200, ["Історія рідного краю", "Риторика", "", "", ""],
     "свідоцтво з відзнакою", "високі", "золотою", "української мови*та літератури"),
    ("", "Коваль Тарас", "ч", "", "",
     [""] * 18, [None] * 3, "", "", [""] * 5, "", "", "", ""),
]


def fill_graduates(ws):
    ws["B1"] = 11
    for n, g in enumerate(GRADUATES):
        row = 4 + n
        reg, name, gender, series, number, marks, dpa, avg12, avg200, electives, get9, get11, medal, award = g
        values = [reg, name, gender, series, number] + list(marks) + [None] + list(dpa) + [None] \
            + [avg12, avg200, None] + list(electives) + [get9, get11, medal, award]
        for col, value in enumerate(values, 1):
            if value not in (None, "") and col not in (M1, A):
                ws.cell(row, col, value)


def expected_cells(ws):
    """Every non-empty cell as the workbook was given it, for the reader tests."""
    cells = []
    for row in ws.iter_rows():
        for cell in row:
            v = cell.value
            if v is None or v == "":
                continue
            if isinstance(v, bool):
                raise ValueError("no booleans in the template")
            kind = "number" if isinstance(v, (int, float)) else "string"
            cells.append({"row": cell.row, "col": cell.column, "kind": kind, "value": v})
    return cells


def soffice_convert(source, extension, out_dir):
    profile = tempfile.mkdtemp(prefix="lo-profile-")
    try:
        subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                        "--convert-to", extension, "--outdir", out_dir, source],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    out = os.path.join(out_dir, os.path.splitext(os.path.basename(source))[0] + "." + extension)
    if not os.path.exists(out):
        sys.exit("LibreOffice did not write " + out)
    return out


def check_biff8(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"):
        sys.exit(path + " is not a compound file")
    if "Workbook".encode("utf-16-le") not in data or b"\x09\x08\x10\x00\x00\x06\x05\x00" not in data:
        sys.exit(path + " holds no BIFF8 workbook")


def records(stream):
    pos = 0
    while pos + 4 <= len(stream):
        rtype, length = struct.unpack_from("<HH", stream, pos)
        yield pos, rtype, stream[pos:pos + 4 + length]
        pos += 4 + length


def freeze_panes(stream, cols, rows):
    """LibreOffice converting without a view drops frozen panes, so they are
    written here: WINDOW2 gets its frozen flags and a PANE record follows it,
    with a selection in the pane that scrolls. The sheet is the last part of
    the stream, so the sheet offsets in the globals stay right."""
    out = bytearray()
    sheets = sum(1 for _, t, _ in records(stream) if t == 0x0085)
    if sheets != 1:
        sys.exit("expected one sheet, found %d" % sheets)
    patched = False
    for _, rtype, raw in records(stream):
        if rtype == 0x0041:
            continue
        if rtype == 0x023E and not patched:
            grbit, = struct.unpack_from("<H", raw, 4)
            raw = raw[:4] + struct.pack("<H", grbit | 0x0008 | 0x0100) + raw[6:]
            out += raw
            out += struct.pack("<HHHHHHBB", 0x0041, 10, cols, rows, rows, cols, 0, 0)
            out += struct.pack("<HHBHHHHHHBB", 0x001D, 15, 0, rows, cols, 0, 1, rows, rows, cols, cols)
            patched = True
            continue
        out += raw
    if not patched:
        sys.exit("no WINDOW2 record to freeze")
    return bytes(out)


def freeze_file(path, cols, rows):
    with open(path, "rb") as f:
        clsid, streams = cfb.read(f.read())
    streams = [(name, freeze_panes(data, cols, rows) if name == "Workbook" else data) for name, data in streams]
    with open(path, "wb") as f:
        f.write(cfb.write(streams, clsid))


def write_json(path, cells):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(cells, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        wb = openpyxl.Workbook()
        wb._named_styles["Normal"].font = Font(name=FONT, size=10)
        design(wb.active)
        empty_cells = expected_cells(wb.active)
        source = os.path.join(tmp, "template.xlsx")
        wb.save(source)
        xlt = soffice_convert(source, "xlt", tmp)
        freeze_file(xlt, FROZEN_COLUMNS, FROZEN_ROWS)
        check_biff8(xlt)
        os.makedirs(os.path.join(ROOT, "resources"), exist_ok=True)
        shutil.copy(xlt, os.path.join(ROOT, "resources", TEMPLATE_NAME))
        write_json(os.path.join(FIXTURES, "template_empty.expected.json"), empty_cells)

        fill_graduates(wb.active)
        filled_cells = expected_cells(wb.active)
        source = os.path.join(tmp, "template_filled.xlsx")
        wb.save(source)
        xls = soffice_convert(source, "xls", tmp)
        freeze_file(xls, FROZEN_COLUMNS, FROZEN_ROWS)
        check_biff8(xls)
        shutil.copy(xls, os.path.join(FIXTURES, "template_filled.xls"))
        write_json(os.path.join(FIXTURES, "template_filled.expected.json"), filled_cells)


if __name__ == "__main__":
    main()
