/*
 * Reads and formats a graduate's certificate averages and draws them beside the subject column.
 * readAverage turns unreadable text into 0, which DrawAverages treats as "no average". Grade 9
 * shows at most the 12-point average. Grade 11 blanks show that average alone, or together with
 * the 200-point one, on one row or two.
 */
#include "Averages.h"

#include "Options.h"
#include "Primitives.h"
#include "Rounding.h"
#include "RowCursor.h"
#include "graduates/Pupil.h"

#include <QLocale>

#include <algorithm>

namespace {

const QString kEnDash = QString(QChar(0x2013));

void drawOneRow(Canvas &canvas, int labelX, int valueX, double y, const QString &value)
{
    TextOutMm(canvas, labelX, QStringLiteral("Середній бал свідоцтва"), y);
    TextOutMm(canvas, valueX, value, y);
}

} // namespace

float readAverage(const QString &text)
{
    bool ok = false;
    const float value = QLocale().toFloat(text.trimmed(), &ok);
    // Unparsable or empty text yields 0.0, which callers treat the same as a missing value.
    return ok ? value : 0.0f;
}

QString formatAverage(float value)
{
    // A single's value times ten is exact in double, so a tie here is a true tie.
    const double tenths = roundHalfEven(double(value) * 10.0);
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // The number is printed with one decimal in the user's locale, with no group separator; a tie
    // such as 10.25 (102.5 tenths) is settled by roundHalfEven.
    return locale.toString(tenths / 10.0, 'f', 1);
}

void DrawAverages(Canvas &canvas, const TPupil &pupil, const CompositionOptions &options,
                  const RowCursor &cursor, double lastLeftRowY)
{
    if (pupil.Average12.isEmpty())
        return;
    const float a12 = readAverage(pupil.Average12);
    const float a200 = readAverage(pupil.Average200);
    // The larger of the cursor's y and the last left-hand row's y, so the averages follow
    // whichever column reached further.
    const double y = std::max(cursor.y, lastLeftRowY);
    const int labelX = cursor.subjectX;
    const int valueX = cursor.markX + 1;
    const QString f12 = formatAverage(a12);

    if (options.CurrentClass == cn9) {
        if (options.ShowAvg9 && a12 != 0.0f)
            drawOneRow(canvas, labelX, valueX, y, f12);
        return;
    }
    // Only grade-9 and grade-11 blanks carry averages; any other class draws nothing.
    if (options.CurrentClass != cn11 && options.CurrentClass != cn11_Old)
        return;
    if (!options.ShowAvg12 || a12 == 0.0f)
        return;
    // Without a usable 200-point average, the 12-point one is drawn alone on a single row.
    if (!options.ShowAvg200 || a200 == 0.0f) {
        drawOneRow(canvas, labelX, valueX, y, f12);
        return;
    }
    const QString f200 = formatAverage(a200);
    if (options.TwoRowsAvg) {
        // In the two-row form, the 12-point row goes one row pitch above y, and the 200-point row
        // takes y itself.
        const double upperY = y - double(cursor.pitch);
        TextOutMm(canvas, labelX, QStringLiteral("Середній бал свідоцтва "), upperY);
        TextOutMm(canvas, valueX, kEnDash + u' ' + f12, upperY);
        TextOutMm(canvas, labelX,
                  QStringLiteral("Середній бал за 200-бальною шкалою ") + kEnDash + u' ' + f200, y);
    } else {
        drawOneRow(canvas, labelX, valueX, y, f12 + u' ' + kEnDash + u' ' + f200 + QStringLiteral(" б."));
    }
}
