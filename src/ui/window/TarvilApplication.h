#pragma once

#include <QApplication>

class UserDialogs;

// The application object. A failure escaping an event handler is shown by the
// default error handler instead of ending the program.
class TarvilApplication : public QApplication
{
    Q_OBJECT

public:
    TarvilApplication(int &argc, char **argv);

    void setDialogs(UserDialogs *dialogs) { m_dialogs = dialogs; }
    bool notify(QObject *receiver, QEvent *event) override;

    // Loads Qt's own Ukrainian texts (standard buttons, file dialogs).
    void installUkrainianTranslation();

private:
    UserDialogs *m_dialogs = nullptr;
    bool m_reporting = false;
};
