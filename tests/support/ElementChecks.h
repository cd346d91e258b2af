#pragma once

#include "support/PrintFixture.h"
#include "core/compose/MarkWording.h"
#include "core/layout/Layout.h"

// Where the first graduate of data/class9.xlsx must land, read back from a
// PDF page, against the layout lines. Use QCOMPARE-style: check
// QTest::currentTestFailed() after calling.

inline double spanCentre(const LinePosition &p)
{
    return p.X + p.L / 2.0;
}

inline QString firstWord(const QString &text)
{
    return text.section(u' ', 0, 0);
}

// Front spread of "Коваленко Олена Петрівна": series ВК, number 12345678,
// first subject marked 12, the 13th subject ("Інформатика") first on the right page.
inline void verifyFrontOfFirstGraduate(const PdfWords &pdf, int page, const Layout &layout, int textCentreX)
{
    FIND_WORD(surname, pdf, page, QStringLiteral("Коваленко"));
    QCOMPARE_MM(surname->centre(), double(textCentreX));
    QCOMPARE_MM(surname->bottom, layout.pos(LineId::Fio1Line).Y);

    FIND_WORD(seria, pdf, page, QStringLiteral("ВК"));
    QCOMPARE_MM(seria->left, layout.pos(LineId::SeriaLine).X + 1.0);
    QCOMPARE_MM(seria->bottom, layout.pos(LineId::SeriaLine).Y);

    FIND_WORD(number, pdf, page, QStringLiteral("12345678"));
    QCOMPARE_MM(number->left, layout.pos(LineId::NumberLine).X + 3.0);
    QCOMPARE_MM(number->bottom, layout.pos(LineId::NumberLine).Y);

    const LinePosition firstRow = layout.pos(LineId::LeftFirstSubjLine);
    // The same word may stand in the attestation table too: take the one on the row.
    const PdfWord *mark = pdf.findOnRow(page, firstWord(MarkWord(QStringLiteral("12"))), firstRow.Y);
    QVERIFY(mark);
    QCOMPARE_MM(mark->left, layout.pos(LineId::LeftFirstMarkLine).X + 1.0);
    QCOMPARE_MM(mark->bottom, firstRow.Y);
    FIND_WORD(subject, pdf, page, QStringLiteral("Українська"));
    QCOMPARE_MM(subject->left, firstRow.X + 1.0);
    QCOMPARE_MM(subject->bottom, firstRow.Y);

    const LinePosition rightRow = layout.pos(LineId::RightFirstSubjLine);
    FIND_WORD(rightSubject, pdf, page, QStringLiteral("Інформатика"));
    QCOMPARE_MM(rightSubject->left, rightRow.X + 1.0);
    QCOMPARE_MM(rightSubject->bottom, rightRow.Y);
}

// Back side: issued 05.06.2023, registration number 17.
inline void verifyBackOfFirstGraduate(const PdfWords &pdf, int page, const Layout &layout)
{
    FIND_WORD(day, pdf, page, QStringLiteral("05"));
    QCOMPARE_MM(day->centre(), spanCentre(layout.pos(LineId::DayLine)));
    QCOMPARE_MM(day->bottom, layout.pos(LineId::DayLine).Y);

    FIND_WORD(month, pdf, page, QStringLiteral("червня"));
    QCOMPARE_MM(month->centre(), spanCentre(layout.pos(LineId::MonthLine)));
    QCOMPARE_MM(month->bottom, layout.pos(LineId::MonthLine).Y);

    FIND_WORD(year, pdf, page, QStringLiteral("23"));
    QCOMPARE_MM(year->left, layout.pos(LineId::YearLine).X + 1.0);

    FIND_WORD(regNum, pdf, page, QStringLiteral("17"));
    QCOMPARE_MM(regNum->left, layout.pos(LineId::RegNum9Line).X + 1.0);
    QCOMPARE_MM(regNum->bottom, layout.pos(LineId::RegNum9Line).Y);
}
