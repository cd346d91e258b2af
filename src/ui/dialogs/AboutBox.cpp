/*
 * Builds the modal, fixed-size About dialog: a sunken panel with the icon, product name, version,
 * description, an ownership line with the current year, and two link labels for the web site and
 * support mail, with OK below. The link labels open nothing themselves; a left-button release
 * inside one emits the box's openRequested with that label's target, leaving the opening to
 * whoever connects. Each time it is shown, the dialog recentres itself on its screen's available
 * area.
 */
#include "ui/dialogs/AboutBox.h"

#include "core/update/ProgramVersion.h"
#include "core/update/SiteAddresses.h"

#include <QDate>
#include <QEnterEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A blue underlined address that turns bold under the mouse and opens on a click.
class LinkLabel : public QLabel
{
public:
    // The box pointer is only used to emit its signal; the label is a child of the panel, not of
    // the box.
    LinkLabel(const QString &text, const QUrl &target, TAboutBox *box, QWidget *parent)
        : QLabel(text, parent), m_target(target), m_box(box)
    {
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        // Starts from an explicit non-bold font so the enter and leave toggling has a known base.
        setBold(false);
    }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        setBold(true);
        QLabel::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        setBold(false);
        QLabel::leaveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base handler runs first; the signal fires only for the left button when the release
        // point is still inside the label, so pressing and then dragging off before releasing
        // opens nothing.
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit m_box->openRequested(m_target);
    }

private:
    // Changes only the bold flag of the label's current font, keeping its family and size.
    void setBold(bool bold)
    {
        QFont f = font();
        f.setBold(bold);
        setFont(f);
    }

    QUrl m_target;
    TAboutBox *m_box;
};

QLabel *centredLabel(const QString &text, int pixelSize, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);

    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setFixedSize(57, 57);
    icon->setScaledContents(true);
    // Renders the icon at 114x114, twice the 57x57 label, and setScaledContents shrinks it to the
    // label.
    icon->setPixmap(QIcon(QStringLiteral(":/icons/tarvil.svg")).pixmap(114, 114));

    auto *product = centredLabel(AboutTexts::ProductName, 24, true, panel);
    product->setObjectName(QStringLiteral("ProductName"));
    lblVersion = centredLabel(AboutTexts::versionLabel(), 0, true, panel);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    auto *description = centredLabel(AboutTexts::Description, 13, false, panel);
    description->setObjectName(QStringLiteral("Comments"));
    description->setWordWrap(true);

    // The year of this start, as the user's clock has it.
    lblCopyright = centredLabel(AboutTexts::ownershipLine(QDate::currentDate().year()), 0, false, panel);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setWordWrap(true);

    const QString site = SiteAddresses::webSite();
    // The URL is built straight from the shown site text, whereas the mail label gets its own URL
    // from supportMailUrl().
    lblWebSite = new LinkLabel(site, QUrl(site), this, panel);
    lblWebSite->setObjectName(QStringLiteral("lblWebSite"));
    lblWebSite->setToolTip(QStringLiteral("Сайт програми<br>") + site);

    const QString mail = SiteAddresses::supportMail();
    lblSupportMail = new LinkLabel(mail, SiteAddresses::supportMailUrl(), this, panel);
    lblSupportMail->setObjectName(QStringLiteral("lblSupportMail"));
    lblSupportMail->setToolTip(QStringLiteral("Технічна підтримка<br>mailto:") + mail);

    auto *heading = new QHBoxLayout;
    heading->addWidget(icon, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->addWidget(product);
    names->addWidget(lblVersion);
    // Stretch factor 1 gives the name column all the width left beside the icon.
    heading->addLayout(names, 1);

    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(heading);
    panelLayout->addWidget(description);
    panelLayout->addStretch(1);
    panelLayout->addWidget(lblCopyright);
    panelLayout->addWidget(lblWebSite);
    panelLayout->addWidget(lblSupportMail);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // Default button, so Enter accepts the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // The base handler runs before the move. frameGeometry includes the window frame, so the whole
    // window is centred and not just its client area.
    QDialog::showEvent(event);
    // Centred on the screen, wherever the main window is.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
