/*
 * Ties the layout dialog, the preview's line bars and the window's layout commands to one
 * LayoutEditor. Mouse presses, drags and releases on a bar, and arrow-key releases, go to the
 * editor. When it reports a finished change, LineChanged records an undo step, marks the layout
 * unsaved, enables undo and restore, re-applies the layout and redraws the preview. Opening,
 * saving and restoring leave the file work to the dialog, then refresh the caption, the restore
 * command and the preview.
 */
#include "ui/window/LayoutCommands.h"

#include "core/layout/ImgLine.h"
#include "ui/dialogs/BlankSettingsDialog.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/preview/LineBar.h"
#include "ui/window/CommandGuard.h"
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>

LayoutCommands::LayoutCommands(TMainF &window, TBlankSettingsF &dialog)
    : QObject(&window)
    , m_window(window)
    , m_dialog(dialog)
{
    // Run through runGuarded, so a failure after a save is reported through the window's dialogs.
    connect(&m_dialog, &TBlankSettingsF::layoutSaved, this,
            [this] { runGuarded(m_window.dialogs(), [this] { LayoutSaved(); }); });
    // Without this filter on the preview panel, arrow presses would also scroll the area round the
    // sheet; nothing is filtered if no panel has that name.
    if (QWidget *panel = m_window.findChild<QWidget *>(QStringLiteral("PanelPreview")))
        panel->installEventFilter(this);
}

QAction *LayoutCommands::action(const char *name) const
{
    // Looked up by object name on every call; no action is kept.
    return m_window.findChild<QAction *>(QString::fromLatin1(name));
}

void LayoutCommands::BuildLayout()
{
    // Second and later calls return at once, even when the first one loaded no file.
    if (m_built)
        return;
    m_built = true;
    const bool loaded = m_window.session().layout.BuildLayout();
    // Restore is offered only when the build reported loading a layout.
    action("acRestoreDefaultBlank")->setEnabled(loaded);
    m_window.UpdateCaption();
}

void LayoutCommands::bindBars(const QList<LineBar *> &bars)
{
    for (LineBar *bar : bars) {
        connect(bar, &LineBar::mousePressed, this, [this](LineBar *b, QMouseEvent *e) {
            if (TImgLine *line = b->line()) {
                // The press is recorded in the bar's own coordinates; the line then becomes
                // active, which takes focus for the arrow keys.
                m_editor.press(*line, e->button(), e->position().toPoint());
                SetActiveLine(line);
            }
        });
        connect(bar, &LineBar::mouseMoved, this, [this](LineBar *b, QMouseEvent *e) {
            TImgLine *line = b->line();
            if (!line)
                return;
            // dragTarget gives a pixel point only while a drag applies; each axis is then
            // converted to millimetres with the current draw scale.
            if (const auto target = m_editor.dragTarget(*line, e->position().toPoint(), b->pos())) {
                const DrawState &scale = m_window.session().drawState;
                m_editor.dragTo(*line, LineBar::pixelsToXmm(target->x(), scale), LineBar::pixelsToYmm(target->y(), scale));
            }
        });
        connect(bar, &LineBar::mouseReleased, this, [this](LineBar *b, QMouseEvent *) {
            TImgLine *line = b->line();
            // Only a release that ended a change is recorded, so a plain click adds no undo step.
            if (line && m_editor.release(*line))
                runGuarded(m_window.dialogs(), [this, line] { LineChanged(*line); });
        });
    }
}

void LayoutCommands::SetActiveLine(TImgLine *line)
{
    if (line != m_editor.ActiveLine())
        m_editor.SetActiveLine(line);
    // The arrows must reach the window, not an input field.
    if (line)
        if (QWidget *panel = m_window.findChild<QWidget *>(QStringLiteral("PanelPreview")))
            panel->setFocus(Qt::OtherFocusReason);
    m_window.RequestIdleUpdate();
}

