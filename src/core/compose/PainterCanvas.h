#pragma once

#include "core/compose/Canvas.h"
#include "core/compose/PaperScaleFont.h"

class QPainter;

// Canvas over a QPainter: serves the preview images, printers and PDF writers.
// In screen mode its texts are drawn and measured at the paper's scale.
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

    void drawTextF(QPointF cellTopLeft, const QString &text) override;
    qreal textWidthF(const QString &text) const override;
    qreal textHeightF(const QString &text) const override;

    void setBackground(const QColor &color) { m_background = color; }

private:
    // The current font at the paper's scale, or null off the screen.
    const PaperScaleFont *paperScaleFont() const;

    QPainter &m_painter;
    QColor m_background = Qt::white;
    mutable std::optional<PaperScaleFont> m_paperScale;
};
