#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// While a long operation runs on the window's thread and lets events through,
// only its wait panel takes input: clicks, keys, shortcuts, drops and the close
// box elsewhere in the window are swallowed, so the stop button is the one
// thing the user can do to the running operation. Lives as long as the
// operation (a scope guard).
class WaitInputFilter : public QObject
{
public:
    WaitInputFilter(QWidget *window, QWidget *waitPanel);
    ~WaitInputFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool belongsToWaitPanel(QObject *object) const;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_waitPanel;
};
