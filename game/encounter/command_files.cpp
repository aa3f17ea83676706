// A confirmed command: the command menu object hands it to a child and waits
// while the files the command needs are requested one after another; the
// running byte tells the encounter a command is under way. Also the one-time
// child, the auxiliary object's dismissal, the dimming layer's fade-in and the
// menu's closing screen.
#include "game/encounter/command_menu.h"
#include "game/encounter/combatant_states.h"
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_forms.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::encounter {

namespace {

constexpr uint32_t kFileStep = 0x8023E3B0;          // u8: the next file to request, 0xFF when all are in
constexpr uint32_t kCommandChildTemplate = 0x80181D78;
constexpr uint32_t kOnceChildTemplate = 0x8023E3D8;
constexpr uint32_t kDimLimit = 0x802405A0;          // f64
constexpr uint32_t kCategoryScreen = 0x8023748C, kSpecialScreen = 0x8023B86C;
constexpr uint8_t kAllIn = 0xFF;
constexpr uint32_t kChildChoice = 0x91, kChildDeciding = 0x98, kChildOther = 0x9C;
constexpr uint32_t kConfirmed = 0xAB;

struct FileList {
    uint32_t at, length;
};
constexpr FileList kOrdinaryFiles{0x8023E500, 3}, kSpecialFiles{0x8023E508, 4}, kTwoControllerFiles{0x8023E510, 4};

uint32_t first_part_compact(uint8_t* rdram, uint32_t object) {
    const uint32_t part = load_u32(rdram, object + kernel::obj::first_part);
    return part == 0 ? 0 : load_u32(rdram, part + kernel::part::compact);
}

}  // namespace

// a0 owner of the requests: 1 once every file of the encounter's list is in.
void encounter_request_files_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    const FileList list = two_controller_scene(load_u16(rdram, kSceneId))          ? kTwoControllerFiles
                          : call(rdram, ctx, vram::encounter_special_mode) != 0 ? kSpecialFiles
                                                                                : kOrdinaryFiles;
    for (uint32_t i = 0; i < list.length; ++i) {
        const uint8_t step = load_u8(rdram, kFileStep);
        if (i != step) continue;
        const uint32_t granted = call(rdram, ctx, game::vram::request_resource_file, owner,
                                      load_u16(rdram, list.at + 2 * i), 0);
        store_u8(rdram, kFileStep, static_cast<uint8_t>(step + granted));
    }
    if (load_u8(rdram, kFileStep) >= list.length) {
        store_u8(rdram, kFileStep, kAllIn);
        return set_v0(ctx, 1);
    }
    set_v0(ctx, 0);
}

// The command menu object C hands its command to a child: the choice code
// and both side records. A child the pool could not make gets nothing written
// and the state tries again next frame.
void command_confirm_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const uint32_t child = call(rdram, ctx, game::vram::object_create_child, c, kCommandChildTemplate);
    static cvlog::Limiter said{1};
    if (!made(child, said, GAME_REPORT_NAME(command_confirm_state))) return;
    store_u8(rdram, child + kChildChoice, load_u8(rdram, c + menu::kChoiceCode));
    store_u32(rdram, child + kChildDeciding, load_u32(rdram, c + menu::kDeciding));
    store_u32(rdram, child + kChildOther, load_u32(rdram, c + menu::kOther));
    install_state(rdram, ctx, c, vram::command_confirm_wait_state);
}

// While the child decides: a confirmed choice marks the deciding side and
// loads the command's files; without one, once the child has gone, the files
// of the menu come in and the menu's screen returns.
void command_confirm_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), deciding = load_u32(rdram, c + menu::kDeciding);
    if (load_u8(rdram, c + kConfirmed) != 0) {
        store_u32(rdram, c + menu::kList, kListA.record);
        call(rdram, ctx, callee::move_category_set_b, deciding);
        store_u8(rdram, deciding + 0x31, static_cast<uint8_t>((load_u8(rdram, deciding + 0x31) & ~7u) | 0x80));
        install_state(rdram, ctx, c, vram::command_load_state);
        return;
    }
    if (load_u32(rdram, c + kernel::obj::child) != 0) return;
    if (call(rdram, ctx, vram::encounter_request_files_step, c) != 1) return;
    call(rdram, ctx, vram::command_running_set, 1);
    store_u8(rdram, c + menu::kSlide, 0);
    install_state(rdram, ctx, c, call(rdram, ctx, vram::encounter_special_mode) != 0 ? kSpecialScreen : kCategoryScreen);
}

// Until the gate is clear and every file is in, nothing; then the running
// byte every frame, and the closing screen once the command's child has gone.
void command_load_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    if (call(rdram, ctx, game::vram::files_request_pending) == 0) return;
    if (call(rdram, ctx, vram::encounter_request_files_step, c) == 0) return;
    call(rdram, ctx, vram::command_running_set, 1);
    if (load_u32(rdram, c + kernel::obj::child) == 0) install_state(rdram, ctx, c, vram::command_menu_close_state);
}

// a0 parent: the one-time child, 1 when it was made (or tried: a child the
// pool could not make leaves 0, and the next call tries again).
void command_child_create_once(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kMenuObject) != 0) return set_v0(ctx, 0);
    store_u32(rdram, kMenuObject, call(rdram, ctx, game::vram::object_create_child, arg0(ctx), kOnceChildTemplate));
    set_v0(ctx, 1);
}

// The auxiliary object, if any, fades out: 1, else 0.
void overlay_object_dismiss(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = load_u32(rdram, kOverlayObject);
    if (o == 0) return set_v0(ctx, 0);
    install_state(rdram, ctx, o, vram::overlay_fade_out_state);
    set_v0(ctx, 1);
}

// The dimming layer's alpha rises by 20 a frame to the file's limit, then
// stays at 102. A layer without a part has nothing to fade.
void screen_dim_fade_in_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t compact = first_part_compact(rdram, arg0(ctx));
    if (compact == 0) return;
    int32_t a = load_u8(rdram, compact + 0x0B) + 20;
    if (static_cast<double>(a) > load_f64(rdram, kDimLimit)) a = 102;
    store_u8(rdram, compact + 0x0B, static_cast<uint8_t>(a));
}

uint8_t menu_side_code(uint8_t* rdram, uint32_t menu_object) {
    const uint32_t combatant = load_u32(rdram, menu_object + 0x90);
    return load_u8(rdram, load_u32(rdram, combatant + 0x5C) + slot::side_byte);
}

void menu_words_release(uint8_t* rdram, vuderu_context* ctx, uint32_t menu_object, uint32_t codes) {
    const uint8_t code = menu_side_code(rdram, menu_object);
    if (code >= 32 || ((codes >> code) & 1) == 0) return;
    call(rdram, ctx, game::vram::pads_reset_repeat);
    store_u8(rdram, kMenuActive, 0);
    store_u32(rdram, kMenuWordB8, 0);
}

// The closing screen of the command menu object: the menu's words cleared
// for side codes 0 to 2, the one-time child forgotten, the object gone.
void command_menu_close_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    menu_words_release(rdram, ctx, c, 0b111);
    store_u32(rdram, kMenuObject, 0);
    call(rdram, ctx, game::vram::object_destroy, c);
}

}  // namespace game::encounter
