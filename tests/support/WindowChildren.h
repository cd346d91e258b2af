#pragma once

// Tests reach the window's widgets and commands by object name, as a user
// reaches them by caption: the window's members stay its own.
#include <QObject>
#include <QString>
#include <QtTest>

template <typename T>
T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child named %s", name);
    return found;
}
