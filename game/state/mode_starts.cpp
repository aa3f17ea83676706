// The starts of the game's modes: the new game, the area-select screen and an
// area. Each resets the heap and the object system, loads the mode's code and
// creates the next mode object. Also the scene module loader, the scene file
// preloader and the kind asset file request it uses.
#include <initializer_list>
#include <iterator>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/state/main_callees.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/area_select_screen.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/splash_module.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kOverlayStart = 0x801BF1A0;
constexpr uint32_t kOverlayEnd = 0x8038F800;
constexpr uint32_t kCacheLength = 0x1D0660;
constexpr uint32_t kLoadPointer = 0x80089470;
constexpr uint32_t kFirstPad = 0x80089474;        // u16 +0 of the first controller record
constexpr uint32_t kBootHalves = 0x80089342;      // four u16, cleared by every start
constexpr uint32_t kTransitionDone = 0x80089354;  // u16, 2: the transition screen is done
constexpr uint32_t kTransitionFade = 0x80089356;  // u16
constexpr uint32_t kGlobalFlags = 0x8008D54C;
constexpr uint32_t kLoaderBusy = 0x8008D550;
constexpr uint32_t kAreaSelectChoice = 0x8008D5B0;
constexpr uint32_t kModeObject = 0x8008D5D4;
constexpr uint32_t kKindTable = 0x80171CEC;
constexpr uint32_t kOpponentKinds = 0x8017DD8C;   // two u16 of scene 10

constexpr uint32_t kNewGameTemplate = 0x80164E6C;
constexpr uint32_t kAreaSelectTemplate = 0x80164E44;
constexpr uint32_t kAreaTemplate = 0x80164E58;
constexpr uint32_t kCameraControllerTemplate = 0x80163704;
constexpr uint32_t kStandardTemplates[] = {0x80044434, 0x800447F0, 0x80044220};

constexpr uint32_t kGroupScreenFile = 55, kGroupScreenSize = 0xC000;
constexpr uint32_t kAreaSelectFile = 99, kAreaSelectSize = 0x4000;

void clear_boot_halves(uint8_t* rdram) {
    for (uint32_t i = 0; i < 4; ++i) store_u16(rdram, kBootHalves + 2 * i, 0);
}

// Heap over [base, kOverlayEnd), then the object pools.
void reset_memory(uint8_t* rdram, vuderu_context* ctx, uint32_t base, uint32_t objects, uint32_t parts,
                  uint32_t states, uint32_t compact) {
    call(rdram, ctx, vram::heap_init, base, kOverlayEnd - base);
    call_args(rdram, ctx, vram::objects_init, {objects, parts, 400, states, compact});
}

void load_code_buffer(uint8_t* rdram, vuderu_context* ctx, uint32_t size, uint32_t file) {
    call(rdram, ctx, vram::code_buffer_reserve, size);
    call(rdram, ctx, vram::file_load_reserved, file);
}

void set_mode_object(uint8_t* rdram, vuderu_context* ctx, uint32_t tmpl) {
    store_u32(rdram, kModeObject, call(rdram, ctx, vram::object_create, tmpl));
}

// The area-group screen's group of an area, -1 for none; `first` tells whether
// the area opens its group.
int32_t area_group(uint32_t area, bool& first) {
    struct Group {
        uint16_t lo, hi, first;
    };
    static constexpr Group kGroups[] = {{0, 5, 0},    {10, 19, 10}, {20, 21, 20}, {24, 27, 20}, {30, 37, 30},
                                        {40, 49, 40}, {50, 56, 50}, {60, 60, 60}, {63, 63, 63}, {70, 72, 76},
                                        {75, 77, 76}, {80, 82, 80}, {90, 93, 90}};
    static constexpr int32_t kGroupOf[] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 7, 8, 9};
    for (size_t i = 0; i < std::size(kGroups); ++i) {
        if (area < kGroups[i].lo || area > kGroups[i].hi) continue;
        first = area == kGroups[i].first;
        return kGroupOf[i];
    }
    return -1;
}

void preload(uint8_t* rdram, vuderu_context* ctx, std::initializer_list<uint32_t> files) {
    for (uint32_t f : files) call(rdram, ctx, vram::resource_load_poll, f);
}

// A kind halfword of scene 10: its default stored back when it is 0.
uint32_t scene10_kind(uint8_t* rdram, uint32_t address, uint16_t fallback) {
    if (load_u16(rdram, address) == 0) store_u16(rdram, address, fallback);
    return load_u16(rdram, address);
}
}  // namespace

