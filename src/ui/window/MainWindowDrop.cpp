// Files dropped on the window, and the idle update of the commands.
#include "ui/window/MainWindow.h"

#include "ui/dialogs/UserDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

// Accepts any drag that carries URLs. The check for local files waits until the drop.
void TMainF::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainF::dropEvent(QDropEvent *event)
{
    QStringList paths;
    // Only local-file URLs are kept, so a drop of web links alone reaches HandleDroppedFiles with
    // an empty list.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    event->acceptProposedAction();
    HandleDroppedFiles(paths);
}

void TMainF::HandleDroppedFiles(const QStringList &paths)
{
    // routeDroppedFiles picks one action and one path for the whole list. Any exception from the
    // routing or from the step it starts ends in a generic error box.
    try {
        const DropDecision decision = routeDroppedFiles(paths);
        RouteDroppedFile(decision.action, decision.path);
    } catch (...) {
        m_dialogs.showError(QStringLiteral("Oops! ((("));
    }
}

void TMainF::OpenGivenFile(const QString &path)
{
    // A dropped file always exists; a name typed on the command line may not.
    if (!QFileInfo::exists(path)) {
        m_dialogs.showError(QStringLiteral("Файл не знайдений:\r\r") + path);
        return;
    }
    HandleDroppedFiles({path});
}

void TMainF::RouteDroppedFile(DropAction action, const QString &path)
{
    switch (action) {
    case DropAction::Ignore:
        return;
    case DropAction::ImportSheet:
        ImportAssessmentSheet(path);
        return;
    case DropAction::OpenLayout:
        OpenDroppedLayout(path);
        return;
    case DropAction::NotRecognised:
        m_dialogs.showError(QStringLiteral("Це не файл Excel та не файл налаштуваннь макету бланка"));
        return;
    }
}

void TMainF::RequestIdleUpdate()
{
    // Coalesces requests: however many arrive before control returns to the event loop, only one
    // queued call runs UpdateActions.
    if (m_idleUpdatePending)
        return;
    m_idleUpdatePending = true;
    QMetaObject::invokeMethod(this, [this] {
        // The flag is cleared first, so a request made during UpdateActions schedules a fresh
        // update.
        m_idleUpdatePending = false;
        UpdateActions();
    }, Qt::QueuedConnection);
}

void TMainF::UpdateActions()
{
    // The four output commands are enabled only while the graduate list has entries; the three
    // below copy acPrint's new state.
    acPrint->setEnabled(lbPupils->count() > 0);
    acSelectPrinter->setEnabled(acPrint->isEnabled());
    acExportPdf->setEnabled(acPrint->isEnabled());
    acCheckFit->setEnabled(acPrint->isEnabled());
    const TClassNum cls = m_session.options.CurrentClass;
    // cbShowAvg200 depends on cbShowAvg12, which is why CreateStatusBar has that box request this
    // update.
    cbShowAvg200->setVisible(cbShowAvg12->isChecked() && (cls == cn11 || cls == cn11_Old));
    SetStatusText(3, ActiveLineStatusText());
}
