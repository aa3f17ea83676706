/*
 * Holds the running game's save type as one 32-bit value in the runtime system, which the three
 * kind checks read back; the size lookup works from its argument alone.
 */
#include "runtime/save_type.h"

#include <atomic>

#include "runtime/runtime_system.h"

namespace vuderu {

size_t save_size_for_type(SaveType type) {
    switch (type) {
        case SaveType::Eep4k: return 512;
        case SaveType::Eep16k: return 2048;
        case SaveType::Sram: return 32768;
        case SaveType::Flashram: return 0x20000;
        case SaveType::AllowAll: return 0x20000;
        default: return 0;
    }
}

void set_current_save_type(SaveType type) { runtime_system().save_type.store(static_cast<int32_t>(type)); }
SaveType current_save_type() { return static_cast<SaveType>(runtime_system().save_type.load()); }

// The type is loaded once into a local, so both or all three comparisons judge the same value even
// if another thread stores a new one.
bool save_type_has_eeprom() {
    const SaveType t = current_save_type();
    return t == SaveType::Eep4k || t == SaveType::Eep16k || t == SaveType::AllowAll;
}
bool save_type_has_sram() {
    const SaveType t = current_save_type();
    return t == SaveType::Sram || t == SaveType::AllowAll;
}
bool save_type_has_flashram() {
    const SaveType t = current_save_type();
    return t == SaveType::Flashram || t == SaveType::AllowAll;
}

}  // namespace vuderu
