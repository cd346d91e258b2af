#pragma once

#include <QString>

#include <cstdint>

// The key the settings file is scrambled with: three 16-bit words taken from
// a fixed key string of four groups of eight hexadecimal digits.
struct SettingsKey
{
    std::uint16_t Word1 = 0;
    std::uint16_t Word2 = 0;
    std::uint16_t Word3 = 0;

    friend bool operator==(const SettingsKey &, const SettingsKey &) = default;
};

// The key string every edition of the program scrambles its settings with.
QString settingsKeyString();

// Characters 1-4, 10-13 and 19-22 of the string read as hexadecimal; a group
// that is not hexadecimal (or not there) gives 65535.
SettingsKey deriveSettingsKey(const QString &keyString);
