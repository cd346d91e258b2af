/*
 * Paints a white panel with an optional blank layer beneath a data layer, repainting whenever the
 * blank's visibility changes.
 */
#include "PreviewPanel.h"

#include <QPainter>

PreviewPanel::PreviewPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelPreview"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void PreviewPanel::setBlankVisible(bool visible)
{
    m_blankVisible = visible;
    update();
}

void PreviewPanel::resizeLayers(QSize size)
{
    // The images are reallocated only when the size changes, but both are cleared on every call.
    if (m_blank.size() != size) {
        m_blank = QImage(size, QImage::Format_RGB32);
        m_data = QImage(size, QImage::Format_RGB32);
    }
    m_blank.fill(Qt::white);
    m_data.fill(Qt::white);
}

void PreviewPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_blankVisible && !m_blank.isNull()) {
        // Data over blank: white of the data layer lets the grey show through.
        p.drawImage(0, 0, m_blank);
        // Multiply keeps a dark pixel from either layer and lets white data pixels show the blank;
        // when the blank is hidden, the data is drawn directly.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
    }
    if (!m_data.isNull())
        p.drawImage(0, 0, m_data);
}
