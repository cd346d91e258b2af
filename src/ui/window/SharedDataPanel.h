#pragma once

#include "core/session/SharedData.h"

#include <QFrame>
#include <QList>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The panel where the data shared by every graduate are typed: issue date,
// graduation year, head of school and the school's name for both blanks.
// It keeps its own small behaviours (the year follows the picked date, the
// year takes digits only, the extra rows come and go); confirming, cancelling
// and the live redraw belong to the window.
class SharedDataPanel : public QFrame
{
    Q_OBJECT

public:
    explicit SharedDataPanel(QWidget *parent = nullptr);

    static constexpr int PanelWidth = 345;
    static constexpr int PanelHeight = 553;

    QDateEdit *dtpDate = nullptr;
    QCheckBox *cbEmergencyDate = nullptr;
    QLineEdit *edGod = nullptr;
    QLineEdit *edDirectorShared = nullptr;
    QLineEdit *edDopSchTop_9 = nullptr;
    QLineEdit *edSchool1_9 = nullptr;
    QLineEdit *edSchool2_9 = nullptr;
    QLineEdit *edDopSchDown_9 = nullptr;
    QLineEdit *edDopSchTop_11 = nullptr;
    QLineEdit *edSchool1_11 = nullptr;
    QLineEdit *edSchool2_11 = nullptr;
    QLineEdit *edDopSchDown_11 = nullptr;
    QToolButton *btnDopSchTop_9 = nullptr;
    QToolButton *btnDopSchDown_9 = nullptr;
    QToolButton *btnDopSchTop_11 = nullptr;
    QToolButton *btnDopSchDown_11 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    // The eight school-name fields in the order grade 9 top, 1, 2, down, then grade 11.
    QList<QLineEdit *> schoolFields() const;
    // 90-93 and 110-113: which line of which name the field holds.
    static int tagOf(const QLineEdit *field);
    static bool isExtraRow(const QLineEdit *field);
    // The extra rows are shown with their labels.
    void setExtraRowVisible(QLineEdit *field, bool visible);
    bool isExtraRowShown(const QLineEdit *field) const;

    // The record as the fields hold it.
    SchoolNameRecord schoolNames() const;

    // The four digits of the year field from a date.
    void showYearOf(const QDate &date);

signals:
    // A school-name field got the focus.
    void schoolFieldEntered(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createGradeGroup(const QString &title, const QString &hint, int grade);
    void createExtraRowButton(QToolButton *&button, QLineEdit *field, const QString &name, const QString &hint,
                              const QString &arrow);

    QList<QLineEdit *> m_schoolFields;
    QList<QLabel *> m_schoolLabels;
};
