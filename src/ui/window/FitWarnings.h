#pragma once

#include "core/fit/FitProblem.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QTimer>

class PreviewPanel;
class QListWidget;
struct Session;

// Shows the fit check's findings in the window: red frames round the texts of
// the shown page that would spoil the blank (on the preview's screen layer
// only), and a warning mark beside each graduate in the list who has such a
// text on either side. The page is checked with every drawing of the
// preview; the class a moment after the last change, so that moving through
// the list or dragging a line is not slowed by it.
class FitWarnings : public QObject
{
    Q_OBJECT

public:
    FitWarnings(Session &session, QListWidget &list, PreviewPanel &preview, QObject *parent = nullptr);

    static constexpr int ClassCheckDelayMs = 150;
    // The item data that says whether a graduate carries the warning mark.
    static constexpr int FitMarkRole = Qt::UserRole + 15;

    // After each drawing of the shown page.
    void pageDrawn();
    // Something the class's pages depend on changed (or the list was refilled).
    void scheduleClassCheck();
    // The problems of the whole class, checked now if anything changed since.
    const QList<FitProblem> &classProblems();

private:
    void checkClass();
    void showMarks();

    Session &m_session;
    QListWidget &m_list;
    PreviewPanel &m_preview;
    QTimer m_classTimer;
    QList<FitProblem> m_classProblems;
    bool m_stale = true;
    QIcon m_warningIcon;
    QIcon m_noMark;
};
