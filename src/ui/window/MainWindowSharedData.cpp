// The shared-data panel: confirming, cancelling and the live redraw of the
// school's name while it is typed.
#include "ui/window/MainWindow.h"

#include "core/compose/PainterCanvas.h"
#include "core/compose/SchoolLineRedraw.h"
#include "core/session/WindowTexts.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/preview/PreviewPanel.h"
#include "ui/window/CommandGuard.h"
#include "ui/window/EmergencyDatePanel.h"
#include "ui/window/SharedDataPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace {

// Error shown by ConfirmSharedData when the year field holds neither two nor four characters.
const QString kBadYear = QStringLiteral("Неприпустимий формат року!");
// Error shown when a grade's first and second main school lines are equal and not empty.
const QString kDuplicateLines = QStringLiteral(
    "Два рядки назви навчального закладу НЕ повинні дублюватися!\rВони потрібні для розділення назви на дві частини");

// Draws straight onto the preview's data layer, as typing does.
template<typename Draw>
void drawOnDataLayer(const DrawState &state, PreviewPanel *panel, Draw draw)
{
    {
        // The painter lives in its own scope so it is destroyed, finishing its drawing on the data
        // image, before update() schedules the panel's repaint.
        QPainter painter(&panel->dataImage());
        PainterCanvas canvas(state, painter);
        draw(canvas);
    }
    panel->update();
}

} // namespace

void TMainF::CreateSharedDataPanels()
{
    sharedDataPanel = new SharedDataPanel(this);
    emergencyDatePanel = new EmergencyDatePanel(this);
    // Checkable so that the command's tick tracks whether the panel is open; acSharedDataExecute
    // reads that tick to choose between opening and cancelling.
    acSharedData->setCheckable(true);

    SharedDataPanel *p = sharedDataPanel;
    connect(p->btnOK, &QPushButton::clicked, this, [this] { runGuarded(m_dialogs, [this] { ConfirmSharedData(); }); });
    // Cancel is the command itself: it unticks it and the edits go.
    connect(p->btnCancel, &QPushButton::clicked, acSharedData, &QAction::trigger);
    connect(p->cbEmergencyDate, &QCheckBox::toggled, this, [this] { cbEmergencyDateClick(); });
    // Typing in the alternative date field rewrites the year field with the year read from it, so
    // the year follows the date whichever way it is entered.
    connect(emergencyDatePanel->edEmergencyDate, &QLineEdit::textChanged, this,
            [this] { sharedDataPanel->edGod->setText(emergencyDatePanel->yearText()); });
    // The head of school is read from the field itself when drawing and saving.
    connect(p->edDirectorShared, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_session.shared.Director = text; });
    // Focus entering any school field records that field's text as the starting point for its live
    // redraw.
    connect(p, &SharedDataPanel::schoolFieldEntered, this, &TMainF::edSchoolEnter);
}

void TMainF::PlaceSharedDataPanel()
{
    // The left panel's top-left corner, mapped into window coordinates, gives the height at which
    // both panels sit; the shared panel sits 10 pixels from the window's left edge.
    const QPoint leftTop = LeftPanel->mapTo(this, QPoint(0, 0));
    sharedDataPanel->move(10, leftTop.y());
    // The alternative-date panel sits 6 pixels right of the shared panel; geometry().right() is
    // the last pixel column, so a panel at x 10 and 300 wide puts it at 315.
    emergencyDatePanel->move(sharedDataPanel->geometry().right() + 6, leftTop.y());
}

void TMainF::ShowEmergencyDatePanel()
{
    // Shown only while the shared panel is open and its box is ticked, so calling this after
    // hiding the shared panel also hides the other one.
    const bool show = sharedDataPanel->isVisible() && sharedDataPanel->cbEmergencyDate->isChecked();
    emergencyDatePanel->setVisible(show);
    if (show)
        emergencyDatePanel->raise();
}

void TMainF::cbEmergencyDateClick()
{
    ShowEmergencyDatePanel();
    // The calendar is disabled while the alternative entry is ticked, since ConfirmSharedData then
    // takes the date from the other panel.
    sharedDataPanel->dtpDate->setEnabled(!sharedDataPanel->cbEmergencyDate->isChecked());
}

void TMainF::acSharedDataExecute()
{
    // The command's tick has already flipped.
    if (acSharedData->isChecked()) {
        sharedDataPanel->show();
        sharedDataPanel->raise();
        ShowEmergencyDatePanel();
    } else {
        CancelSharedData();
    }
}

