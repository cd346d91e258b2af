/*
 * Builds the status bar from left to right: the side toggle, four fixed-width text labels, then a
 * stretching row of three hidden check boxes. The toggle and the action passed in follow each
 * other both ways. Slot 0 of m_panels stays null, because the labels are stored at 1 to 4 so that
 * a panel number indexes the array directly.
 */
#include "ui/window/WindowStatusBar.h"

#include "ui/window/StackingRow.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

QString sideSwitchCaption(bool backSide)
{
    // A checked action (back side) gives "с. 1-4", and an unchecked one gives "с. 2-3".
    return backSide ? QStringLiteral("с. 1-4") : QStringLiteral("с. 2-3");
}

// The longest texts panels 2 and 3 show. The designed widths were made for
// another system's font; a panel is never narrower than its text.
const QString kWidestPanelText[] = {
    {},
    QStringLiteral("Зміни макету бланку не збережені !"),
    QStringLiteral("Активна линія - зліва: 888 мм; зверху: 888,8 мм"),
    QStringLiteral("Масштаб 1000%"),
};

QFont boldFont(QFont font)
{
    font.setBold(true);
    // A fixed 12-pixel size makes every caption the same height, whatever the system font size is.
    font.setPixelSize(12);
    return font;
}

} // namespace

WindowStatusBar::WindowStatusBar(QAction *sideSwitch, QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    const QFont bold = boldFont(font());
    setFont(bold);
    createSideSwitch(sideSwitch);

    // The designed width and alignment of panels 1 to 4, read at index i - 1.
    const std::pair<int, Qt::Alignment> panels[] = {
        {100, Qt::AlignLeft}, {250, Qt::AlignHCenter}, {300, Qt::AlignLeft}, {120, Qt::AlignHCenter}};
    for (int i = 1; i <= 4; ++i) {
        auto *label = new QLabel(this);
        label->setFont(bold);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Suppose the zoom text measures 90 px with no margin: 90 + 0 + 4 = 94, so panel 4 keeps
        // max(120, 94) = 120. Panel 1's entry is empty, so it stays 100.
        const int textWidth = label->fontMetrics().horizontalAdvance(kWidestPanelText[i - 1]) + 2 * label->margin() + 4;
        label->setFixedWidth(std::max(panels[i - 1].first, textWidth));
        label->setAlignment(panels[i - 1].second | Qt::AlignVCenter);
        m_panels[std::size_t(i)] = label;
        addWidget(label);
    }
    createAverageBoxes();
}

void WindowStatusBar::createSideSwitch(QAction *sideSwitch)
{
    m_sideSwitch = new QToolButton(this);
    m_sideSwitch->setObjectName(QStringLiteral("btnSideSwitch"));
    m_sideSwitch->setCheckable(true);
    m_sideSwitch->setFixedWidth(100);
    m_sideSwitch->setFont(font());
    m_sideSwitch->setText(sideSwitchCaption(sideSwitch->isChecked()));
    m_sideSwitch->setToolTip(sideSwitch->toolTip());
    // The toggle runs the command; the command's state drives the toggle.
    connect(m_sideSwitch, &QToolButton::clicked, this, [this, sideSwitch] {
        // A click has already flipped the button. Resetting it to the action's state first means
        // it changes only through toggled, after the action does.
        m_sideSwitch->setChecked(sideSwitch->isChecked());
        sideSwitch->trigger();
    });
    connect(sideSwitch, &QAction::toggled, this, [this](bool on) {
        m_sideSwitch->setChecked(on);
        m_sideSwitch->setText(sideSwitchCaption(on));
    });
    addWidget(m_sideSwitch);
}

void WindowStatusBar::createAverageBoxes()
{
    // Designed 400 pixels wide; two boxes of grade 11 need more, and on a
    // narrow screen they go one above the other.
    auto *averages = new StackingRow(this);
    averages->setObjectName(QStringLiteral("StatusPanel5"));
    const auto averageBox = [&](const QString &name, const QString &caption) {
        auto *box = new QCheckBox(caption, averages);
        box->setObjectName(name);
        box->setFont(font());
        // The box is hidden before it is added, so the row starts empty. Showing a box later
        // triggers the row's event filter, which rearranges it.
        box->hide();
        averages->addControl(box);
        return box;
    };
    m_showAvg9 = averageBox(QStringLiteral("cbShowAvg9"), QStringLiteral("Показувати середній бал (9 кл.)"));
    m_showAvg12 = averageBox(QStringLiteral("cbShowAvg12"), QStringLiteral("Показувати середній бал (11 кл.)"));
    m_showAvg200 = averageBox(QStringLiteral("cbShowAvg200"), QStringLiteral("Показувати 200-бальну шкалу"));
    // A stretch factor of 1 gives the row the width left over at the right.
    addPermanentWidget(averages, 1);
}

void WindowStatusBar::setPanelText(int panel, const QString &text)
{
    // Any other number, 0 and 5 included, is ignored.
    if (panel >= 1 && panel <= 4)
        m_panels[std::size_t(panel)]->setText(text);
}

QString WindowStatusBar::panelText(int panel) const
{
    if (panel >= 1 && panel <= 4)
        return m_panels[std::size_t(panel)]->text();
    // Panel 0 returns the toggle's caption, and any other number returns an empty string.
    if (panel == 0)
        return m_sideSwitch->text();
    return {};
}
