#pragma once
// The kinds of cartridge save a game can use.

#include <cstdint>

namespace vuderu {

enum class SaveType : int32_t {
    None = 0,
    Eep4k = 1,
    Eep16k = 2,
    Sram = 3,
    Flashram = 4,
    AllowAll = 5,
};

}  // namespace vuderu