// a0 the object it runs on: a new game from the first area.
void new_game_start(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, at(gs::code_buffer), 0);
    for (uint32_t i = 0; i < gs::kNewGameClear; i += 4) store_u32(rdram, gs::kBase + i, 0);
    uint32_t type = 17, area = 115, entry = 1, leaving = 0;
    if (load_u16(rdram, kFirstPad) == 0) {
        type = 36, area = 118, entry = 1, leaving = 1;
    } else if (load_u8(rdram, kAreaSelectChoice) != 0) {
        type = 7, area = 260, entry = 0, leaving = 0;
    } else if (call(rdram, ctx, vram::has_expansion_pak) != 0) {
        type = 33, area = 119, entry = 1, leaving = 1;
    }
    call_args(rdram, ctx, vram::func_8012FE50_1028620, {type, area, entry, leaving, 0});
    store_u32(rdram, kGlobalFlags, 0);
    store_u8(rdram, kLoaderBusy, 0);
    for (uint32_t b : {gs::transition_running, gs::entry_effect, gs::leaving_effect, gs::area_phase})
        store_u8(rdram, at(b), 0);
    store_u16(rdram, at(0x3A2), 0);
    call(rdram, ctx, vram::sound_play_twin, 1);
    store_u16(rdram, kTransitionFade, 0);
    call(rdram, ctx, vram::pads_reset_repeat);
    store_u16(rdram, at(gs::area_flags), 1);
    call(rdram, ctx, vram::clear_event_flags2);
    call(rdram, ctx, vram::clear_event_flags3);
    call(rdram, ctx, vram::clear_event_flags);
    store_u16(rdram, at(0x178), 0);
    store_u8(rdram, at(0x2AC), 0);
    store_u8(rdram, at(gs::level), 0);
    clear_boot_halves(rdram);
    store_u8(rdram, at(0x17), 0);
    store_u8(rdram, at(0x18), 1);
    store_u8(rdram, at(0x1A), 0);
    store_u8(rdram, at(0x19), 1);
    store_u8(rdram, at(0x1B), 1);
    store_u8(rdram, at(0x1C), 1);
    call(rdram, ctx, vram::resource_table_clear);
    store_u32(rdram, at(gs::code_buffer), 0);
    reset_memory(rdram, ctx, kOverlayStart, 100, 200, 200, 100);
    load_code_buffer(rdram, ctx, kGroupScreenSize, kGroupScreenFile);
    call(rdram, ctx, vram::clear_area_records);
    store_u16(rdram, at(0xEF2), 0);
    call(rdram, ctx, vram::set_access_level, 0);
    store_u16(rdram, at(0x17A), 0);
    set_mode_object(rdram, ctx, kNewGameTemplate);
}

// a0 the object it runs on: the area-select screen's code and mode object.
void area_select_start(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, at(gs::area_phase), 1);
    call(rdram, ctx, vram::resource_table_clear);
    store_u32(rdram, at(gs::code_buffer), 0);
    reset_memory(rdram, ctx, kOverlayStart, 100, 200, 200, 100);
    load_code_buffer(rdram, ctx, kAreaSelectSize, kAreaSelectFile);
    clear_boot_halves(rdram);
    set_mode_object(rdram, ctx, kAreaSelectTemplate);
}

// a0 the area-select mode object: its children, then the screen's entry routine.
void area_select_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, at(gs::area_phase), 2);
    for (uint32_t i = 0; i < 16; ++i) store_u32(rdram, at(gs::slot_objects + 4 * i), 0);
    store_u16(rdram, at(gs::entry_number), 0);
    store_u16(rdram, at(0x36), 0);
    store_u8(rdram, at(0x2AD), 1);
    store_u8(rdram, at(0x2AE), 0xFF);
    call(rdram, ctx, vram::object_create_child, object, kCameraControllerTemplate);
    for (uint32_t t : kStandardTemplates) call(rdram, ctx, vram::object_create_child, object, t);
    call(rdram, ctx, vram::pad_set_repeat, 0x0C000C0C, 10, 2, 0);
    call(rdram, ctx, vram::sound_play_twin, 1);
    call(rdram, ctx, vram::object_set_state, object, area_select_screen::vram::area_select_screen_state);
}

