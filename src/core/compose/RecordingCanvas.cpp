/*
 * Records each draw call as an Op, in call order, with the font, colour and text role current at
 * that moment. Measurements come from the font metrics of an image at the given dpi or, in screen
 * mode, from a PaperScaleFont. That font is held in a mutable cache that paperScaleFont refreshes
 * on every query. In screen mode the integer measures are the fractional ones rounded half to
 * even, and otherwise the fractional measures fall back to the integer metrics.
 */
#include "core/compose/RecordingCanvas.h"

#include <QFontMetrics>
#include <QImage>

namespace {
// A 1x1 image of the requested dpi gives font metrics as that device would.
QImage metricsDevice(int dpi)
{
    QImage img(1, 1, QImage::Format_ARGB32);
    // The dpi is divided by 0.0254 metres per inch: 96 dpi gives 3779.53, which rounds to 3780
    // dots per metre.
    const int dpm = qRound(dpi / 0.0254); // dots per metre; exact enough for metrics
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}
} // namespace

RecordingCanvas::RecordingCanvas(const DrawState &state, int dpi)
    : Canvas(state)
    , m_dpi(dpi)
{
}

const PaperScaleFont *RecordingCanvas::paperScaleFont() const
{
    return PaperScaleFont::onScreen(m_paperScale, m_font, drawState());
}

void RecordingCanvas::drawText(int left, int top, const QString &text)
{
    m_ops.append({Op::Text, text, {left, top}, {}, m_font, m_color, m_role, QPointF(left, top)});
}

void RecordingCanvas::drawTextF(QPointF cellTopLeft, const QString &text)
{
    // The exact point is kept in at and a half-even rounded one in p1, so 10.5 becomes 10 and 11.5
    // becomes 12.
    const QPoint whole(roundHalfEven(cellTopLeft.x()), roundHalfEven(cellTopLeft.y()));
    m_ops.append({Op::Text, text, whole, {}, m_font, m_color, m_role, cellTopLeft});
}

void RecordingCanvas::drawLine(QPoint from, QPoint to)
{
    m_ops.append({Op::Line, {}, from, to, m_font, m_color, {}, {}});
}

void RecordingCanvas::eraseRect(int left, int top, int right, int bottom)
{
    m_ops.append({Op::Erase, {}, {left, top}, {right, bottom}, m_font, m_color, {}, {}});
}

int RecordingCanvas::textWidth(const QString &text) const
{
    // textWidth and textWidthF each hand over to the other only in the opposite case, paper font
    // present or absent, so neither calls the other back.
    if (paperScaleFont())
        return roundHalfEven(textWidthF(text));
    const QImage dev = metricsDevice(m_dpi);
    return QFontMetrics(m_font, &dev).horizontalAdvance(text);
}

int RecordingCanvas::textHeight(const QString &text) const
{
    if (paperScaleFont())
        return roundHalfEven(textHeightF(text));
    const QImage dev = metricsDevice(m_dpi);
    return QFontMetrics(m_font, &dev).height();
}

qreal RecordingCanvas::textWidthF(const QString &text) const
{
    const PaperScaleFont *paper = paperScaleFont();
    return paper ? paper->width(text) : textWidth(text);
}

qreal RecordingCanvas::textHeightF(const QString &text) const
{
    const PaperScaleFont *paper = paperScaleFont();
    return paper ? paper->height() : textHeight(text);
}

QList<RecordingCanvas::Op> RecordingCanvas::texts() const
{
    QList<Op> out;
    for (const Op &op : m_ops)
        if (op.kind == Op::Text)
            out.append(op);
    return out;
}

QList<RecordingCanvas::Op> RecordingCanvas::lines() const
{
    QList<Op> out;
    for (const Op &op : m_ops)
        if (op.kind == Op::Line)
            out.append(op);
    return out;
}

// The pointer points into m_ops, so it is valid only until a later draw or clear changes the list.
const RecordingCanvas::Op *RecordingCanvas::findText(const QString &text) const
{
    for (const Op &op : m_ops)
        if (op.kind == Op::Text && op.text == text)
            return &op;
    return nullptr;
}
