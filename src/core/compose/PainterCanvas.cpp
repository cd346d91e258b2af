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

void PainterCanvas::drawText(int left, int top, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetrics fm(m_painter.font(), m_painter.device());
    m_painter.drawText(QPoint(left, top + fm.ascent()), text);
}

void PainterCanvas::drawLine(QPoint from, QPoint to)
{
    m_painter.drawLine(from, to);
}

void PainterCanvas::eraseRect(int left, int top, int right, int bottom)
{
    m_painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), m_background);
}

int PainterCanvas::textWidth(const QString &text) const
{
    return QFontMetrics(m_painter.font(), m_painter.device()).horizontalAdvance(text);
}

int PainterCanvas::textHeight(const QString &) const
{
    return QFontMetrics(m_painter.font(), m_painter.device()).height();
}

int PainterCanvas::logicalDpiY() const
{
    return m_painter.device() ? m_painter.device()->logicalDpiY() : 96;
}