// a0 the object it runs on: the area's code set, heap, the group's area records,
// scene module and area object.
void start_area(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, at(gs::area_phase), 3);
    call(rdram, ctx, vram::resource_table_clear);
    store_u32(rdram, at(gs::code_buffer), 0);
    call(rdram, ctx, vram::osWritebackDCache, kOverlayStart, kCacheLength);
    call(rdram, ctx, vram::osInvalDCache, kOverlayStart, kCacheLength);
    call(rdram, ctx, vram::osInvalICache, kOverlayStart, kCacheLength);
    call(rdram, ctx, vram::func_801251BC_101D98C, load_u16(rdram, at(gs::area_number)));
    const uint32_t base = load_u32(rdram, kLoadPointer);
    if (base < kOverlayStart || base > kOverlayEnd)
        game_fatal("%s: load pointer 0x%08X lies outside the overlay area", GAME_REPORT_NAME(start_area), base);
    call(rdram, ctx, vram::heap_init, base, kOverlayEnd - base);
    store_u32(rdram, at(0x1150), 0);
    call(rdram, ctx, vram::code_buffer_release);
    load_code_buffer(rdram, ctx, kGroupScreenSize, kGroupScreenFile);
    const uint32_t area = load_u16(rdram, at(gs::area_number));
    if (area == 20) store_u16(rdram, kTransitionDone, 2);
    if (call(rdram, ctx, vram::get_transition_type) != 24) {
        bool first = false;
        const int32_t group = area_group(area, first);
        if (group >= 0) {
            call(rdram, ctx, vram::clear_area_records);
            if (first) store_u16(rdram, at(gs::area_flags), 1);
            call(rdram, ctx, splash_module::vram::area_records_load_group, static_cast<uint32_t>(group));
        }
    }
    call(rdram, ctx, vram::code_buffer_release);
    call(rdram, ctx, vram::load_scene_module);
    call_args(rdram, ctx, vram::objects_init, {150, 500, 400, 250, 300});
    set_mode_object(rdram, ctx, kAreaTemplate);
}

// a0 scene id: the scene's files, one loader step each, then its opponent kinds.
void preload_scene_files(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t scene = arg0(ctx) & 0xFFFF;
    if ((scene >= 100 && scene <= 127) || scene == 1 || scene == 2 || scene == 3 || scene == 7 || scene == 8)
        return preload(rdram, ctx, {143, 126, 118, 115});
    if (scene == 9) return preload(rdram, ctx, {24, 115});
    if (scene == 16) return preload(rdram, ctx, {143, 248, 260, 244, 126});
    if (scene == 17) return preload(rdram, ctx, {305, 270});
    if (scene == 200) return preload(rdram, ctx, {115});
    preload(rdram, ctx, {191, 118, 494, 495, 305, 195, 196, 270, 115, 224, 192, 124, 116, 204, 294, 430});
    if (scene == 10) {
        call(rdram, ctx, vram::request_kind_asset_files, scene10_kind(rdram, kOpponentKinds, 41));
        call(rdram, ctx, vram::request_kind_asset_files, scene10_kind(rdram, kOpponentKinds + 2, 284));
        return;
    }
    const bool variant = load_u8(rdram, at(gs::opponent_variant)) != 0;
    uint32_t kind = 0;
    switch (load_u8(rdram, at(gs::opponent_choice))) {
        case 0: kind = variant ? 284 : 41; break;
        case 1: kind = variant ? 283 : 44; break;
        case 2: kind = 45; break;
        case 3: kind = 80; break;
        default: return;
    }
    call(rdram, ctx, vram::request_kind_asset_files, kind);
}

// The scene's module in a code buffer of its own; v0 1 when one was loaded.
void load_scene_module(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t scene = load_u16(rdram, at(gs::scene_id));
    uint32_t file = 0, size = 0;
    if (scene >= 100 && scene <= 127) {
        file = 100, size = 0x4000;
    } else if (scene == 4 || scene == 5 || scene == 10 || scene == 11 || scene == 15 || scene == 17) {
        file = 56, size = 0x1A000;
    }
    if (file == 0) return set_v0(ctx, 0);
    load_code_buffer(rdram, ctx, size, file);
    set_v0(ctx, 1);
}

// a0 kind: one loader step for the kind's first file, and one for the extra
// file a few kinds need.
void request_kind_asset_files(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = arg0(ctx) & 0xFFF;
    const uint32_t files = load_u32(rdram, load_u32(rdram, kKindTable + 4 * kind));
    call(rdram, ctx, vram::resource_load_poll, load_u16(rdram, files));
    uint32_t extra = 0;
    if (kind >= 41 && kind <= 45) extra = 143;
    else if (kind == 283 || kind == 284) extra = 248;
    else if (kind == 321 || kind == 322) extra = 260;
    if (extra != 0) call(rdram, ctx, vram::resource_load_poll, extra);
}

}  // namespace game
