#include "core/compose/Primitives.h"

#include "core/compose/Canvas.h"
#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"

#include <QFont>

#include <algorithm>

namespace {

bool drawsNothing(const DrawState &s)
{
    return s.DrawMode != DrawState::Screen && s.DrawMode != DrawState::Printer;
}

bool onScreen(const DrawState &s)
{
    return s.DrawMode == DrawState::Screen;
}

int screenX(const DrawState &s, double xMm)
{
    return roundHalfEven(xMm * s.PixelsPerMmX);
}

int screenY(const DrawState &s, double yMm)
{
    return roundHalfEven(yMm * s.PixelsPerMmY);
}

int printerX(const DrawState &s, double xMm)
{
    return MmToPrinterX(s, xMm + s.PrintCorrectionX);
}

int printerY(const DrawState &s, double yMm)
{
    return MmToPrinterY(s, yMm + s.PrintCorrectionY);
}

QPoint devicePoint(const DrawState &s, double xMm, double yMm)
{
    return onScreen(s) ? QPoint(screenX(s, xMm), screenY(s, yMm)) : QPoint(printerX(s, xMm), printerY(s, yMm));
}

int deviceTop(Canvas &canvas, const QString &text, double yMm)
{
    const DrawState &s = canvas.drawState();
    const int y = onScreen(s) ? screenY(s, yMm) : printerY(s, yMm);
    return y - canvas.textHeight(text);
}

} // namespace

void TextOutMm(Canvas &canvas, int xMm, const QString &text, double yMm)
{
    const DrawState &s = canvas.drawState();
    if (drawsNothing(s))
        return;
    const int left = onScreen(s) ? screenX(s, xMm) : printerX(s, xMm);
    canvas.drawText(left, deviceTop(canvas, text, yMm), text);
}

void TextOutCentred(Canvas &canvas, const QString &text, double yMm)
{
    const DrawState &s = canvas.drawState();
    if (drawsNothing(s))
        return;
    const int tw = canvas.textWidth(text);
    // The scale is single precision but the products must not be: a float
    // product can land exactly on a half that the exact value does not reach.
    const double ppmX = s.PixelsPerMmX;
    const int left = onScreen(s) ? roundHalfEven(s.TextCentreX * ppmX - tw / 2.0)
                                 : printerX(s, s.TextCentreX) - roundHalfEven(tw / 2.0);
    canvas.drawText(left, deviceTop(canvas, text, yMm), text);
}

void TextOutInSpan(Canvas &canvas, LinePosition line, const QString &text)
{
    const DrawState &s = canvas.drawState();
    if (drawsNothing(s))
        return;
    const int tw = canvas.textWidth(text);
    const double ppmX = s.PixelsPerMmX;
    const int left = onScreen(s)
        ? roundHalfEven(line.X * ppmX + line.L * ppmX / 2.0 - tw / 2.0)
        : printerX(s, line.X) + roundHalfEven(line.L / 2.0 / 25.4 * s.PrinterDpiX - tw / 2.0);
    canvas.drawText(left, deviceTop(canvas, text, line.Y), text);
}

void HorzLineMm(Canvas &canvas, LinePosition line)
{
    const DrawState &s = canvas.drawState();
    if (drawsNothing(s))
        return;
    canvas.drawLine(devicePoint(s, line.X, line.Y), devicePoint(s, line.X + line.L, line.Y));
}

void LineMm(Canvas &canvas, int x1Mm, double y1Mm, int x2Mm, double y2Mm)
{
    const DrawState &s = canvas.drawState();
    if (drawsNothing(s))
        return;
    canvas.drawLine(devicePoint(s, x1Mm, y1Mm), devicePoint(s, x2Mm, y2Mm));
}

int screenPixelHeight(const QFont &font, int screenPixelsPerInch)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // MulDiv(size, dpi, 72): rounds to nearest, halves away from zero.
    const double px = font.pointSizeF() * screenPixelsPerInch / 72.0;
    return static_cast<int>(px + 0.5);
}

void ApplyFontToCanvas(Canvas &canvas, const QFont &font)
{
    const DrawState &s = canvas.drawState();
    QFont f = font;
    if (onScreen(s))
        f.setPixelSize(std::max(1, roundHalfEven(screenPixelHeight(font, s.ScreenPixelsPerInch) * double(s.ZoomFactor))));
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
