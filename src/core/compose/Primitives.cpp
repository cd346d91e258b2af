#include "core/compose/Primitives.h"

#include "core/compose/Canvas.h"
#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"

#include <QFont>

#include <algorithm>

namespace {

bool drawsNothing()
{
    const auto mode = drawState().DrawMode;
    return mode != DrawState::Screen && mode != DrawState::Printer;
}

bool onScreen()
{
    return drawState().DrawMode == DrawState::Screen;
}

int screenX(double xMm)
{
    return roundHalfEven(xMm * drawState().PixelsPerMmX);
}

int screenY(double yMm)
{
    return roundHalfEven(yMm * drawState().PixelsPerMmY);
}

int printerX(double xMm)
{
    return MmToPrinterX(xMm + drawState().PrintCorrectionX);
}

int printerY(double yMm)
{
    return MmToPrinterY(yMm + drawState().PrintCorrectionY);
}

QPoint devicePoint(double xMm, double yMm)
{
    return onScreen() ? QPoint(screenX(xMm), screenY(yMm)) : QPoint(printerX(xMm), printerY(yMm));
}

int deviceTop(Canvas &canvas, const QString &text, double yMm)
{
    const int y = onScreen() ? screenY(yMm) : printerY(yMm);
    return y - canvas.textHeight(text);
}

} // namespace

void TextOutMm(Canvas &canvas, int xMm, const QString &text, double yMm)
{
    if (drawsNothing())
        return;
    const int left = onScreen() ? screenX(xMm) : printerX(xMm);
    canvas.drawText(left, deviceTop(canvas, text, yMm), text);
}

void TextOutCentred(Canvas &canvas, const QString &text, double yMm)
{
    if (drawsNothing())
        return;
    const DrawState &s = drawState();
    const int tw = canvas.textWidth(text);
    // The scale is single precision but the products must not be: a float
    // product can land exactly on a half that the exact value does not reach.
    const double ppmX = s.PixelsPerMmX;
    const int left = onScreen() ? roundHalfEven(s.TextCentreX * ppmX - tw / 2.0)
                                : printerX(s.TextCentreX) - roundHalfEven(tw / 2.0);
    canvas.drawText(left, deviceTop(canvas, text, yMm), text);
}

void TextOutInSpan(Canvas &canvas, LinePosition line, const QString &text)
{
    if (drawsNothing())
        return;
    const DrawState &s = drawState();
    const int tw = canvas.textWidth(text);
    const double ppmX = s.PixelsPerMmX;
    const int left = onScreen()
        ? roundHalfEven(line.X * ppmX + line.L * ppmX / 2.0 - tw / 2.0)
        : printerX(line.X) + roundHalfEven(line.L / 2.0 / 25.4 * s.PrinterDpiX - tw / 2.0);
    canvas.drawText(left, deviceTop(canvas, text, line.Y), text);
}

void HorzLineMm(Canvas &canvas, LinePosition line)
{
    if (drawsNothing())
        return;
    canvas.drawLine(devicePoint(line.X, line.Y), devicePoint(line.X + line.L, line.Y));
}

void LineMm(Canvas &canvas, int x1Mm, double y1Mm, int x2Mm, double y2Mm)
{
    if (drawsNothing())
        return;
    canvas.drawLine(devicePoint(x1Mm, y1Mm), devicePoint(x2Mm, y2Mm));
}

int screenPixelHeight(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // MulDiv(size, dpi, 72): rounds to nearest, halves away from zero.
    const double px = font.pointSizeF() * drawState().ScreenPixelsPerInch / 72.0;
    return static_cast<int>(px + 0.5);
}

void ApplyFontToCanvas(Canvas &canvas, const QFont &font)
{
    QFont f = font;
    if (onScreen())
        f.setPixelSize(std::max(1, roundHalfEven(screenPixelHeight(font) * double(drawState().ZoomFactor))));
    canvas.setFont(f);
}

QString ReplaceAll(const QString &s, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return s;
    QString out;
    qsizetype from = 0;
    for (qsizetype at = s.indexOf(oldText, from); at >= 0; at = s.indexOf(oldText, from)) {
        out += s.mid(from, at - from);
        out += newText;
        from = at + oldText.size();
    }
    out += s.mid(from);
    return out;
}

QString SplitAtFirst(const QString &sep, QString &s, bool consume)
{
    const qsizetype p = sep.isEmpty() ? -1 : s.indexOf(sep);
    if (p < 0) {
        const QString head = s;
        if (consume)
            s.clear();
        return head;
    }
    const QString head = s.left(p);
    if (consume)
        s.remove(0, p + sep.size());
    return head;
}

QString TextAfterFirst(const QString &sub, const QString &s)
{
    // An empty sub never occurs (it would otherwise match at the start).
    const qsizetype p = sub.isEmpty() ? -1 : s.indexOf(sub);
    if (p < 0)
        return {};
    return s.mid(p + sub.size());
}
