/*
 * Wraps hint markup in a one-cell table before it becomes a tool tip; both setHint overloads go
 * through hintHtml, and empty markup gives an empty tip.
 */
#include "ui/window/HintText.h"

#include "ui/dialogs/UserDialogs.h"

#include <QAction>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

QString hintHtml(const QString &markup)
{
    if (markup.isEmpty())
        return {};
    // Stored line breaks are plain white space in the markup.
    const QString body = displayText(markup);
    QTextDocument probe;
    probe.setDefaultFont(QToolTip::font());
    probe.setHtml(body);
    // Measured at its natural width in the tool-tip font: narrow hints stay on one line, wider
    // ones get a fixed-width cell that wraps.
    if (probe.idealWidth() <= MaxHintWidth)
        return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><td style=\"white-space:nowrap\">")
               + body + QStringLiteral("</td></tr></table>");
    return QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>").arg(MaxHintWidth)
           + body + QStringLiteral("</td></tr></table>");
}

void setHint(QWidget *widget, const QString &markup)
{
    widget->setToolTip(hintHtml(markup));
}

void setHint(QAction *action, const QString &markup)
{
    action->setToolTip(hintHtml(markup));
    // Cleared so hovering the action puts no text in the status bar.
    action->setStatusTip(QString());
}
