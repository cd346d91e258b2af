/*
 * Paints a QMenu with a gradient band down its left edge that carries a rotated title. The left
 * contents margin of BandWidth keeps the items clear of the band, and paintEvent draws the band
 * after the base class so it lies on top.
 */
#include "ui/window/BandMenu.h"

#include <QPainter>

BandMenu::BandMenu(const QString &bandText, QWidget *parent)
    : QMenu(parent)
    , m_bandText(bandText)
{
    setContentsMargins(BandWidth, 0, 0, 0);
}

void BandMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    QPainter painter(this);
    const QRect band(0, 0, BandWidth, height());
    QLinearGradient fill(band.topLeft(), band.bottomLeft());
    fill.setColorAt(0, QColor(0x5a, 0x7f, 0xb5));
    fill.setColorAt(1, QColor(0x1f, 0x4e, 0x8c));
    painter.fillRect(band, fill);

    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Reads from bottom to top, starting at the band's foot.
    painter.translate(band.left(), band.bottom());
    painter.rotate(-90);
    // After the translation to the bottom-left corner and the -90 degree rotation, x runs up the
    // band and y runs across it, so the text rectangle is the band's height long and BandWidth
    // wide, with 8 pixels left free at each end.
    painter.drawText(QRect(8, 0, band.height() - 16, BandWidth), Qt::AlignLeft | Qt::AlignVCenter, m_bandText);
}
