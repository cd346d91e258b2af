#pragma once

#include <cstdint>

// Which blank a layout line serves, and which blank is current.
enum TClassNum : std::uint8_t {
    cnNone = 0,
    cn9 = 1,
    cn11 = 2,
    cnAll = 3,
    cn11_Old = 4,
};
