#!/usr/bin/python3
"""Writes data/class9.xlsx, the assessment sheet of the printing tests, and
data/missing_gender.xlsx, the same sheet with one gender cell left empty.

A grade-9 class of three graduates with marks, attestation marks, electives,
awards and registration numbers, laid out like the program's template:
class in B1, headers in row 3 (subjects from F up to "*", attestation subjects
up to the next "*", then the averages, the third "*" and the back-side
columns), one graduate per row from row 4. Row 7 carries a note in column A
only, so the last graduate is not the last used row.

Run with /usr/bin/python3 (Debian's python3-openpyxl); the output is committed.
"""
import os

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))

SUBJECTS = ["Українська мова", "Українська література", "Зарубіжна література",
            "Англійська мова", "Історія України", "Всесвітня історія", "Алгебра",
            "Геометрія", "Біологія", "Географія", "Фізика", "Хімія", "Інформатика",
            "Фізична культура"]
DPA = ["Українська мова", "Математика", "Англійська мова"]
BACK = ["Середній бал", "Середній бал (200)", "*", "Факультатив 1", "Факультатив 2",
        "Факультатив 3", "Факультатив 4", "Факультатив 5", "Досягнення (9)",
        "Досягнення (11)", "Медаль", "Похвальна грамота"]

GRADUATES = [
    # RegNum, FIO, gender, series, number, marks, DPA, avg12, avg200, electives, get9, award
    ("17", "Коваленко Олена Петрівна", "ж", "ВК", "12345678",
     [12, 11, 10, 12, 9, 8, 12, 11, 10, 9, 12, 11, 10, 12], [12, 11, 10], 10.5, None,
     ["Основи програмування", "", "", "", ""], "відмінні", "Українська мова*Алгебра"),
    ("18", "Шевченко Тарас Григорович", "ч", "ВК", "12345679",
     [7, 8, 9, 6, 5, 7, 8, 9, 10, 6, 7, 8, 9, 10], [7, 8, 9], 7.8, None,
     ["", "", "", "", ""], "", ""),
    ("19", "Мельник_Гордієнко Ірина Василівна", "Ж", "ВК", "12345680",
     [10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, None, 11], ["зв", "зв", "зв"], 10.1, None,
     ["Хореографія", "Риторика", "", "", ""], "", ""),
]


def write_sheet(file_name, graduates):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Відомість"
    ws["A1"] = "Клас"
    ws["B1"] = "9"
    ws["A2"] = "Оціночна відомість 9-А класу"
    header = ["Реєстр. №", "Прізвище, ім'я, по батькові", "Стать", "Серія", "Номер"]
    header += SUBJECTS + ["*"] + DPA + ["*"] + BACK
    for col, text in enumerate(header, start=1):
        ws.cell(row=3, column=col, value=text)
    for row, g in enumerate(graduates, start=4):
        reg, fio, gender, seria, number, marks, dpa, avg12, avg200, electives, get9, award = g
        values = [reg, fio, gender, seria, number] + marks + [None] + dpa + [None]
        values += [avg12, avg200, None] + electives + [get9, None, None, award]
        for col, value in enumerate(values, start=1):
            if value not in (None, ""):
                ws.cell(row=row, column=col, value=value)
    ws.cell(row=4 + len(graduates), column=1, value="Класний керівник: Петренко О. І.")
    os.makedirs(os.path.join(HERE, "data"), exist_ok=True)
    wb.save(os.path.join(HERE, "data", file_name))


def main():
    write_sheet("class9.xlsx", GRADUATES)
    # The second graduate's gender left out: the import complains, the class still prints.
    no_gender = list(GRADUATES)
    no_gender[1] = no_gender[1][:2] + ("",) + no_gender[1][3:]
    write_sheet("missing_gender.xlsx", no_gender)


if __name__ == "__main__":
    main()
