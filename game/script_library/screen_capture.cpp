// The screen capture overlay: its spawner, the done query, the state that shows the
// built overlay and the one that frees its buffer eight frames after it was hidden.
#include "game/records/kernel_records.h"
#include "game/script_library/effect_forms.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

// Refused while the boot segment's word is set; the kernel halfwords set, the overlay
// object made from a copy of its template on the stack.
void spawn_screen_capture(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kCaptureBusy) != 0) {
        set_v0(ctx, 0);
        return;
    }
    store_u16(rdram, kKernelHalfB, 1);
    store_u16(rdram, kKernelHalfA, 2);
    uint32_t o = 0;
    {
        StackFrame frame(ctx, 0x18);
        copy_floats(rdram, frame.addr(0), kCaptureTemplate, 5);
        o = call(rdram, ctx, gv::object_create_child, load_u32(rdram, kSupportObjectWord), frame.addr(0));
    }
    if (o == 0) {
        set_v0(ctx, 0);
        return;
    }
    store_u16(rdram, o + 0x90, 0);
    store_u32(rdram, kCaptureRunning, 1);
    set_v0(ctx, 1);
}

void screen_capture_done(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, kCaptureRunning) == 0 ? 1 : 0);
}

// The overlay part drawing the built list; without a part the state runs again.
void screen_capture_show_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t part = call(rdram, ctx, gv::part_create, o, 0x801DA52C);
    if (part == 0) return;
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t r = effect_record(rdram, part, file_site(vram::screen_capture_show_state), "screen_capture_show_state");
    if (r != 0) {
        setup_sprite_list(rdram, r, load_u32(rdram, kCaptureList));
        store_u32(rdram, r + rec::render, 0x100);
    }
    store_u16(rdram, kKernelHalfA, 0);
    store_u16(rdram, kKernelHalfB, 1);
    store_f32(rdram, kCaptureLevel, 127.0f);
    call(rdram, ctx, gv::object_set_state, o, vram::screen_capture_fade_state);
}

void screen_capture_release_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + 0x90);
    store_u16(rdram, o + 0x90, static_cast<uint16_t>(c + 1));
    if (c <= 6) return;
    call(rdram, ctx, gv::heap_free, load_u32(rdram, kCaptureList));
    call(rdram, ctx, gv::object_set_state, o, vram::screen_capture_end_state);
}

}  // namespace game::script_library
