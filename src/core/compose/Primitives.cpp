#include "core/compose/Primitives.h"

#include "core/compose/Canvas.h"
#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"

#include <QFont>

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

int printerTop(Canvas &canvas, const QString &text, double yMm)
{
    return printerY(canvas.drawState(), yMm) - canvas.textHeight(text);
}

// The preview places texts between whole pixels, where the paper has them
// scaled: the left end and the cell's bottom are not rounded, and the canvas
// measures at the paper's scale. The scale is single precision but the
// products are not.
void screenText(Canvas &canvas, double leftMm, double centreShift, const QString &text, double yMm)
{
    const DrawState &s = canvas.drawState();
    const double left = leftMm * double(s.PixelsPerMmX) - centreShift;
    const double top = yMm * double(s.PixelsPerMmY) - canvas.textHeightF(text);
    canvas.drawTextF(QPointF(left, top), text);
}

// A cell broken with Alt+Enter still prints on its one row: its line breaks
// read as the spaces between words (drawn as they are, they take no room and
// glue the words together).
QString oneRow(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r') && !text.contains(QChar::LineSeparator)
        && !text.contains(QChar::ParagraphSeparator))
        return text;
    QString row = text;
    row.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : row)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return row;
}

} // namespace

void TextOutMm(Canvas &canvas, int xMm, const QString &given, double yMm)
{
    const QString text = oneRow(given);
    const DrawState &s = canvas.drawState();
    if (drawsNothing(s))
        return;
    if (onScreen(s))
        screenText(canvas, xMm, 0, text, yMm);
    else
        canvas.drawText(printerX(s, xMm), printerTop(canvas, text, yMm), text);
}

void TextOutCentred(Canvas &canvas, const QString &given, double yMm)
{
    const QString text = oneRow(given);
    const DrawState &s = canvas.drawState();
    if (drawsNothing(s))
        return;
    if (onScreen(s)) {
        screenText(canvas, s.TextCentreX, canvas.textWidthF(text) / 2, text, yMm);
        return;
    }
    const int left = printerX(s, s.TextCentreX) - roundHalfEven(canvas.textWidth(text) / 2.0);
    canvas.drawText(left, printerTop(canvas, text, yMm), text);
}

void TextOutInSpan(Canvas &canvas, LinePosition line, const QString &given)
{
    const QString text = oneRow(given);
    const DrawState &s = canvas.drawState();
    if (drawsNothing(s))
        return;
    if (onScreen(s)) {
        screenText(canvas, line.X + line.L / 2.0, canvas.textWidthF(text) / 2, text, line.Y);
        return;
    }
    const int tw = canvas.textWidth(text);
    const int left = printerX(s, line.X) + roundHalfEven(line.L / 2.0 / 25.4 * s.PrinterDpiX - tw / 2.0);
    canvas.drawText(left, printerTop(canvas, text, line.Y), text);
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

void ApplyFontToCanvas(Canvas &canvas, const QFont &font)
{
    // The same font in both modes: the preview's canvas draws it at the
    // paper's scale, a printer at its point size.
    canvas.setFont(font);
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
