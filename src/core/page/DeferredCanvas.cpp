/*
 * Records drawing operations while measuring text with the given device's font metrics, so the
 * composition lays out exactly as it will on that device. replay then sends the kept operations,
 * in order, to another canvas.
 */
#include "core/page/DeferredCanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>

DeferredCanvas::DeferredCanvas(const DrawState &state, QPaintDevice &measuringDevice)
    : RecordingCanvas(state)
    , m_device(measuringDevice)
{
}

int DeferredCanvas::textWidth(const QString &text) const
{
    return QFontMetrics(font(), &m_device).horizontalAdvance(text);
}

int DeferredCanvas::textHeight(const QString &) const
{
    // The text is ignored: every height is the font's full line height on the device.
    return QFontMetrics(font(), &m_device).height();
}

int DeferredCanvas::logicalDpiY() const
{
    return m_device.logicalDpiY();
}

void DeferredCanvas::replay(Canvas &target) const
{
    for (const Op &op : ops()) {
        target.setFont(op.font);
        target.setColor(op.color);
        switch (op.kind) {
        case Op::Text:
            // Text recorded at a whole-pixel point replays through the integer call, anything else
            // through the fractional one.
            if (op.at == QPointF(op.p1))
                target.drawText(op.p1.x(), op.p1.y(), op.text);
            else
                target.drawTextF(op.at, op.text);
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
