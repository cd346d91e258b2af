#pragma once

#include "core/layout/ImgLine.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

// The bar of one layout line on the preview: 9 pixels high, left, top and
// width from the line's millimetres, grey normally and black with end marks
// while the line is the active one. It follows the line's changed() signal
// and passes its mouse events on to whoever edits the layout.
class LineBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BitmapWidth = 300;
    static constexpr int BitmapHeight = 9;

    LineBar(TImgLine &line, QWidget *parent);

    // Null once the line is gone (the layout may be destroyed before the preview).
    TImgLine *line() const { return m_line; }

    // The two looks as 300 x 9 bitmaps on white; white is transparent on the preview.
    static QImage boldBitmap();      // LINE_BOLD
    static QImage markedBitmap();    // LINE_BLACK_MARKED, with its dotted focus frame
    // White made transparent.
    static QImage withTransparentWhite(const QImage &bitmap);

signals:
    void mousePressed(LineBar *bar, QMouseEvent *event);
    void mouseMoved(LineBar *bar, QMouseEvent *event);
    void mouseReleased(LineBar *bar, QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void followLine();

    QPointer<TImgLine> m_line;
};
