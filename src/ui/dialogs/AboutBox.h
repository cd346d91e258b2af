#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;

// "About": the program, its version, the web site and the support address.
// Created once at start-up; its texts, the year included, are filled then.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 449;
    static constexpr int ClientHeight = 301;

    explicit TAboutBox(QWidget *parent = nullptr);

    QLabel *lblVersion = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblWebSite = nullptr;
    QLabel *lblSupportMail = nullptr;

signals:
    // A link was clicked; the window opens it with the desktop's program.
    void openRequested(const QUrl &url);

protected:
    void showEvent(QShowEvent *event) override;
};
