#include "ui/preview/LineBar.h"

#include "core/compose/Rounding.h"

#include "core/layout/ImgLine.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

QImage blankBitmap()
{
    QImage image(LineBar::BitmapWidth, LineBar::BitmapHeight, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

void fill(QImage &image, int fromX, int toX, int row, QRgb colour)
{
    for (int x = fromX; x <= toX; ++x)
        image.setPixel(x, row, colour);
}

// A dotted focus frame drawn by inverting every other pixel of the bitmap's
// outermost rows and columns, starting with the top-left pixel.
void invertDottedFrame(QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    auto invert = [&image](int x, int y) {
        if ((x + y) % 2 == 0)
            image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = 0; x < w; ++x) {
        invert(x, 0);
        invert(x, h - 1);
    }
    for (int y = 1; y < h - 1; ++y) {
        invert(0, y);
        invert(w - 1, y);
    }
}

const QImage &boldLook()
{
    static const QImage look = LineBar::withTransparentWhite(LineBar::boldBitmap());
    return look;
}

const QImage &markedLook()
{
    static const QImage look = LineBar::withTransparentWhite(LineBar::markedBitmap());
    return look;
}

} // namespace

QImage LineBar::boldBitmap()
{
    QImage image = blankBitmap();
    const QRgb grey = qRgb(190, 190, 190);
    fill(image, 0, BitmapWidth - 1, 4, grey);
    fill(image, 0, BitmapWidth - 1, 5, grey);
    return image;
}

QImage LineBar::markedBitmap()
{
    QImage image = blankBitmap();
    fill(image, 5, 293, 4, qRgb(51, 51, 51));
    const QRgb black = qRgb(0, 0, 0);
    for (int row = 2; row <= 6; ++row) {
        fill(image, 0, 4, row, black);
        fill(image, 295, 299, row, black);
    }
    fill(image, 294, 299, 4, black);
    invertDottedFrame(image);
    return image;
}

QImage LineBar::withTransparentWhite(const QImage &bitmap)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0x00FFFFFFu) == (kWhite & 0x00FFFFFFu))
                row[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

LineBar::LineBar(TImgLine &line, const DrawState &state, QWidget *parent)
    : QWidget(parent)
    , m_line(&line)
    , m_state(state)
{
    setObjectName(line.name());
    // A right press only makes the line active: the sheet's menu would take
    // the arrow keys meant for the line.
    setContextMenuPolicy(Qt::PreventContextMenu);
    switch (line.kind()) {
    case TImgLine::Kind::Plain:
        setCursor(Qt::SizeAllCursor);
        break;
    case TImgLine::Kind::XLinked:   // X follows another line: moves only up and down
        setCursor(Qt::SizeVerCursor);
        break;
    case TImgLine::Kind::YLinked:   // Y follows another line: moves only sideways
        setCursor(Qt::SizeHorCursor);
        break;
    }
    connect(&line, &TImgLine::changed, this, &LineBar::followLine);
    connect(&line, &QObject::destroyed, this, &QWidget::hide);
    followLine();
}

// The line's own stored X and Y (a linked line's bar stands where its field says).
QRect LineBar::barGeometry(const TImgLine &line, const DrawState &s)
{
    return {roundHalfEven(double(line.X()) * double(s.PixelsPerMmX)),
            roundHalfEven(line.Y() * double(s.PixelsPerMmY)) - BarMiddleRow,
            roundHalfEven(double(line.Length()) * double(s.PixelsPerMmX)), BarHeight};
}

int LineBar::pixelsToXmm(int left, const DrawState &s)
{
    return roundHalfEven(double(left) / double(s.PixelsPerMmX));
}

int LineBar::pixelsToYmm(int top, const DrawState &s)
{
    return roundHalfEven(double(top + BarMiddleRow) / double(s.PixelsPerMmY));
}

void LineBar::followLine()
{
    if (!m_line)
        return;
    setGeometry(barGeometry(*m_line, m_state));
    // Rich text so the hint's markup renders.
    setToolTip(QStringLiteral("<qt>") + m_line->hint() + QStringLiteral("</qt>"));
    setVisible(m_line->isVisible());
    update();
}

void LineBar::paintEvent(QPaintEvent *)
{
    if (!m_line)
        return;
    QPainter painter(this);
    // Nearest-pixel stretch along the bar; the height is always the bitmap's.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), m_line->isBlack() ? markedLook() : boldLook());
}

void LineBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();   // never reaches the sheet below: no panning from a bar
    emit mousePressed(this, event);
}

void LineBar::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved(this, event);
}

void LineBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseReleased(this, event);
}
