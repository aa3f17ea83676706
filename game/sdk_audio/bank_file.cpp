// A sound bank file loaded with file-relative offsets, turned in place into a
// graph of absolute addresses. Patched flags keep shared banks, instruments,
// sounds and wave tables from being patched twice; the bank offsets themselves
// are added to on every call.
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace {
constexpr uint16_t kBankRevision = 0x4231;  // "B1"

// Adds base to the word at addr; returns the new value.
uint32_t relocate(uint8_t* rdram, uint32_t addr, uint32_t base) {
    const uint32_t v = load_u32(rdram, addr) + base;
    store_u32(rdram, addr, v);
    return v;
}

void patch_wave_table(uint8_t* rdram, uint32_t wt, uint32_t file, uint32_t samples) {
    if (load_u8(rdram, wt + 0x09) != 0) return;
    store_u8(rdram, wt + 0x09, 1);
    relocate(rdram, wt + 0x00, samples);
    const uint8_t type = load_u8(rdram, wt + 0x08);
    if (type == 0) relocate(rdram, wt + 0x10, file);
    if ((type == 0 || type == 1) && load_u32(rdram, wt + 0x0C) != 0) relocate(rdram, wt + 0x0C, file);
}
}  // namespace

// a0 instrument, a1 bank file, a2 sample data file.
void bank_patch_instrument(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t inst = arg0(ctx), file = arg1(ctx), samples = arg2(ctx);
    if (load_u8(rdram, inst + 0x03) != 0) return;
    store_u8(rdram, inst + 0x03, 1);
    const int16_t count = load_s16(rdram, inst + 0x0E);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sound = relocate(rdram, inst + 0x10 + 4 * static_cast<uint32_t>(i), file);
        if (load_u8(rdram, sound + 0x0E) != 0) continue;
        store_u8(rdram, sound + 0x0E, 1);
        relocate(rdram, sound + 0x00, file);
        relocate(rdram, sound + 0x04, file);
        patch_wave_table(rdram, relocate(rdram, sound + 0x08, file), file, samples);
    }
}

// a0 bank file, a1 sample data file.
void bank_file_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t file = arg0(ctx), samples = arg1(ctx);
    if (load_u16(rdram, file) != kBankRevision) return;
    const int16_t banks = load_s16(rdram, file + 0x02);
    for (int32_t b = 0; b < banks; ++b) {
        const uint32_t bank = relocate(rdram, file + 0x04 + 4 * static_cast<uint32_t>(b), file);
        if (bank == 0) continue;
        // A file patched before has its bank offsets added to again; the sums
        // no longer point into RDRAM.
        if (bank - vuderu::kRdramVramBase > vuderu::kRdramSize - 0x10) [[unlikely]]
            game_fatal("%s: bank %d of the bank file at 0x%08X lies at 0x%08X, outside RDRAM", GAME_REPORT_NAME(bank_file_init),
                       b, file, bank);
        if (load_u8(rdram, bank + 0x02) != 0) continue;
        store_u8(rdram, bank + 0x02, 1);
        if (load_u32(rdram, bank + 0x08) != 0)
            call(rdram, ctx, vram::bank_patch_instrument, relocate(rdram, bank + 0x08, file), file, samples);
        const int16_t insts = load_s16(rdram, bank + 0x00);
        for (int32_t i = 0; i < insts; ++i) {
            const uint32_t inst = relocate(rdram, bank + 0x0C + 4 * static_cast<uint32_t>(i), file);
            if (inst != 0) call(rdram, ctx, vram::bank_patch_instrument, inst, file, samples);
        }
    }
}

}  // namespace game
