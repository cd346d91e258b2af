#include "ui/window/WaitInputFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

WaitInputFilter::WaitInputFilter(QWidget *window, QWidget *waitPanel)
    : m_window(window), m_waitPanel(waitPanel)
{
    QCoreApplication::instance()->installEventFilter(this);
}

WaitInputFilter::~WaitInputFilter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WaitInputFilter::belongsToWaitPanel(QObject *object) const
{
    for (QObject *o = object; o; o = o->parent())
        if (o == m_waitPanel)
            return true;
    return false;
}

bool WaitInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Shortcuts reach their actions, which are no widgets: none runs meanwhile.
    if (event->type() == QEvent::Shortcut)
        return true;
    // Input reaches the window system's window first and is passed on to the
    // widget under it; only the widget tells whether it is the wait panel.
    if (!watched->isWidgetType())
        return false;
    // A dialog that pops up meanwhile (another part's message) stays usable.
    if (static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        // Closing the window would pull its data from under the operation.
        if (watched != m_window)
            return false;
        event->ignore();
        return true;
    case QEvent::ShortcutOverride:
        if (belongsToWaitPanel(watched))
            return false;
        // Accepted here, the key is not taken as a shortcut; it then comes
        // back as a key press and is dropped below.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return !belongsToWaitPanel(watched);
    default:
        return false;
    }
}
