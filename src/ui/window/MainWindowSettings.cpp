// The settings store: what the window reads at start-up and writes at exit.
#include "ui/window/MainWindow.h"

#include "core/compose/DrawState.h"
#include "core/settings/SettingsStore.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/window/AdaptToPrinterPanel.h"
#include "ui/window/EmergencyDatePanel.h"
#include "ui/window/SharedDataPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

void TMainF::LoadProgramSettings(SettingsReading reading)
{
    const SettingsStore store;
    if (reading == SettingsReading::Partial) {
        store.loadPartial(m_settings);
        FillSchoolFields(m_settings.SchoolNames);
        sharedDataPanel->cbEmergencyDate->setChecked(m_settings.IsEmergencyDate);
        return;
    }
    m_settings = store.load();
    m_settingsLoaded = true;
    const ProgramSettings &s = m_settings;
    SharedData &shared = m_session.shared;

    FillSchoolFields(s.SchoolNames);
    sharedDataPanel->cbEmergencyDate->setChecked(s.IsEmergencyDate);
    shared.IssueDate = s.IssueDate;
    if (s.IsEmergencyDate)
        emergencyDatePanel->setDate(s.IssueDate);
    else
        sharedDataPanel->dtpDate->setDate(s.IssueDate);
    shared.GradYear = s.God;
    sharedDataPanel->edDirectorShared->setText(s.Director);
    shared.Director = s.Director;

    // The correction as stored, not recomputed from the measured distances.
    m_session.drawState.PrintCorrectionX = s.Xcorr;
    m_session.drawState.PrintCorrectionY = s.Ycorr;
    adaptToPrinterPanel()->setMeasurements({s.XFact1, s.YFact1, s.XFact2, s.YFact2, s.Cross2Only});
    m_session.fonts = s.Fonts;

    sharedDataPanel->edGod->setText(s.God.isEmpty() ? QString::number(s.IssueDate.year()) : QStringLiteral("20") + s.God);

    cbAutoCheckUpdate->setChecked(s.AutoCheckUpdate);
    cbAutoNext->setChecked(s.AutoNext);
    cbShowAvg200->setChecked(s.ShowAvg200);
    cbShowAvg12->setChecked(s.ShowAvg12);
    cbShowAvg9->setChecked(s.ShowAvg9);
    ac2RowsAvg->setChecked(s.ac2RowsAvg);
    acShowDpaFreeGenderEnding->setChecked(s.acShowDpaFreeGenderEnding);
    acShowMedalGenderEnding->setChecked(s.acShowMedalGenderEnding);

    // The remembered layout file, or the built-in layout when it is gone; the
    // name is kept either way, so that the next save writes to it.
    m_session.layout.LastFileName = s.LastFileName;
    BuildLayout();

    cbOldBlank->setChecked(s.OldBlank);
}

ProgramSettings TMainF::CollectProgramSettings() const
{
    ProgramSettings s = m_settings;
    const SharedData &shared = m_session.shared;
    s.IsEmergencyDate = sharedDataPanel->cbEmergencyDate->isChecked();
    s.IssueDate = shared.IssueDate;
    s.God = shared.GradYear;
    s.SchoolNames = shared.SchoolNames;
    s.Director = sharedDataPanel->edDirectorShared->text();
    s.OldBlank = cbOldBlank->isChecked();
    s.LastFileName = m_session.layout.LastFileName;
    s.Xcorr = m_session.drawState.PrintCorrectionX;
    s.Ycorr = m_session.drawState.PrintCorrectionY;
    const PrinterMeasurements measured = adaptToPrinterPanel()->measurements();
    s.XFact1 = measured.XFact1;
    s.YFact1 = measured.YFact1;
    s.XFact2 = measured.XFact2;
    s.YFact2 = measured.YFact2;
    s.Cross2Only = measured.Cross2Only;
    s.Fonts = m_session.fonts;
    s.AutoCheckUpdate = cbAutoCheckUpdate->isChecked();
    s.AutoNext = cbAutoNext->isChecked();
    s.ShowAvg200 = cbShowAvg200->isChecked();
    s.ShowAvg12 = cbShowAvg12->isChecked();
    s.ShowAvg9 = cbShowAvg9->isChecked();
    s.ac2RowsAvg = ac2RowsAvg->isChecked();
    s.acShowDpaFreeGenderEnding = acShowDpaFreeGenderEnding->isChecked();
    s.acShowMedalGenderEnding = acShowMedalGenderEnding->isChecked();
    // The designed width is stored as none, as a file without the key says it.
    s.PupilListWidth = PupilListWidth() == DesignedPupilListWidth ? 0 : PupilListWidth();
    return s;
}

// Before the sheet is fitted into the room the list leaves.
void TMainF::RestorePupilListWidth()
{
    SetPupilListWidth(SettingsStore().load().PupilListWidth);
}

bool TMainF::SaveProgramSettings()
{
    if (!m_settingsLoaded)
        return true;
    const ProgramSettings s = CollectProgramSettings();
    QString error;
    if (!SettingsStore().save(s, &error)) {
        // Settings the user believes kept must not vanish without a word.
        m_dialogs.showWarning(error);
        return false;
    }
    m_settings = s;
    return true;
}
