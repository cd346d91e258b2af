#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

// The panel that long operations show over the window: a heading, a status
// line, a progress bar, a detail line (the download's) and a stop button.
class WaitPanel : public QFrame
{
    Q_OBJECT

public:
    explicit WaitPanel(QWidget *parent = nullptr);

    static constexpr int PanelWidth = 425;
    static constexpr int PanelHeight = 169;

    QLabel *lblWaitStatus = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *lblDetail = nullptr;
    QPushButton *btnStop = nullptr;

signals:
    void stopClicked();
};