void LayoutCommands::keyReleased(QKeyEvent *event)
{
    // A held key repeats its press and release; it moves the line once.
    if (event->isAutoRepeat())
        return;
    // A true result means the active line moved, so ActiveLine is taken as set here.
    if (m_editor.keyReleased(event->key(), event->modifiers()))
        LineChanged(*m_editor.ActiveLine());
}

bool LayoutCommands::eventFilter(QObject *watched, QEvent *event)
{
    // While a line is active the arrows move it; the scroll area around the
    // sheet must not scroll with them.
    if (event->type() == QEvent::KeyPress && m_editor.ActiveLine()) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Consuming the press keeps it from the scroll area; releases are not filtered and
            // still reach keyReleased.
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void LayoutCommands::redraw()
{
    m_window.PreparePreview();
    m_window.RedrawData();
    // The active line may stand elsewhere now (an opened file, the defaults).
    m_window.RequestIdleUpdate();
}

void LayoutCommands::LineChanged(TImgLine &line)
{
    m_window.showLayoutPage();
    m_window.SetLayoutModified(true);
    // The undo step is pushed before the layout is re-applied, so Undo has the line's state to
    // return to.
    m_editor.PushUndo(line);
    action("acUndo")->setEnabled(true);
    action("acRestoreDefaultBlank")->setEnabled(true);
    Layout &layout = m_window.session().layout;
    layout.DisplaySettings();
    // Fields and linked lines follow the moved line before the redraw, so the preview shows them
    // together.
    layout.ApplySettings();
    redraw();
    m_window.RequestIdleUpdate();
}

void LayoutCommands::Undo()
{
    // Nothing is redrawn when there is nothing to undo.
    if (!m_editor.undoLast())
        return;
    Layout &layout = m_window.session().layout;
    layout.DisplaySettings();
    layout.ApplySettings();
    redraw();
    // Once the undo list is empty, undo and restore are turned off and the unsaved mark is
    // cleared.
    if (m_editor.UndoList().isEmpty()) {
        action("acUndo")->setEnabled(false);
        action("acRestoreDefaultBlank")->setEnabled(false);
        m_window.SetLayoutModified(false);
    }
    m_window.RequestIdleUpdate();
}

void LayoutCommands::SaveBlankSettings()
{
    m_dialog.SaveBlank();
}

void LayoutCommands::SaveBlankAs()
{
    m_dialog.SaveAs();
}

void LayoutCommands::OpenBlank()
{
    m_dialog.OpenBlank();
    // Runs whatever the dialog's open routine did, since it returns nothing.
    LayoutOpened();
}

void LayoutCommands::OpenDropped(const QString &path)
{
    m_dialog.LoadSettings(path);
    m_window.session().layout.LastFileName = path;
    LayoutOpened();
}

void LayoutCommands::LayoutOpened()
{
    action("acRestoreDefaultBlank")->setEnabled(true);
    m_window.UpdateCaption();
    redraw();
}

void LayoutCommands::LayoutSaved()
{
    // After a save the blank and data are redrawn and the unsaved mark is cleared.
    m_window.DrawBlankAndData();
    action("acRestoreDefaultBlank")->setEnabled(true);
    m_window.UpdateCaption();
    m_window.SetLayoutModified(false);
}

void LayoutCommands::RestoreDefaultLayout()
{
    m_window.session().layout.LastFileName.clear();
    // The remembered file is cleared before the dialog loads with an empty path, and restore is
    // turned off afterwards.
    m_dialog.LoadSettings(QString());
    m_window.UpdateCaption();
    m_window.SetLayoutModified(false);
    action("acRestoreDefaultBlank")->setEnabled(false);
    redraw();
    m_window.dialogs().showInformation(QStringLiteral("Встановлені налаштування макету за замовчуванням"));
}

void LayoutCommands::ShowDialog()
{
    m_window.dialogs().runModal(m_dialog);
}

bool LayoutCommands::SaveForClose()
{
    // SaveBlank's result alone decides whether the window may close.
    return m_dialog.SaveBlank();
}
