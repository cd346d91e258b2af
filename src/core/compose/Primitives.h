#pragma once

#include "core/compose/LinePosition.h"

#include <QString>

class Canvas;
class QFont;

// Millimetre drawing primitives. Each converts by the canvas's DrawState::DrawMode
// (screen pixels or printer dots) and does nothing in any other mode.
// Texts sit with the bottom of their cell on the given y.
void TextOutMm(Canvas &canvas, int xMm, const QString &text, double yMm);
void TextOutCentred(Canvas &canvas, const QString &text, double yMm);
void TextOutInSpan(Canvas &canvas, LinePosition line, const QString &text);
void HorzLineMm(Canvas &canvas, LinePosition line);
void LineMm(Canvas &canvas, int x1Mm, double y1Mm, int x2Mm, double y2Mm);

// Puts an element font on the canvas: at its point size on the printer, at
// the paper's scale on the preview.
void ApplyFontToCanvas(Canvas &canvas, const QFont &font);

// Text utilities shared by the composition.
QString ReplaceAll(const QString &s, const QString &oldText, const QString &newText);
QString SplitAtFirst(const QString &sep, QString &s, bool consume);
QString TextAfterFirst(const QString &sub, const QString &s);
