#pragma once

#include "core/compose/Rounding.h"
#include "core/compose/TextRole.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QString>

struct DrawState;

// The thin drawing surface the composition talks to. Coordinates are device
// units of the surface (preview pixels or printer dots). The same composition
// code draws on a preview image, a printer, a PDF writer or a recording canvas.
// A canvas carries the drawing state it is drawn with (screen or printer
// units); the state must outlive the canvas.
class Canvas
{
public:
    explicit Canvas(const DrawState &state) : m_state(&state) {}
    virtual ~Canvas() = default;

    const DrawState &drawState() const { return *m_state; }

    virtual QFont font() const = 0;
    virtual void setFont(const QFont &font) = 0;
    virtual QColor color() const = 0;                  // text and pen colour
    virtual void setColor(const QColor &color) = 0;

    // Text whose cell (ascent + descent high) has its top-left corner at (left, top).
    virtual void drawText(int left, int top, const QString &text) = 0;
    virtual void drawLine(QPoint from, QPoint to) = 0;
    // Fills a rectangle with the surface's background (white on the preview).
    virtual void eraseRect(int left, int top, int right, int bottom) = 0;

    // Measurements in the current font, in device units.
    virtual int textWidth(const QString &text) const = 0;
    virtual int textHeight(const QString &text) const = 0;

    // Logical dots per inch of the surface; fonts in points scale with it.
    virtual int logicalDpiY() const = 0;

    // The same between whole units, for a surface that can place text there:
    // the preview draws its texts at the paper's scale. A surface of whole
    // units takes the nearest ones.
    virtual void drawTextF(QPointF cellTopLeft, const QString &text)
    {
        drawText(roundHalfEven(cellTopLeft.x()), roundHalfEven(cellTopLeft.y()), text);
    }
    virtual qreal textWidthF(const QString &text) const { return textWidth(text); }
    virtual qreal textHeightF(const QString &text) const { return textHeight(text); }

    // What the texts drawn from now on are; only a canvas that checks the
    // page keeps it.
    virtual void setTextRole(const TextRole &) {}

private:
    const DrawState *m_state;
};
