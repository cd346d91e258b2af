/*
 * Draws a grade number in red on a pale rounded square and packs it into one icon at five sizes,
 * so Qt can pick a pixmap that fits each place it is shown.
 */
#include "ui/window/GradeIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap gradePixmap(int grade, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At side 32: a 1.28 px inset, a 29.44 px square, a 2 px pen and a 4.48 px corner radius.
    const QRectF frame(side * 0.04, side * 0.04, side * 0.92, side * 0.92);
    painter.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), side / 16.0));
    painter.setBrush(QColor(0xf2, 0xf6, 0xfc));
    painter.drawRoundedRect(frame, side * 0.14, side * 0.14);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // Two digits need a narrower face to fill the same square.
    font.setPixelSize(grade >= 10 ? int(side * 0.62) : int(side * 0.78));
    if (grade >= 10)
        font.setLetterSpacing(QFont::PercentageSpacing, 88);
    painter.setFont(font);
    painter.setPen(QColor(0xc0, 0x1c, 0x1c));
    painter.drawText(frame, Qt::AlignCenter, QString::number(grade));
    return pixmap;
}

} // namespace

QIcon gradeIcon(int grade)
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64})
        icon.addPixmap(gradePixmap(grade, side));
    return icon;
}
