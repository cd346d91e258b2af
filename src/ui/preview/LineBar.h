#pragma once

#include "core/compose/DrawState.h"
#include "core/layout/ImgLine.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

// The bar of one layout line on the preview: 9 pixels high, left, top and
// width from the line's millimetres at the preview's scale, grey normally and
// black with end marks while the line is the active one. It follows the
// line's changed() signal and passes its mouse events on to whoever edits the
// layout.
class LineBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BitmapWidth = 300;
    static constexpr int BitmapHeight = 9;
    static constexpr int BarHeight = 9;
    static constexpr int BarMiddleRow = 4;   // the row that sits on the line's Y

    // The scale is read from the state at every move, so the bars follow a
    // new zoom on followLine(); the state must outlive the bar.
    LineBar(TImgLine &line, const DrawState &state, QWidget *parent);

    // Where the bar of a line stands at the state's scale.
    static QRect barGeometry(const TImgLine &line, const DrawState &state);
    // Pixel -> millimetre conversions used while a bar is dragged.
    static int pixelsToXmm(int left, const DrawState &state);
    static int pixelsToYmm(int top, const DrawState &state);

    // Takes the line's position, hint and visibility again.
    void followLine();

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
    QPointer<TImgLine> m_line;
    const DrawState &m_state;
};
