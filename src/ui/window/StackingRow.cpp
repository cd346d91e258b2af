#include "ui/window/StackingRow.h"

#include <QBoxLayout>
#include <QEvent>

#include <algorithm>

StackingRow::StackingRow(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 4, 0);
    m_layout->setSpacing(6);
    // Pushes the row to the right; stacked, it is a gap of no height above the controls.
    m_layout->addStretch(1);
}

void StackingRow::addControl(QWidget *control)
{
    m_controls.append(control);
    m_layout->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
    // A control shown or hidden changes what the row needs.
    control->installEventFilter(this);
    arrange();
}

bool StackingRow::isStacked() const
{
    return m_layout->direction() == QBoxLayout::TopToBottom;
}

int StackingRow::rowWidth() const
{
    int width = 0;
    int shown = 0;
    for (const QWidget *control : m_controls)
        if (!control->isHidden()) {
            width += control->sizeHint().width();
            ++shown;
        }
    const QMargins margins = m_layout->contentsMargins();
    return width + std::max(0, shown - 1) * m_layout->spacing() + margins.left() + margins.right();
}

QSize StackingRow::minimumSizeHint() const
{
    int widest = 0;
    for (const QWidget *control : m_controls)
        if (!control->isHidden())
            widest = std::max(widest, control->sizeHint().width());
    const QMargins margins = m_layout->contentsMargins();
    // The height follows the arrangement in force, so the bar grows its line only when stacked.
    return {widest + margins.left() + margins.right(), m_layout->minimumSize().height()};
}

void StackingRow::arrange()
{
    const QBoxLayout::Direction wanted = width() >= rowWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != wanted) {
        m_layout->setDirection(wanted);
        updateGeometry();
    }
}

void StackingRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool StackingRow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        arrange();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}
