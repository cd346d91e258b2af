#pragma once

#include "core/compose/Canvas.h"

class QPainter;

// Canvas over a QPainter: serves the preview images, printers and PDF writers.
class PainterCanvas : public Canvas
{
public:
    PainterCanvas(const DrawState &state, QPainter &painter);

    QFont font() const override;
    void setFont(const QFont &font) override;
    QColor color() const override;
    void setColor(const QColor &color) override;

    void drawText(int left, int top, const QString &text) override;
    void drawLine(QPoint from, QPoint to) override;
    void eraseRect(int left, int top, int right, int bottom) override;

    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;
    int logicalDpiY() const override;

    void setBackground(const QColor &color) { m_background = color; }

private:
    QPainter &m_painter;
    QColor m_background = Qt::white;
};
