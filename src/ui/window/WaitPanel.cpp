/*
 * Builds the boxed, fixed-size frame that long operations lay over the window. It holds a bold
 * heading, a wrapping status line, a progress bar with no text, a detail line and a stop button,
 * stacked top to bottom. The widgets are public members that the caller fills in, and a click on
 * the button is passed on as stopClicked.
 */
#include "ui/window/WaitPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

WaitPanel::WaitPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("WaitPanel"));
    setFixedSize(PanelWidth, PanelHeight);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    auto *heading = new QLabel(QStringLiteral("Зачекайте, будь ласка..."), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is 1.3 times the inherited point size, so a 9 pt font becomes 11.7 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);

    lblWaitStatus = new QLabel(this);
    lblWaitStatus->setObjectName(QStringLiteral("lblWaitStatus"));
    lblWaitStatus->setAlignment(Qt::AlignCenter);
    lblWaitStatus->setWordWrap(true);

    progressBar = new QProgressBar(this);
    progressBar->setTextVisible(false);

    lblDetail = new QLabel(this);
    lblDetail->setObjectName(QStringLiteral("lblDetail"));
    lblDetail->setAlignment(Qt::AlignCenter);
    // Only the installer download shows it.
    lblDetail->hide();

    btnStop = new QPushButton(QStringLiteral("Зупинити"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    connect(btnStop, &QPushButton::clicked, this, &WaitPanel::stopClicked);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(lblWaitStatus);
    layout->addWidget(progressBar);
    layout->addWidget(lblDetail);
    layout->addWidget(btnStop, 0, Qt::AlignHCenter);
    // The panel starts hidden, so creating it shows nothing until the window calls show on it.
    hide();
}
