#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Saves a file whose name Qt's own conversion would change (bytes that are
// not UTF-8, see localFileName), the way QSaveFile saves any other: written
// into a temporary file beside the target and renamed over it only when
// everything was written, so a failure leaves an older file as it was.
class LocalSaveFile
{
public:
    explicit LocalSaveFile(const QString &name);
    ~LocalSaveFile();
    LocalSaveFile(const LocalSaveFile &) = delete;
    LocalSaveFile &operator=(const LocalSaveFile &) = delete;

    bool open();
    QIODevice &device() { return m_file; }
    bool commit();
    // The system's reason for the last failure, and its kind as QFile tells it.
    QString errorString() const { return m_error; }
    QFileDevice::FileError error() const { return m_kind; }

private:
    bool fail(int error, QFileDevice::FileError kind);
    bool failedWrite();

    QByteArray m_target;
    QByteArray m_temporary;
    QFile m_file;
    QString m_error;
    QFileDevice::FileError m_kind = QFileDevice::NoError;
};
