/*
 * A highlighted title bar that moves its panel when dragged with the left button and emits
 * closeClicked from its X button. A press records where in the panel the mouse took hold. Each
 * move places the panel so that this point stays under the cursor, clamped inside the panel's
 * parent, and the left button's release ends the drag.
 */
#include "ui/window/DragTitleBar.h"

#include "ui/window/HintText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

DragTitleBar::DragTitleBar(const QString &title, QWidget *panel)
    : QWidget(panel)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("TitleBar"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Highlight);
    setCursor(Qt::SizeAllCursor);

    auto *caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("lblTitle"));
    caption->setForegroundRole(QPalette::HighlightedText);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("btnTitleClose"));
    m_close->setText(QStringLiteral("X"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::ArrowCursor);
    setHint(m_close, QStringLiteral("Закрити"));
    connect(m_close, &QToolButton::clicked, this, &DragTitleBar::closeClicked);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->addWidget(caption, 1);
    layout->addWidget(m_close);
}

void DragTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    // Kept in panel coordinates, so the panel holds its place relative to the cursor: grabbing 40
    // px from its left edge keeps that edge 40 px left of the cursor.
    m_grabOffset = m_panel->mapFromGlobal(event->globalPosition().toPoint());
    // Raised so the dragged panel stays above any overlapping siblings.
    m_panel->raise();
    event->accept();
}

void DragTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    QWidget *host = m_panel->parentWidget();
    // The cursor's global position minus the grab offset is the panel's global top-left; without a
    // parent it is used as it is.
    QPoint topLeft = event->globalPosition().toPoint() - m_grabOffset;
    if (host) {
        topLeft = host->mapFromGlobal(topLeft);
        // The title bar must stay reachable: the panel does not leave the window.
        topLeft.setX(std::clamp(topLeft.x(), 0, std::max(0, host->width() - m_panel->width())));
        // Vertically only the title bar has to stay inside, so with a 600 px host and a 24 px bar
        // the top is clamped to 0..576 and the rest of the panel may hang below. std::max(0, ...)
        // keeps the bounds ordered when the host is smaller than the panel.
        topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, host->height() - height())));
    }
    m_panel->move(topLeft);
    event->accept();
}

void DragTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
