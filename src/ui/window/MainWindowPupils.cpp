// The graduate list, the current class and the old-blank box.
#include "ui/window/MainWindow.h"

#include "ui/window/CommandGuard.h"
#include "ui/window/FitWarnings.h"
#include "ui/window/GradeIcon.h"
#include "core/session/WindowTexts.h"
#include "core/graduates/CurrentClass.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>

void TMainF::ConnectPupilList()
{
    // Also fired when the selection moves with the keyboard.
    connect(lbPupils, &QListWidget::currentRowChanged, this, [this](int row) {
        runGuarded(m_dialogs, [this, row] { lbPupilsClick(row); });
    });
    // However the list gets filled, the print commands follow it.
    QAbstractItemModel *model = lbPupils->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &TMainF::RequestIdleUpdate);
    // A name cut off by the list's edge can be read in full in its hint.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            if (QListWidgetItem *item = lbPupils->item(row); item && item->toolTip().isEmpty())
                item->setToolTip(item->text());
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TMainF::RequestIdleUpdate);
    connect(model, &QAbstractItemModel::modelReset, this, &TMainF::RequestIdleUpdate);
    connect(cbOldBlank, &QCheckBox::toggled, this, [this](bool checked) {
        runGuarded(m_dialogs, [this, checked] { cbOldBlankClick(checked); });
    });
}

void TMainF::RefreshPupilList()
{
    const GraduateData &data = m_session.graduates;
    {
        // Filling the list is not a click on it.
        const QSignalBlocker blocker(lbPupils);
        lbPupils->clear();
        lbPupils->addItems(data.ListItems);
        lbPupils->setCurrentRow(data.Selected >= 0 && data.Selected < data.ListItems.size() ? data.Selected : -1);
    }
    if (fitWarnings)
        fitWarnings->scheduleClassCheck();
    RequestIdleUpdate();
}

void TMainF::lbPupilsClick(int row)
{
    m_session.graduates.Selected = row;
    ReleaseActiveLine();
    DrawBlankAndData();
}

void TMainF::ToggleClass()
{
    ::ToggleClass(m_session.options);
    ShowCurrentClass();
}

void TMainF::ShowCurrentClass()
{
    const int grade = gradeNumber(m_session.options.CurrentClass);
    acSetClass->setData(grade);
    acSetClass->setIcon(gradeIcon(grade));
    // Before the deferred start-up the grade-9 box stays hidden; it appears then.
    if (grade == 11) {
        cbShowAvg9->hide();
        cbShowAvg12->show();
    } else {
        cbShowAvg12->hide();
        cbShowAvg9->setVisible(!StartingUp);
    }
    SetStatusText(1, WindowTexts::classStatusText(grade));
    RequestIdleUpdate();
}

void TMainF::acSetClassExecute()
{
    ToggleClass();
    DrawBlankAndData();
}

void TMainF::cbOldBlankClick(bool checked)
{
    ApplyOldBlank(m_session.options, checked);
    DrawBlankAndData();
}
