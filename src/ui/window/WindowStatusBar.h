#pragma once

#include <QStatusBar>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;

// The window's status bar: panel 0 the side switch (it runs acSideSwitch and
// shows its state), panels 1 to 4 texts (class, unsaved layout, active line,
// zoom), panel 5 the average boxes.
class WindowStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    WindowStatusBar(QAction *sideSwitch, QWidget *parent);

    // Text of a panel (1 to 4; 0 reads the side switch's caption).
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;

    QCheckBox *showAvg9() const { return m_showAvg9; }
    QCheckBox *showAvg12() const { return m_showAvg12; }
    QCheckBox *showAvg200() const { return m_showAvg200; }

private:
    void createSideSwitch(QAction *sideSwitch);
    void createAverageBoxes();

    QToolButton *m_sideSwitch = nullptr;
    std::array<QLabel *, 5> m_panels{};
    QCheckBox *m_showAvg9 = nullptr;
    QCheckBox *m_showAvg12 = nullptr;
    QCheckBox *m_showAvg200 = nullptr;
};
