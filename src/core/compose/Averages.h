#pragma once

#include <QString>

class Canvas;
struct CompositionOptions;
struct RowCursor;
struct TPupil;

// The certificate's average marks below the last row of the front spread.

// A sheet text read as a number in the user's locale; 0 when it does not read.
float readAverage(const QString &text);
// One digit after the locale's decimal separator, halves to even, with no more
// than the given number of significant digits (3 for the 12-point average, 5
// for the 200-point one); digits beyond them are written as zeros.
QString formatAverage(float value, int significantDigits);

// Draws the averages line (one or two rows) in the canvas's current font.
// lastLeftRowY is the Y of the left page's last row.
void DrawAverages(Canvas &canvas, const TPupil &pupil, const CompositionOptions &options,
                  const RowCursor &cursor, double lastLeftRowY);
