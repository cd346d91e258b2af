#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QToolButton;

// The title bar of a panel that floats over the window: dragging it moves
// the panel (kept inside its parent), and its "X" button asks to close.
class DragTitleBar : public QWidget
{
    Q_OBJECT

public:
    DragTitleBar(const QString &title, QWidget *panel);

    QToolButton *closeButton() const { return m_close; }

signals:
    void closeClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_panel;
    QToolButton *m_close = nullptr;
    bool m_dragging = false;
    QPoint m_grabOffset;    // where in the panel the mouse took hold
};
