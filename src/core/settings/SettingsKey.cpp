#include "core/settings/SettingsKey.h"

namespace {

std::uint16_t hexWord(const QString &keyString, int from)
{
    bool ok = false;
    const uint value = keyString.mid(from, 4).toUInt(&ok, 16);
    // A short group must not pass for a smaller number.
    if (!ok || keyString.mid(from, 4).size() != 4)
        return 0xFFFF;
    return std::uint16_t(value);
}

} // namespace

QString settingsKeyString()
{
    return QStringLiteral("7A1F3B90-4C2E8D15-A6093F7B-21D4C8E6");
}

SettingsKey deriveSettingsKey(const QString &keyString)
{
    return {hexWord(keyString, 0), hexWord(keyString, 9), hexWord(keyString, 18)};
}
