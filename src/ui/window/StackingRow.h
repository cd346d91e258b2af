#pragma once

#include <QWidget>

class QBoxLayout;

// Controls side by side, right-aligned, while the row is wide enough for
// every shown one, and one above the other when it is not: on a narrow screen
// the status bar grows a line instead of cutting a caption. Its least width
// is that of the widest control, so it never holds the window wider.
class StackingRow : public QWidget
{
    Q_OBJECT

public:
    explicit StackingRow(QWidget *parent = nullptr);

    void addControl(QWidget *control);
    bool isStacked() const;

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int rowWidth() const;      // what the shown controls need side by side
    void arrange();

    QBoxLayout *m_layout = nullptr;
    QList<QWidget *> m_controls;
};
