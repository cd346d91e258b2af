/*
 * Implements the canvas primitives on a QPainter. In screen mode every text call goes through a
 * PaperScaleFont cached in m_paperScale, which draws and measures the current font at the paper's
 * scale. In any other mode the painter's own font is used, with QFontMetrics taken on its device.
 */
#include "core/compose/PainterCanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

PainterCanvas::PainterCanvas(const DrawState &state, QPainter &painter)
    : Canvas(state)
    , m_painter(painter)
{
}

QFont PainterCanvas::font() const
{
    return m_painter.font();
}

void PainterCanvas::setFont(const QFont &font)
{
    m_painter.setFont(font);
}

QColor PainterCanvas::color() const
{
    return m_painter.pen().color();
}

void PainterCanvas::setColor(const QColor &color)
{
    QPen pen = m_painter.pen();
    pen.setColor(color);
    m_painter.setPen(pen);
}

const PaperScaleFont *PainterCanvas::paperScaleFont() const
{
    // The cache is rebuilt when the font or the vertical pixels per mm change; outside screen mode
    // the result is null.
    return PaperScaleFont::onScreen(m_paperScale, m_painter.font(), drawState());
}

void PainterCanvas::drawText(int left, int top, const QString &text)
{
    if (text.isEmpty())
        return;
    if (paperScaleFont()) {
        drawTextF(QPointF(left, top), text);
        return;
    }
    const QFontMetrics fm(m_painter.font(), m_painter.device());
    // QPainter draws text from its baseline, so adding the ascent turns the top-left corner into
    // the baseline.
    m_painter.drawText(QPoint(left, top + fm.ascent()), text);
}

void PainterCanvas::drawTextF(QPointF cellTopLeft, const QString &text)
{
    const PaperScaleFont *paper = paperScaleFont();
    if (!paper) {
        // Off the screen the base canvas's fractional drawing is used.
        Canvas::drawTextF(cellTopLeft, text);
        return;
    }
    if (text.isEmpty())
        return;
    paper->draw(m_painter, cellTopLeft + QPointF(0, paper->ascent()), text);
}

void PainterCanvas::drawLine(QPoint from, QPoint to)
{
    m_painter.drawLine(from, to);
}

void PainterCanvas::eraseRect(int left, int top, int right, int bottom)
{
    // QRect's bottom-right corner is inclusive, so the minus ones make right and bottom exclusive:
    // (0, 0, 10, 5) fills 10 × 5 pixels.
    m_painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), m_background);
}

int PainterCanvas::textWidth(const QString &text) const
{
    if (paperScaleFont())
        return roundHalfEven(textWidthF(text));
    return QFontMetrics(m_painter.font(), m_painter.device()).horizontalAdvance(text);
}

int PainterCanvas::textHeight(const QString &text) const
{
    if (paperScaleFont())
        return roundHalfEven(textHeightF(text));
    return QFontMetrics(m_painter.font(), m_painter.device()).height();
}

qreal PainterCanvas::textWidthF(const QString &text) const
{
    const PaperScaleFont *paper = paperScaleFont();
    return paper ? paper->width(text) : textWidth(text);
}

qreal PainterCanvas::textHeightF(const QString &text) const
{
    const PaperScaleFont *paper = paperScaleFont();
    return paper ? paper->height() : textHeight(text);
}

int PainterCanvas::logicalDpiY() const
{
    // With no paint device it reports 96.
    return m_painter.device() ? m_painter.device()->logicalDpiY() : 96;
}
