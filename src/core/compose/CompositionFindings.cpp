/*
 * Keeps one entry per bar in a drawing's findings and hands them to the session and its layout.
 */
#include "core/compose/CompositionFindings.h"

#include "core/session/Session.h"

void CompositionFindings::showBar(LineId line, bool shown)
{
    // A repeated line overwrites its entry in place, so each line appears once and keeps its first
    // position.
    for (auto &[id, visible] : Bars) {
        if (id == line) {
            visible = shown;
            return;
        }
    }
    Bars.append({line, shown});
}

void ApplyFindings(Session &session, const CompositionFindings &found)
{
    session.findings = found;
    for (const auto &[line, shown] : found.Bars)
        session.layout.line(line).setVisible(shown);
    // The bars are cleared from the kept copy after being set, so a drawing that starts from the
    // session's findings begins with none.
    session.findings.Bars.clear();
}
