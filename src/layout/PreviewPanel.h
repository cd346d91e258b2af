#pragma once

#include <QImage>
#include <QWidget>

// The white sheet inside the scroll area: the grey blank layer below, the
// graduate's data layer above. The blank layer can be hidden without
// redrawing the data, and neither layer is ever sent to a printer.
class PreviewPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPanel(QWidget *parent = nullptr);

    QImage &blankImage() { return m_blank; }   // ImgBlank
    QImage &dataImage() { return m_data; }     // ImgPreview (white where nothing is drawn)
    void setBlankVisible(bool visible);
    bool isBlankVisible() const { return m_blankVisible; }
    // Sizes both layers to the panel's client size, cleared to white.
    void resizeLayers(QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_blank;
    QImage m_data;
    bool m_blankVisible = true;
};
