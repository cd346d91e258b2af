#pragma once

#include <QMenu>

// A drop-down menu with a vertical band down its left side that shows a title.
class BandMenu : public QMenu
{
    Q_OBJECT

public:
    BandMenu(const QString &bandText, QWidget *parent = nullptr);

    static constexpr int BandWidth = 26;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_bandText;
};
