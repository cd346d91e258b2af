#pragma once

#include "compose/Canvas.h"

#include <QList>

class QPaintDevice;

// A canvas that measures text exactly as the given device will and keeps the
// drawing for later. A print job draws its page here first and only starts
// the job once the whole page was drawn, so a failure half-way through the
// composition never sends half a page onto an official blank.
class DeferredCanvas : public Canvas
{
public:
    explicit DeferredCanvas(QPaintDevice &measuringDevice);

    QFont font() const override { return m_font; }
    void setFont(const QFont &font) override { m_font = font; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

    void drawText(int left, int top, const QString &text) override;
    void drawLine(QPoint from, QPoint to) override;
    void eraseRect(int left, int top, int right, int bottom) override;

    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;
    int logicalDpiY() const override;

    // Draws everything kept, in order, with the fonts and colours it had.
    void replay(Canvas &target) const;
    bool isEmpty() const { return m_ops.isEmpty(); }

private:
    struct Op
    {
        enum Kind { Text, Line, Erase } kind = Text;
        QString text;
        QPoint p1;
        QPoint p2;
        QFont font;
        QColor color;
    };

    QPaintDevice &m_device;
    QFont m_font;
    QColor m_color = Qt::black;
    QList<Op> m_ops;
};
