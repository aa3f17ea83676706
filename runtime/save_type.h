#pragma once
// The kinds of cartridge save a game can use, and the save type of the game
// that runs now.

#include <cstddef>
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

// Bytes of save memory a type gives: 512, 2048, 32768, 0x20000, 0x20000; 0 for
// None and for any value outside the enumeration.
size_t save_size_for_type(SaveType type);

// The running game's save type (None until a game is entered).
void set_current_save_type(SaveType type);
SaveType current_save_type();
bool save_type_has_eeprom();    // Eep4k, Eep16k, AllowAll
bool save_type_has_sram();      // Sram, AllowAll
bool save_type_has_flashram();  // Flashram, AllowAll

}  // namespace vuderu
