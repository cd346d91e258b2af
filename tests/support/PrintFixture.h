#pragma once

#include "support/PdfWords.h"
#include "core/session/Session.h"
#include "core/compose/DrawState.h"
#include "core/graduates/ImportObserver.h"
#include "core/graduates/SheetImport.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <memory>

// The class of data/class9.xlsx imported into a session with the default
// layout and the shared data filled in, under a Ukrainian locale.
inline QString printSheetPath()
{
    return QStringLiteral(TARVIL_SOURCE_DIR "/tests/fixtures/print/data/class9.xlsx");
}

// The same class with the second graduate's gender cell left empty.
inline QString missingGenderSheetPath()
{
    return QStringLiteral(TARVIL_SOURCE_DIR "/tests/fixtures/print/data/missing_gender.xlsx");
}

inline void fillSharedData(SharedData &shared)
{
    shared.SchoolNames.Grade9.setLine1(QStringLiteral("Київську загальноосвітню школу"));
    shared.SchoolNames.Grade9.setLine2(QStringLiteral("I-III ступенів № 5"));
    shared.SchoolNames.Grade11.setLine1(QStringLiteral("Київській загальноосвітній школі"));
    shared.SchoolNames.Grade11.setLine2(QStringLiteral("I-III ступенів № 5"));
    shared.IssueDate = QDate(2023, 6, 5);
    shared.GradYear = QStringLiteral("23");
    shared.Director = QStringLiteral("Іваненко І. І.");
}

inline std::unique_ptr<Session> importedClass()
{
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    auto session = std::make_unique<Session>();
    session->layout.BuildLayout();
    fillSharedData(session->shared);
    ImportObserver quiet;
    const ImportOutcome outcome = ImportAssessmentSheet(*session, printSheetPath(), quiet);
    if (outcome.hasError() || session->graduates.ListItems.size() != 3)
        return nullptr;
    return session;
}

// Millimetres compared within the precision a blank needs.
constexpr double kMmTolerance = 0.2;

#define QCOMPARE_MM(actual, expected)                                                            \
    QVERIFY2(std::abs((actual) - (expected)) <= kMmTolerance,                                    \
             qPrintable(QStringLiteral("%1 mm, expected %2 mm").arg(actual).arg(expected)))

// Finds a word on a page of the PDF or fails the test.
#define FIND_WORD(var, pdf, page, text)                                                          \
    const PdfWord *var = (pdf).find(page, text);                                                 \
    QVERIFY2(var, qPrintable(QStringLiteral("\"%1\" not on page %2: %3")                         \
                                 .arg(text).arg(page).arg((pdf).textsOn(page).join(u' '))))
