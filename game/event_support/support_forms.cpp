// The actor drivers' forms: director-run resets and frames, driver-object states.
#include "game/event_support/support_forms.h"

#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

namespace game::event_support {

namespace lv = script_library::vram;

void driver_reset(uint8_t* rdram, vuderu_context* ctx, const Driver& d) {
    // The flag stays 0 through the hook and the record's initialisation, so a reader in between
    // sees the driver as not ready.
    store_u32(rdram, d.words.ready, 0);
    // Both words are read before the hook runs; driver_frame zeroes them, so they hold only what
    // was stored since.
    call(rdram, ctx, d.reset_hook, load_u32(rdram, d.words.first), load_u32(rdram, d.words.second));
    call(rdram, ctx, lv::actor_record_init, d.words.actor);
    store_u32(rdram, d.words.ready, 1);
    if (d.cleared_after_reset != 0) store_u32(rdram, d.cleared_after_reset, 0);
}

void driver_frame(uint8_t* rdram, vuderu_context* ctx, const Driver& d) {
    if (call(rdram, ctx, lv::event_scene_running) == 0) return;
    // Cleared before the command runs, so values from an earlier frame don't carry over and the
    // command's own stores survive.
    store_u32(rdram, d.words.first, 0);
    store_u32(rdram, d.words.second, 0);
    call(rdram, ctx, lv::actor_run_command, d.words.table, d.words.actor, d.words.buffer);
    if (d.shake) call(rdram, ctx, vram::camera_shake_apply);
    call(rdram, ctx, d.frame_hook);
}

void driver_object_entry(uint8_t* rdram, vuderu_context* ctx, const DriverObject& o) {
    // Taken before the first call, since calls reuse the argument registers and the object is
    // needed last.
    const uint32_t object = arg0(ctx);
    store_u32(rdram, o.words.ready, 0);
    store_u32(rdram, o.words.first, 0);
    store_u32(rdram, o.words.second, 0);
    // True for kActor3Object only; the counts are 0 before its resources_reset routine runs.
    if (o.clears_counts) {
        store_u32(rdram, resources::kCastCount, 0);
        store_u32(rdram, resources::kFileCount, 0);
    }
    call(rdram, ctx, lv::actor_record_init, o.words.actor);
    call(rdram, ctx, o.resources_reset);
    call(rdram, ctx, ::game::vram::object_set_state, object, o.wait_state);
}

void driver_object_wait(uint8_t* rdram, vuderu_context* ctx, const DriverObject& o) {
    const uint32_t object = arg0(ctx);
    // Stored before the scene test, so the driver counts as ready even while no scene runs.
    store_u32(rdram, o.words.ready, 1);
    if (call(rdram, ctx, lv::event_scene_running) != 0)
        call(rdram, ctx, ::game::vram::object_set_state, object, o.run_state);
}

}  // namespace game::event_support
