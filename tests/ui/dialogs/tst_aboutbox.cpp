/*
 * Checks the about dialog twice: first unshown, reading its title, fixed size, label texts, fonts
 * and default button, then shown on a real screen, where it must sit centred, every label must
 * fit, hovering must bolden the web-site label, clicks on the two link labels must emit
 * openRequested, and OK must accept it. Link texts, tooltips and URLs are compared against
 * SiteAddresses, so the test follows whatever addresses that class returns.
 */
#include "core/update/SiteAddresses.h"
#include "ui/dialogs/AboutBox.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

class tst_AboutBox : public QObject
{
    Q_OBJECT

private slots:
    void contents()
    {
        TAboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        QCOMPARE(box.size(), QSize(TAboutBox::ClientWidth, TAboutBox::ClientHeight));
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("ProductName"))->text(), QStringLiteral("Тарвіль 2023"));
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("ProductName"))->font().pixelSize(), 24);
        QCOMPARE(box.lblVersion->text(), QStringLiteral("Версія 11.1.1.0"));
        QVERIFY(box.lblVersion->font().bold());
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("Comments"))->text(),
                 QStringLiteral("Швидке заповнення українських додатків до свідоцтв за 9-й та 11-й класи"));
        // The range ends at the year read when the test runs, so the expected text moves on each
        // year; contains is used because the label holds more than the range.
        const QString year = QString::number(QDate::currentDate().year());
        QVERIFY2(box.lblCopyright->text().contains(QStringLiteral("2012–") + year), qPrintable(box.lblCopyright->text()));
        QCOMPARE(box.lblWebSite->text(), SiteAddresses::webSite());
        QCOMPARE(box.lblWebSite->toolTip(), QStringLiteral("Сайт програми<br>") + SiteAddresses::webSite());
        QCOMPARE(box.lblSupportMail->text(), SiteAddresses::supportMail());
        QCOMPARE(box.lblSupportMail->toolTip(),
                 QStringLiteral("Технічна підтримка<br>mailto:") + SiteAddresses::supportMail());
        auto *ok = box.findChild<QPushButton *>(QStringLiteral("OKButton"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
    }

    // On a real screen: centred, the links work, OK closes, and a picture to look at.
    void shown()
    {
        TAboutBox box;
        // The spy records every openRequested emission with its URL argument; it is read only
        // after the two link clicks below.
        QSignalSpy opened(&box, &TAboutBox::openRequested);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.geometry().size(), QSize(TAboutBox::ClientWidth, TAboutBox::ClientHeight));
        const QPoint screenCentre = box.screen()->availableGeometry().center();
        // Measured on the frame geometry, decorations included, against the screen's available
        // area, with 2 pixels of slack either way.
        QVERIFY(qAbs(box.frameGeometry().center().x() - screenCentre.x()) <= 2);
        QVERIFY(qAbs(box.frameGeometry().center().y() - screenCentre.y()) <= 2);
        // Nothing is cut off: every label fits the panel.
        for (QLabel *label : box.findChildren<QLabel *>(Qt::FindChildrenRecursively))
            if (!label->text().isEmpty())
            QVERIFY2(label->sizeHint().height() <= label->height() + 1 || label->wordWrap(), qPrintable(label->objectName()));

        const QFont normal = box.lblWebSite->font();
        QVERIFY(!normal.bold());
        // Enter and leave events are sent straight to the label, so the hover font change is
        // tested without moving the real pointer.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), box.lblWebSite->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(box.lblWebSite, &enter);
        QVERIFY(box.lblWebSite->font().bold());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box.lblWebSite, &leave);
        QVERIFY(!box.lblWebSite->font().bold());

        // Saved into the build folder for a person to look at; nothing compares the picture.
        box.grab().save(QStringLiteral(TARVIL_BINARY_DIR "/about_box.png"));

        QTest::mouseClick(box.lblWebSite, Qt::LeftButton);
        QTest::mouseClick(box.lblSupportMail, Qt::LeftButton);
        // One emission per click, in click order: index 0 is the web site, index 1 the mail
        // address.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0).at(0).toUrl(), QUrl(SiteAddresses::webSite()));
        QCOMPARE(opened.at(1).at(0).toUrl(), SiteAddresses::supportMailUrl());

        QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(tst_AboutBox)
#include "tst_aboutbox.moc"
