/*
 * Records text, line and erase calls as ops, each stamped with the font and colour current at that
 * moment. Meanwhile it answers width, height and DPI questions from the measuring device, so the
 * layout decided here matches the device. replay() then sets each op's own font and colour on the
 * target before issuing the call, so the target's earlier state never carries between ops.
 */
#include "DeferredCanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>

DeferredCanvas::DeferredCanvas(QPaintDevice &measuringDevice)
    : m_device(measuringDevice)
{
}

void DeferredCanvas::drawText(int left, int top, const QString &text)
{
    m_ops.append({Op::Text, text, {left, top}, {}, m_font, m_color});
}

void DeferredCanvas::drawLine(QPoint from, QPoint to)
{
    m_ops.append({Op::Line, {}, from, to, m_font, m_color});
}

void DeferredCanvas::eraseRect(int left, int top, int right, int bottom)
{
    m_ops.append({Op::Erase, {}, {left, top}, {right, bottom}, m_font, m_color});
}

int DeferredCanvas::textWidth(const QString &text) const
{
    // A fresh QFontMetrics bound to the device each call, so widths follow its resolution rather
    // than the screen's.
    return QFontMetrics(m_font, &m_device).horizontalAdvance(text);
}

int DeferredCanvas::textHeight(const QString &) const
{
    return QFontMetrics(m_font, &m_device).height();
}

int DeferredCanvas::logicalDpiY() const
{
    return m_device.logicalDpiY();
}

void DeferredCanvas::replay(Canvas &target) const
{
    for (const Op &op : m_ops) {
        target.setFont(op.font);
        target.setColor(op.color);
        switch (op.kind) {
        case Op::Text:
            target.drawText(op.p1.x(), op.p1.y(), op.text);
            break;
        case Op::Line:
            target.drawLine(op.p1, op.p2);
            break;
        case Op::Erase:
            target.eraseRect(op.p1.x(), op.p1.y(), op.p2.x(), op.p2.y());
            break;
        }
    }
}
