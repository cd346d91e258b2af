#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QPlainTextEdit;

// The white sheet inside the scroll area: the grey blank layer below, the
// graduate's data layer above, the layout-line bars and the attestation
// input box on top. The blank layer can be hidden without redrawing the
// data, and neither layer is ever sent to a printer.
//
// Dragging the sheet with the left button pans it in its scroll area; a
// click that did not drag is reported by clicked().
class PreviewPanel : public QWidget
{
    Q_OBJECT

public:
    // A text that would spoil the blank: framed in red on the screen only,
    // with a hint saying what is wrong.
    struct FitFrame
    {
        QRect rect;      // the text, in the sheet's pixels
        QString hint;
    };

    explicit PreviewPanel(QWidget *parent = nullptr);

    QImage &blankImage() { return m_blank; }   // ImgBlank
    QImage &dataImage() { return m_data; }     // ImgPreview (white where nothing is drawn)
    void setBlankVisible(bool visible);
    bool isBlankVisible() const { return m_blankVisible; }
    // Sizes both layers to the panel's client size, cleared to white.
    void resizeLayers(QSize size);

    void setFitFrames(const QList<FitFrame> &frames);
    const QList<FitFrame> &fitFrames() const { return m_fitFrames; }
    // The hints of the frames at a point of the sheet, one a line; empty
    // where there is none.
    QString fitHintAt(QPoint point) const;

    // mmDPA: hidden until the attestation input opens.
    QPlainTextEdit *dpaMemo() const { return m_dpaMemo; }
    // Font size (points) and box size from the zoom.
    void setDpaMemoScale(int pointSize, QSize size);
    // The box's text as lines, and filling it with lines.
    QStringList dpaMemoLines() const;
    void setDpaMemoLines(const QStringList &lines);

    // Moves the sheet by (dx, dy) pixels inside its scroll area: positive
    // amounts move it right and down.
    void panBy(int dx, int dy);
    bool isPanning() const { return m_panning; }

signals:
    // A left click on the sheet that did not pan it.
    void clicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void endPan();

    QImage m_blank;
    QImage m_data;
    bool m_blankVisible = true;
    QList<FitFrame> m_fitFrames;
    QPlainTextEdit *m_dpaMemo = nullptr;
    bool m_panning = false;
    bool m_panMoved = false;
    QPoint m_pressPoint;          // in the sheet's pixels
    QPoint m_pressGlobal;
};
