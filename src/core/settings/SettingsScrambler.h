#pragma once

#include "core/settings/SettingsKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The settings file on disk: a small header (a signature, the plain text's
// length and a keyed checksum) followed by the plain text scrambled with a
// key stream drawn from the SettingsKey. Anything that does not unscramble to
// a text with the right length and checksum - an empty, truncated, damaged or
// foreign file, or one scrambled with another key - reads as nothing at all.
QByteArray scrambleSettings(const QByteArray &plain, const SettingsKey &key);
std::optional<QByteArray> unscrambleSettings(const QByteArray &scrambled, const SettingsKey &key);

// The plain text never touches the disk: it is scrambled in memory and the
// destination is replaced atomically, so a failure leaves the previous file
// whole. False with a message for the user in *error on failure.
bool FileEncrypt(const QByteArray &plain, const QString &destination, const SettingsKey &key,
                 QString *error = nullptr);
// The plain text of the file; nothing when it is missing or unusable.
std::optional<QByteArray> FileDecrypt(const QString &source, const SettingsKey &key);
