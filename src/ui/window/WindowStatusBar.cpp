#include "ui/window/WindowStatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <utility>

namespace {

QString sideSwitchCaption(bool backSide)
{
    return backSide ? QStringLiteral("с. 1-4") : QStringLiteral("с. 2-3");
}

QFont boldFont(QFont font)
{
    font.setBold(true);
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

    const std::pair<int, Qt::Alignment> panels[] = {
        {100, Qt::AlignLeft}, {250, Qt::AlignHCenter}, {300, Qt::AlignLeft}, {120, Qt::AlignHCenter}};
    for (int i = 1; i <= 4; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFixedWidth(panels[i - 1].first);
        label->setAlignment(panels[i - 1].second | Qt::AlignVCenter);
        label->setFont(bold);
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
    auto *averages = new QWidget(this);
    averages->setObjectName(QStringLiteral("StatusPanel5"));
    averages->setMinimumWidth(400);
    auto *boxes = new QHBoxLayout(averages);
    boxes->setContentsMargins(0, 0, 4, 0);
    boxes->addStretch(1);
    const auto averageBox = [&](const QString &name, const QString &caption) {
        auto *box = new QCheckBox(caption, averages);
        box->setObjectName(name);
        box->setFont(font());
        box->hide();
        boxes->addWidget(box);
        return box;
    };
    m_showAvg9 = averageBox(QStringLiteral("cbShowAvg9"), QStringLiteral("Показувати середній бал (9 кл.)"));
    m_showAvg12 = averageBox(QStringLiteral("cbShowAvg12"), QStringLiteral("Показувати середній бал (11 кл.)"));
    m_showAvg200 = averageBox(QStringLiteral("cbShowAvg200"), QStringLiteral("Показувати 200-бальну шкалу"));
    addPermanentWidget(averages, 1);
}

void WindowStatusBar::setPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= 4)
        m_panels[std::size_t(panel)]->setText(text);
}

QString WindowStatusBar::panelText(int panel) const
{
    if (panel >= 1 && panel <= 4)
        return m_panels[std::size_t(panel)]->text();
    if (panel == 0)
        return m_sideSwitch->text();
    return {};
}
