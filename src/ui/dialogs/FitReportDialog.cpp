/*
 * Shows a read-only table of fit problems, one row each in the order given, under a summary with
 * their count, and a Close button that rejects. Cell texts come from the caption and description
 * helpers. The dialog keeps its own copy of the list so that chooseRow can map a row back to its
 * problem, store it as the chosen one and accept; closing leaves nothing chosen.
 */
#include "ui/dialogs/FitReportDialog.h"

#include "core/fit/FitTexts.h"
#include "core/session/WindowTexts.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QStringList kColumns = {QStringLiteral("Випускник"), QStringLiteral("Сторінка"), QStringLiteral("Елемент"),
                              QStringLiteral("Текст"), QStringLiteral("Проблема"), QStringLiteral("мм")};

// No ItemIsEditable flag, so cells can be selected but never edited; alignment defaults to left,
// vertically centred.
QTableWidgetItem *cell(const QString &text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(align);
    return item;
}

} // namespace

FitReportDialog::FitReportDialog(const QList<FitProblem> &problems, QWidget *parent)
    : QDialog(parent)
    , m_problems(problems)
    , m_table(new QTableWidget(int(problems.size()), int(kColumns.size()), this))
{
    setObjectName(QStringLiteral("FitReportDialog"));
    setWindowTitle(programCaption() + QStringLiteral(" — перевірка класу"));
    auto *layout = new QVBoxLayout(this);
    auto *summary = new QLabel(
        QStringLiteral("Тексти, що не вміщаються на бланку: %1. Двічі клацніть рядок, аби показати його.")
            .arg(problems.size()),
        this);
    summary->setObjectName(QStringLiteral("lblFitSummary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);

    m_table->setObjectName(QStringLiteral("tblFitProblems"));
    m_table->setHorizontalHeaderLabels(kColumns);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    for (int row = 0; row < problems.size(); ++row) {
        const FitProblem &p = problems[row];
        // graduate is zero-based and shown one-based: graduate 0 named "X" shows as "1. X".
        m_table->setItem(row, 0, cell(QStringLiteral("%1. %2").arg(p.graduate + 1).arg(p.name)));
        m_table->setItem(row, 1, cell(sideCaption(p.backSide)));
        m_table->setItem(row, 2, cell(elementCaption(p.element)));
        m_table->setItem(row, 3, cell(p.text));
        m_table->item(row, 3)->setToolTip(problemHint(p));
        m_table->setItem(row, 4, cell(problemDescription(p)));
        // Millimetres are right-aligned so the numbers line up.
        m_table->setItem(row, 5, cell(formatMm(p.mm), Qt::AlignRight | Qt::AlignVCenter));
    }
    // One line a problem; a long text is cut short in the table and shown
    // whole in its hint.
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->resizeColumnsToContents();
    // Fitted to content first, then the text column is capped at 320 px.
    m_table->setColumnWidth(3, std::min(m_table->columnWidth(3), 320));
    m_table->horizontalHeader()->setStretchLastSection(true);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { chooseRow(row); });
    layout->addWidget(m_table);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Закрити"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnFitClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Width is the sum of the column widths plus 60, capped at the screen's available width minus
    // 40 (1200 with no screen); columns totalling 900 give a window 960 wide. The height starts at
    // 420.
    int tableWidth = 0;
    for (int c = 0; c < m_table->columnCount(); ++c)
        tableWidth += m_table->columnWidth(c);
    // The parent's screen, or the primary one when there is no parent.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().width() - 40 : 1200;
    resize(std::min(tableWidth + 60, available), 420);
}

void FitReportDialog::chooseRow(int row)
{
    // Out-of-range rows are ignored: nothing is chosen and the dialog stays open.
    if (row < 0 || row >= m_problems.size())
        return;
    m_chosen = m_problems[row];
    accept();
}
