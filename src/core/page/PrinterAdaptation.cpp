/*
 * Turns a ruler measurement of the printed test sheet into the printer correction, draws that
 * sheet, and formats a correction for the panel's labels. drawTestSheet puts crosses at the fixed
 * Mark1 and Mark2 positions. The user's readings of where their centres landed go into
 * PrinterMeasurements, and calculate turns them into the shift, which nominal's readings make
 * zero.
 */
#include "core/page/PrinterAdaptation.h"

#include "core/compose/Canvas.h"
#include "core/compose/Primitives.h"

#include <QFont>

#include <cmath>

namespace PrinterAdaptation {

namespace {

// Delphi's "%4.1F": fixed with one decimal, padded on the left to four characters.
QString formatCorrection(float value, const QLocale &locale)
{
    // Formatted the same way as the value, so the comparison below uses the locale's own
    // separator.
    const QString zero = locale.toString(0.0, 'f', 1);
    QString number = locale.toString(double(value), 'f', 1);
    // A correction that rounds to nothing reads as zero, not as "-0,0".
    if (locale.toString(std::abs(double(value)), 'f', 1) == zero)
        number = zero;
    // Example in a locale with a comma: 1.5 gives " 1,5" and -0.04 gives " 0,0"; a longer number
    // such as -12.3 stays "-12,3", since rightJustified does not cut.
    return number.rightJustified(4, u' ');
}

// Point size of a font given either way; the pitch of the instruction lines follows it.
double pointSize(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    // Pixel sizes are counted at 96 pixels per inch: 16 px counts as 12 pt.
    return font.pixelSize() * 72.0 / 96.0;
}

// A 20 mm cross centred on (centreMm, centreMm), with its label 5 mm left of and above the centre.
void cross(Canvas &canvas, int centreMm, const QString &label)
{
    LineMm(canvas, centreMm - 10, centreMm, centreMm + 10, centreMm);
    LineMm(canvas, centreMm, centreMm - 10, centreMm, centreMm + 10);
    TextOutMm(canvas, centreMm - 5, label, centreMm - 5);
}

} // namespace

PrinterCorrection calculate(const PrinterMeasurements &measured)
{
    const double dx1 = Mark1 - measured.XFact1;
    const double dy1 = Mark1 - measured.YFact1;
    const double dx2 = Mark2 - measured.XFact2;
    const double dy2 = Mark2 - measured.YFact2;
    // Example: mark 2 measured 121.5 mm from the left edge gives x = -1.5, moving the print 1.5 mm
    // left.
    if (measured.Cross2Only)
        return {float(dx2), float(dy2)};
    return {float((dx1 + dx2) / 2), float((dy1 + dy2) / 2)};
}

PrinterMeasurements nominal(bool cross2Only)
{
    PrinterMeasurements m;
    m.XFact1 = m.YFact1 = Mark1;
    m.XFact2 = m.YFact2 = Mark2;
    m.Cross2Only = cross2Only;
    return m;
}

QString horizontalLabel(float correctionMm, const QLocale &locale)
{
    return QStringLiteral("Корекція по горизонталі: %1 мм").arg(formatCorrection(correctionMm, locale));
}

QString verticalLabel(float correctionMm, const QLocale &locale)
{
    return QStringLiteral("Корекція по вертикалі: %1 мм").arg(formatCorrection(correctionMm, locale));
}

QString initialHorizontalLabel()
{
    return QStringLiteral("Корекція по горизонталі: 0 мм");
}

QString initialVerticalLabel()
{
    return QStringLiteral("Корекція по вертикалі: 0 мм");
}

void drawTestSheet(Canvas &canvas, const QFont &subjMarkFont, bool cross2Only)
{
    // The canvas font is put back at the end, so the caller keeps its own.
    const QFont previous = canvas.font();
    ApplyFontToCanvas(canvas, subjMarkFont);
    // A 12 pt font gives 4.908 mm between the instruction lines.
    const double pitch = LinePitchMmPerPoint * pointSize(subjMarkFont);
    if (!cross2Only)
        cross(canvas, int(Mark1), QStringLiteral("1"));
    cross(canvas, int(Mark2), QStringLiteral("2"));
    TextOutMm(canvas, 60, QStringLiteral("Виміряйте в міліметрах"), 60);
    TextOutMm(canvas, 60, QStringLiteral("відстані до центрів міток"), 60 + pitch);
    TextOutMm(canvas, 60, QStringLiteral("від лівого та від верхнього країв паперу"), 60 + 2 * pitch);
    canvas.setFont(previous);
}

} // namespace PrinterAdaptation
