/*
 * Toggles the attestation box on the preview: one click appends the selected graduate's entries to
 * the box lines, the next stores the lines back on the graduate recorded at opening and clears
 * them. closeWithoutStoring closes the box and drops its lines.
 */
#include "core/layout/DpaInput.h"

#include "core/graduates/GraduateData.h"

DpaInput::ClickResult DpaInput::click(GraduateData &data, bool backSideShown, QStringList &boxLines)
{
    TPupil *selected = data.selectedPupil();
    // Clicks count only on the front spread, for a selected graduate whose row had no attestation
    // marks.
    if (data.isEmpty() || backSideShown || !selected || !selected->bDpaWasEmpty)
        return ClickResult::Ignored;

    m_open = !m_open;
    if (m_open) {
        boxLines += selected->DPA;
        m_ownerIndex = data.Selected;
        m_ownerName = selected->FIO;
        return ClickResult::Opened;
    }

    // The recorded owner is used only if its index still holds a graduate of that name; otherwise
    // the lines go to the current selection.
    TPupil *owner = selected;
    if (m_ownerIndex >= 0 && m_ownerIndex < data.Pupils.size()
        && data.Pupils[m_ownerIndex].FIO == m_ownerName)
        owner = &data.Pupils[m_ownerIndex];
    owner->DPA = boxLines;
    boxLines.clear();
    m_ownerIndex = -1;
    m_ownerName.clear();
    return ClickResult::Closed;
}

void DpaInput::closeWithoutStoring(QStringList &boxLines)
{
    m_open = false;
    m_ownerIndex = -1;
    m_ownerName.clear();
    boxLines.clear();
}

QStringList DpaInput::linesOf(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    QStringList lines = normalised.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
