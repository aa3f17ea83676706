// The main segment's start-up chain and reset: object state routines that prepare
// sound, resources and the Controller Paks once the main segment is loaded, watch
// Start on the first controller, and hand over to the object that follows the
// boot; the reset that rebuilds memory and the object system; the area-group
// screen's mode start; the wait for an idle message.
#include "game/collision/startup_records.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

using namespace startup;

void boot_state_sound_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::sound_system_init);
    call(rdram, ctx, vram::object_set_state, o, vram::boot_state_resources);
}

void boot_state_resources(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::resource_table_clear);
    call(rdram, ctx, vram::pending_loads_add, kBootResourceList);
    call(rdram, ctx, vram::object_set_state, o, vram::boot_state_pak_probe);
}

void boot_state_pak_probe(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u8(rdram, kStartHoldCount, 0);
    call(rdram, ctx, vram::pak_mount_all);
    call(rdram, ctx, vram::object_set_state, o, vram::boot_state_start_hold);
}

// While Start is held the counter byte counts the frames (wrapping at 256); from
// the 11th on, each frame creates the object of the Start template.
void boot_state_start_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if ((load_u16(rdram, kPad0Held) & 0x1000) == 0) {
        call(rdram, ctx, vram::object_set_state, o, vram::boot_wait_then_replace);
        return;
    }
    store_u8(rdram, kStartHoldCount, static_cast<uint8_t>(load_u8(rdram, kStartHoldCount) + 1));
    if (load_u8(rdram, kStartHoldCount) >= 11) call(rdram, ctx, vram::object_create, kStartHeldTemplate);
}

// Waits until the boot segment's object is gone, then gives way to the object
// that follows the boot.
void boot_wait_then_replace(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, vram::object_find, kBootObjectType) == 0)
        call(rdram, ctx, vram::object_replace, o, kFollowingTemplate);
}

// A stand-alone mode start: a small object world for code file 55's screen.
void area_group_screen_start(uint8_t* rdram, vuderu_context* ctx) {
    ctx->r4 = sext(1);  // a2 passes through
    call(rdram, ctx, vram::sound_play_twin);
    call(rdram, ctx, vram::heap_init, kMainHeap, kMainHeapSize);
    call(rdram, ctx, vram::resource_table_clear);
    call_args(rdram, ctx, vram::objects_init, {10, 20, 20, 20, 20});
    call(rdram, ctx, vram::code_buffer_reserve, 0xC000);
    call(rdram, ctx, vram::file_load_reserved, 55);
    call(rdram, ctx, vram::object_create, 0x8038DC84);
    call(rdram, ctx, vram::object_create, 0x8038DC70);
    call(rdram, ctx, vram::set_frame_pacing, static_cast<uint32_t>(-1));
}

// Rebuilds the heap, the resource table and the object system (its own object
// included) and creates the first object anew.
void main_objects_reset(uint8_t* rdram, vuderu_context* ctx) {
    ctx->r4 = sext(1);  // a2 passes through
    call(rdram, ctx, vram::sound_play_twin);
    call(rdram, ctx, vram::heap_init, kMainHeap, kMainHeapSize);
    call(rdram, ctx, vram::resource_table_clear);
    call_args(rdram, ctx, vram::objects_init, {100, 300, 400, 200, 300});
    call(rdram, ctx, vram::object_create, kResetTemplate);
}

// Once no message is shown: the pak screen redraws and re-reads, and its step
// routine runs again.
void menu_wait_message_idle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, vram::message_is_idle) == 0) return;
    store_u8(rdram, kRedraw, 1);
    store_u8(rdram, kReread, 1);
    call(rdram, ctx, vram::object_set_state, o, vram::pak_screen_step);
}

}  // namespace game
