#pragma once

#include "core/fit/FitProblem.h"

#include <QDialog>
#include <QList>

#include <optional>

class QTableWidget;

// "Перевірити клас...": every text of the class that would spoil a blank, one
// a row (graduate, page, element, text, problem, millimetres). A double-click
// on a row closes the dialog and names that problem (chosen()), so that the
// window can show its graduate and page.
class FitReportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FitReportDialog(const QList<FitProblem> &problems, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    std::optional<FitProblem> chosen() const { return m_chosen; }
    // As a double-click on the row does.
    void chooseRow(int row);

private:
    QList<FitProblem> m_problems;
    QTableWidget *m_table = nullptr;
    std::optional<FitProblem> m_chosen;
};
