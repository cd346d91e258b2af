#pragma once

#include <QFrame>
#include <QList>

#include <functional>

class QAction;
class QCheckBox;

// The partial-print panel: one check box per element group bound to its
// switch command, the front-spread groups above a divider and the back-side
// groups below, and buttons to tick all, clear all, invert and close.
//
// The boxes and buttons set the commands' checked state (which the
// composition options follow) and then report selectionChanged() once, so
// the window applies the selection with a single redraw.
class PartialPrintPanel : public QFrame
{
    Q_OBJECT

public:
    // frontSwitches and backSwitches in the panel's order; closeCommand is
    // acShowPartialPrintPanel, which "Закрити" executes.
    PartialPrintPanel(const QList<QAction *> &frontSwitches, const QList<QAction *> &backSwitches,
                      QAction *closeCommand, QWidget *parent = nullptr);

    static constexpr int PanelWidth = 231;   // at least the right-hand panel

    void checkAll();
    void clearAll();
    void invertSelection();

signals:
    void selectionChanged();

private:
    QCheckBox *addSwitchBox(QAction *command);
    void setEach(const std::function<bool(bool)> &newState);

    QList<QAction *> m_switches;
};