void TMainF::ConfirmSharedData()
{
    SharedDataPanel *p = sharedDataPanel;
    SharedData &shared = m_session.shared;
    // Checks run date, then year, then duplicate lines; any failure shows an error and returns
    // with both panels still open, before settings are saved or the preview redrawn.
    if (p->cbEmergencyDate->isChecked()) {
        const QDate date = emergencyDatePanel->date();
        if (!date.isValid()) {
            m_dialogs.showError(QStringLiteral("\"%1\" не є правильною датою").arg(emergencyDatePanel->text()));
            return;
        }
        shared.IssueDate = date;
    } else {
        shared.IssueDate = p->dtpDate->date();
    }

    const QString year = p->edGod->text();
    // A four-character year keeps its last two digits, so "2024" is stored as "24"; a
    // two-character year is stored as typed.
    if (year.size() == 4) {
        shared.GradYear = year.mid(2, 2);
    } else if (year.size() == 2) {
        shared.GradYear = year;
    } else {
        m_dialogs.showError(kBadYear);
        return;
    }

    // Only the two main lines of each grade are compared; the extra top and bottom lines may
    // repeat them.
    const std::pair<QLineEdit *, QLineEdit *> mainLines[] = {{p->edSchool1_9, p->edSchool2_9},
                                                              {p->edSchool1_11, p->edSchool2_11}};
    for (const auto &[first, second] : mainLines) {
        // An empty first line never counts as a duplicate, so both main lines of a grade may be
        // left blank.
        if (!first->text().isEmpty() && first->text() == second->text()) {
            m_dialogs.showError(kDuplicateLines);
            first->setFocus();
            return;
        }
    }

    shared.SchoolNames = p->schoolNames();
    SaveProgramSettings();
    // The help text chosen depends on whether the pupil list is still empty.
    ShowHelpText(lbPupils->count() == 0 ? WindowTexts::startupHelp() : WindowTexts::listFilledHelp());
    RedrawData();
    emergencyDatePanel->hide();
    p->hide();
    // Unticking after hiding leaves the command ready to open the panel again on its next press.
    acSharedData->setChecked(false);
}

void TMainF::CancelSharedData()
{
    sharedDataPanel->hide();
    emergencyDatePanel->hide();
    // The school bands drawn live while typing are rubbed out first, then the stored settings are
    // read back and the data layer is redrawn from them, dropping the cancelled edits from the
    // preview.
    drawOnDataLayer(m_session.drawState, PanelPreview, [this](Canvas &canvas) { EraseSchoolBands(canvas, m_session); });
    LoadProgramSettings(SettingsReading::Partial);
    RedrawData();
}

void TMainF::FillSchoolFields(const SchoolNameRecord &record)
{
    m_session.shared.SchoolNames = record;
    SharedDataPanel *p = sharedDataPanel;
    // The order, top, first, second, bottom for grade 9 and then the same for grade 11, matches
    // the order in which SharedDataPanel builds its school fields, so lines[i] lands in fields[i].
    const QString lines[] = {record.Grade9.LineTop(),  record.Grade9.Line1(),  record.Grade9.Line2(),
                             record.Grade9.LineDown(), record.Grade11.LineTop(), record.Grade11.Line1(),
                             record.Grade11.Line2(), record.Grade11.LineDown()};
    const QList<QLineEdit *> fields = p->schoolFields();
    // While the panel is open each field is entered before it is filled, so
    // that its live redraw rubs out what it showed before.
    auto enter = [this, p](QLineEdit *field) {
        // A closed panel or a hidden field is filled without being entered, so no redraw baseline
        // is taken for it.
        if (p->isVisible() && !field->isHidden()) {
            field->setFocus();
            edSchoolEnter(field);
        }
    };
    for (qsizetype i = 0; i < fields.size(); ++i) {
        enter(fields.at(i));
        fields.at(i)->setText(lines[i]);
    }
    // Ends with focus on the first grade-9 line and its new text as the baseline for further
    // typing.
    enter(p->edSchool1_9);
}

void TMainF::ShowFilledExtraSchoolRows()
{
    // Each extra row is shown when it holds text and hidden when empty; the main rows are left as
    // they are.
    for (QLineEdit *field : sharedDataPanel->schoolFields())
        if (SharedDataPanel::isExtraRow(field))
            sharedDataPanel->setExtraRowVisible(field, !field->text().isEmpty());
}

void TMainF::AttachSchoolChangeHandlers()
{
    // The flag keeps the handlers from being connected twice, which would run every change through
    // edSchoolChange twice.
    if (m_schoolChangeAttached)
        return;
    m_schoolChangeAttached = true;
    for (QLineEdit *field : sharedDataPanel->schoolFields())
        connect(field, &QLineEdit::textChanged, this,
                [this, field] { runGuarded(m_dialogs, [this, field] { edSchoolChange(field); }); });
}

void TMainF::edSchoolEnter(QLineEdit *field)
{
    // Captured on focus-in, this is the text edSchoolChange hands to RedrawSchoolLine as what to
    // rub out.
    SchoolLineBeforeEdit = field->text();
}

void TMainF::edSchoolChange(QLineEdit *field)
{
    const int tag = SharedDataPanel::tagOf(field);
    // When liveSchoolLine refuses the field's tag, nothing is drawn for this change.
    if (!liveSchoolLine(m_session, tag))
        return;
    drawOnDataLayer(m_session.drawState, PanelPreview, [this, field, tag](Canvas &canvas) {
        RedrawSchoolLine(canvas, m_session, tag, SchoolLineBeforeEdit, field->text());
    });
}
