// The storm: in area 90 at once, elsewhere once flag 500 is set, the stormy
// environment bytes and far distance, then flashes of the first environment
// byte (four steps of 75 up, four down to 0) after random pauses.
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_90.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_90 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
constexpr uint32_t kPhase = 0x90;               // frames left of the wait or flash phase
constexpr uint32_t kFlash = 0x801BCB10;         // the first environment byte
constexpr uint32_t kFarDistance = 0x801BBE90;

struct EnvironmentByte {
    uint32_t at;
    uint8_t value;
};
// In the order the set-up writes them.
constexpr EnvironmentByte kStormBytes[] = {
    {0x801BCB12, 10},  {0x801BCB13, 255}, {0x801BCB14, 200}, {0x801BCB15, 180}, {0x801BCB10, 0},   {0x801BCB11, 0},
    {0x801BCB16, 31},  {0x801BCB17, 60},  {0x801BCB18, 72},  {0x801BCB19, 150}, {0x801BCB1A, 90},  {0x801BCB1B, 50},
    {0x801BCB1C, 225}, {0x801BCB1D, 131}, {0x801BCB1E, 125}, {0x801BCB25, 196}};

void pause(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    store_u16(rdram, o + kPhase, static_cast<uint16_t>(call(rdram, ctx, gv::random_number, 50)));
    call(rdram, ctx, gv::object_set_state, o, vram::file22_storm_wait);
}
void flash_add(uint8_t* rdram, int delta) {
    store_u8(rdram, kFlash, static_cast<uint8_t>(load_u8(rdram, kFlash) + delta));
}
}  // namespace

void file22_storm_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u16(rdram, gs::at(gs::area_number)) != 90 && call(rdram, ctx, gv::event_flag_test, 500) == 0) return;
    for (const EnvironmentByte& b : kStormBytes) store_u8(rdram, b.at, b.value);
    store_f32(rdram, kFarDistance, 1800.0f);
    pause(rdram, ctx, o);
}

void file22_storm_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!am::countdown_done(rdram, o + kPhase)) return;
    store_u16(rdram, o + kPhase, 3);
    call(rdram, ctx, gv::object_set_state, o, vram::file22_storm_flash_up);
}

void file22_storm_flash_up(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    flash_add(rdram, 75);
    if (!am::countdown_done(rdram, o + kPhase)) return;
    store_u16(rdram, o + kPhase, 3);
    call(rdram, ctx, gv::object_set_state, o, vram::file22_storm_flash_down);
}

void file22_storm_flash_down(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    flash_add(rdram, -75);
    if (!am::countdown_done(rdram, o + kPhase)) return;
    store_u8(rdram, kFlash, 0);
    pause(rdram, ctx, o);
}

}  // namespace game::area_90
