#include "core/compose/Averages.h"

#include "core/compose/Canvas.h"
#include "core/compose/Options.h"
#include "core/compose/Primitives.h"
#include "core/compose/Rounding.h"
#include "core/compose/RowCursor.h"
#include "core/graduates/Pupil.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const QString kEnDash = QString(QChar(0x2013));

// The label stays in the subject column, the value in the mark column; the
// long 200-point row of the two-row form spans both.
TextRole labelRole(const RowCursor &cursor)
{
    return TextRole::onSpan(PrintedElement::Averages, cursor.subjectX, cursor.subjectX + cursor.subjectL);
}

TextRole valueRole(const RowCursor &cursor)
{
    return TextRole::onSpan(PrintedElement::Averages, cursor.markX, cursor.markX + cursor.markL);
}

TextRole wholeRowRole(const RowCursor &cursor)
{
    return TextRole::onSpan(PrintedElement::Averages, cursor.subjectX, cursor.markX + cursor.markL);
}

void drawOneRow(Canvas &canvas, const RowCursor &cursor, double y, const QString &value)
{
    canvas.setTextRole(labelRole(cursor));
    TextOutMm(canvas, cursor.subjectX, QStringLiteral("Середній бал свідоцтва"), y);
    canvas.setTextRole(valueRole(cursor));
    TextOutMm(canvas, cursor.markX + 1, value, y);
}

} // namespace

float readAverage(const QString &text)
{
    // A plain decimal number: no thousands grouping (where the group separator
    // is the comma, "1,500" is no average of 1500), and no infinity or NaN,
    // which a sheet cell can spell out but no average can be.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const float value = locale.toFloat(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

QString formatAverage(float value, int significantDigits)
{
    // A single's value times ten is exact in double, so a tie here is a true tie.
    const double exact = value;
    double rounded = roundHalfEvenReal(exact * 10.0) / 10.0;
    const double magnitude = std::fabs(rounded);
    const int integerDigits = magnitude < 1.0 ? 0 : int(std::floor(std::log10(magnitude))) + 1;
    if (integerDigits >= significantDigits) {
        // No digit left for the tenths: round to whole tens, hundreds... instead.
        const double quantum = std::pow(10.0, integerDigits - significantDigits);
        rounded = roundHalfEvenReal(exact / quantum) * quantum;
    }
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(rounded, 'f', 1);
}

void DrawAverages(Canvas &canvas, const TPupil &pupil, const CompositionOptions &options,
                  const RowCursor &cursor, double lastLeftRowY)
{
    if (pupil.Average12.isEmpty())
        return;
    const float a12 = readAverage(pupil.Average12);
    const float a200 = readAverage(pupil.Average200);
    const double y = std::max(cursor.y, lastLeftRowY);
    const int labelX = cursor.subjectX;
    const int valueX = cursor.markX + 1;
    const QString f12 = formatAverage(a12, 3);

    if (options.CurrentClass == cn9) {
        if (options.ShowAvg9 && a12 != 0.0f)
            drawOneRow(canvas, cursor, y, f12);
        return;
    }
    if (options.CurrentClass != cn11 && options.CurrentClass != cn11_Old)
        return;
    if (!options.ShowAvg12 || a12 == 0.0f)
        return;
    if (!options.ShowAvg200 || a200 == 0.0f) {
        drawOneRow(canvas, cursor, y, f12);
        return;
    }
    const QString f200 = formatAverage(a200, 5);
    if (options.TwoRowsAvg) {
        const double upperY = y - double(cursor.pitch);
        canvas.setTextRole(labelRole(cursor));
        TextOutMm(canvas, labelX, QStringLiteral("Середній бал свідоцтва "), upperY);
        canvas.setTextRole(valueRole(cursor));
        TextOutMm(canvas, valueX, kEnDash + u' ' + f12, upperY);
        canvas.setTextRole(wholeRowRole(cursor));
        TextOutMm(canvas, labelX,
                  QStringLiteral("Середній бал за 200-бальною шкалою ") + kEnDash + u' ' + f200, y);
    } else {
        drawOneRow(canvas, cursor, y, f12 + u' ' + kEnDash + u' ' + f200 + QStringLiteral(" б."));
    }
}
