/*
 * Turns fit-check results into two displays. pageDrawn checks only the selected graduate on the
 * current side, hands the preview frames in screen pixels, then restarts a single-shot timer. When
 * the timer fires, checkClass checks the whole class and showMarks sets each list row's icon.
 * m_stale is true from scheduling until a class check runs, so classProblems can run the check at
 * once instead of waiting for the timer.
 */
#include "ui/window/FitWarnings.h"

#include "core/fit/FitCheck.h"
#include "core/fit/FitTexts.h"
#include "core/session/Session.h"
#include "ui/preview/PreviewPanel.h"

#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QSet>

namespace {

// Two pixels round the ink, so the frame does not cover the letters.
QRect screenRect(const QRectF &mm, const DrawState &screen)
{
    // Millimetres go to pixels with a separate scale per axis: a box 10 mm wide at 4 px/mm is 40
    // px, then 44 px after the two-pixel margin on each side, and toAlignedRect rounds outward to
    // whole pixels.
    const QRectF px(mm.left() * double(screen.PixelsPerMmX), mm.top() * double(screen.PixelsPerMmY),
                    mm.width() * double(screen.PixelsPerMmX), mm.height() * double(screen.PixelsPerMmY));
    return px.adjusted(-2, -2, 2, 2).toAlignedRect();
}

} // namespace

FitWarnings::FitWarnings(Session &session, QListWidget &list, PreviewPanel &preview, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_list(list)
    , m_preview(preview)
    , m_warningIcon(QStringLiteral(":/icons/fit-warning.svg"))
{
    // The mark is as small as a line of the list; every name keeps the same
    // indent, marked or not, so the names stay aligned.
    const int side = m_list.fontMetrics().height();
    m_list.setIconSize(QSize(side, side));
    QPixmap none(side, side);
    none.fill(Qt::transparent);
    m_noMark = QIcon(none);
    m_classTimer.setSingleShot(true);
    m_classTimer.setInterval(ClassCheckDelayMs);
    connect(&m_classTimer, &QTimer::timeout, this, &FitWarnings::checkClass);
}

void FitWarnings::pageDrawn()
{
    const GraduateData &graduates = m_session.graduates;
    const QList<FitProblem> problems =
        FitCheck(m_session).check({{graduates.Selected, m_session.options.BackSide}});
    QList<PreviewPanel::FitFrame> frames;
    for (const FitProblem &p : problems)
        frames.append({screenRect(p.box, m_session.drawState), problemHint(p)});
    m_preview.setFitFrames(frames);
    scheduleClassCheck();
}

void FitWarnings::scheduleClassCheck()
{
    m_stale = true;
    // Starting a running single-shot timer restarts it, so the class check runs ClassCheckDelayMs
    // after the last of a quick series of calls.
    m_classTimer.start();
}

const QList<FitProblem> &FitWarnings::classProblems()
{
    if (m_stale)
        checkClass();
    return m_classProblems;
}

void FitWarnings::checkClass()
{
    // Stopped so that a direct call from classProblems is not followed by a second, identical
    // check when the pending timer fires.
    m_classTimer.stop();
    m_classProblems = FitCheck(m_session).checkClass();
    m_stale = false;
    showMarks();
}

void FitWarnings::showMarks()
{
    QSet<int> marked;
    for (const FitProblem &p : m_classProblems)
        marked.insert(p.graduate);
    for (int row = 0; row < m_list.count(); ++row) {
        QListWidgetItem *item = m_list.item(row);
        // The problem's graduate number is taken as the list row.
        const bool mark = marked.contains(row);
        // An item is touched only when its mark changes or it has no decoration yet, as after the
        // list is refilled, so unchanged rows are not updated again.
        if (item->data(FitMarkRole).toBool() != mark || !item->data(Qt::DecorationRole).isValid()) {
            item->setData(Qt::DecorationRole, mark ? m_warningIcon : m_noMark);
            item->setData(FitMarkRole, mark);
        }
    }
}
