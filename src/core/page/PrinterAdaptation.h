#pragma once

#include <QLocale>
#include <QString>

class Canvas;
class QFont;

// What the user measured with a ruler on the printed test sheet: distances in
// millimetres from the paper's left and top edges to the centres of the marks.
struct PrinterMeasurements
{
    double XFact1 = 50.0;
    double YFact1 = 50.0;
    double XFact2 = 120.0;
    double YFact2 = 120.0;
    bool Cross2Only = true;     // the calculation uses mark 2 alone; the sheet omits mark 1

    friend bool operator==(const PrinterMeasurements &, const PrinterMeasurements &) = default;
};

// Millimetres added to every coordinate drawn on the printer.
struct PrinterCorrection
{
    float x = 0.0f;     // positive moves the print to the right
    float y = 0.0f;     // positive moves the print down
};

namespace PrinterAdaptation {

// Where the test sheet puts the centres of its two marks, mm from the paper's corner.
constexpr double Mark1 = 50.0;
constexpr double Mark2 = 120.0;
// Distance between the instruction lines per point of the subjects-and-marks font.
constexpr double LinePitchMmPerPoint = 0.409;

// The printer's own error, nominal minus measured: of mark 2 alone, or the
// mean of both marks. It replaces the correction rather than adding to it,
// which is exact because the test sheet is printed without any correction.
PrinterCorrection calculate(const PrinterMeasurements &measured);

// The measurements a sheet printed exactly where asked would give; the
// calculation turns them into a zero correction.
PrinterMeasurements nominal(bool cross2Only);

// "Корекція по горизонталі: %4.1F мм" and "Корекція по вертикалі: %4.1F мм":
// one decimal, widened to four characters with leading spaces, the locale's separator.
QString horizontalLabel(float correctionMm, const QLocale &locale = QLocale());
QString verticalLabel(float correctionMm, const QLocale &locale = QLocale());
// The labels' texts before the panel is first shown.
QString initialHorizontalLabel();
QString initialVerticalLabel();

// Draws the test sheet in the current drawing mode: the crosses (mark 1 only
// when cross2Only is false), their numbers and the three instruction lines, in
// the subjects-and-marks font, whose point size sets the lines' pitch.
void drawTestSheet(Canvas &canvas, const QFont &subjMarkFont, bool cross2Only);

} // namespace PrinterAdaptation
