// The field minimap: a second view (slot object 32) drawing the map model, the
// player's arrow and three markers published through the display slots; the
// window follows the player, hides in encounters, freezes, field control modes
// and places without a code, and is switched with pad bit 0x4000 unless locked.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/panel_records.h"
#include "game/shared/shared_callees.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
// These words are shared between runs and between routines: minimap_update writes the map
// position, heading and yaw each time it draws, and the display slot routines fill and clear the
// marker records that it reads. There are three marker records of 16 bytes, each a key followed by
// three addresses.
constexpr uint32_t kMapX = 0x801BEB40, kMapY = 0x801BEB44, kMapZ = 0x801BEB48, kHeading = 0x801BEB4C,
                   kYaw = 0x801BEB4E, kMarkers = 0x801BEB50, kMarkerInit = 0x8017E494;
// The place offsets are three signed halfwords per place, ten places to a 60-byte row. The view
// distances are two signed halfwords per row number.
constexpr uint32_t kPartTemplate = 0x8017E484, kPlaceOffsets = 0x8017E170, kViewDistances = 0x8017E404;
constexpr uint32_t kScaleHigh = 0x8018E6B0, kScaleLow = 0x8018E6A0;
constexpr uint32_t kMapScaleHigh = 0x8018E694, kMapScaleLow = 0x8018E690, kArrowScale = 0x8018E698;
constexpr uint32_t kMinimapList = 0xC017B3E0;
// The slot is opened by the id 32, but its view is found at index 5 of the slot object list.
constexpr uint32_t kViewSlot = 5, kViewSlotId = 32;

bool option_on(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, vram::high_resolution_option_set) == 1; }

// The view's record (word +0x2C of the slot-5 view), or 0.
uint32_t view_record(uint8_t* rdram, const char* routine, uint32_t at) {
    const uint32_t view = load_u32(rdram, gs::at(gs::slot_objects) + 4 * kViewSlot);
    if (!present_or_skip(view, routine, at, "the minimap view", 0x34)) return 0;
    const uint32_t rec = load_u32(rdram, view + 0x2C);
    return present_or_skip(rec, routine, at, "the minimap view's record", 0x58) ? rec : 0;
}
void store_vec(uint8_t* rdram, uint32_t at, float x, float y, float z) {
    store_f32(rdram, at, x);
    store_f32(rdram, at + 4, y);
    store_f32(rdram, at + 8, z);
}
// The callee leaves its float in f0, so the integer result of the call is dropped and f0 is read
// straight after it.
float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return call(rdram, ctx, vram::angle_sin, a), ctx->f0.fl; }
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return call(rdram, ctx, vram::angle_cos, a), ctx->f0.fl; }
uint32_t record_of(uint8_t* rdram, uint32_t part) { return load_u32(rdram, part + panel::kPartCompact); }
}  // namespace

// Until the player object exists and its byte +0x63 is set, this returns before creating a part or
// installing the next state, so a later run starts from the beginning. Creation order fixes the
// part indices used everywhere below: 0 the map, 1 the player's arrow, 2 to 4 the markers.
void minimap_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    const uint32_t actor = load_u32(rdram, gs::at(gs::player_object));
    if (actor == 0 || load_u8(rdram, actor + 0x63) == 0) return;
    call(rdram, ctx, vram::part_create, self, kPartTemplate);
    call(rdram, ctx, vram::part_create, self, kPartTemplate);
    for (uint32_t k = 0; k < 3; ++k) {
        // Every marker slot starts from the same 16-byte record, so a slot registered before this
        // point is overwritten.
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, kMarkers + 16 * k + i, load_u32(rdram, kMarkerInit + i));
        call(rdram, ctx, vram::part_create, self, kPartTemplate);
    }
    const uint32_t n = call(rdram, ctx, vram::object_gather_parts, self);
    const float map_scale = load_f32(rdram, option_on(rdram, ctx) ? kMapScaleHigh : kMapScaleLow);
    const float arrow = load_f32(rdram, kArrowScale);
    for (uint32_t i = 0; i < 5; ++i) {
        // An index not below the gathered count is treated as a missing part rather than read from
        // the table.
        const uint32_t part = i < n ? load_u32(rdram, table + 4 * i) : 0;
        if (!present_or_skip(part, "minimap_create", vram::minimap_create, "a minimap part", 0x34)) continue;
        if (i == 0) call(rdram, ctx, vram::set_part_animation_own_kind, self, 0, 0);
        else call(rdram, ctx, vram::set_part_animation, self, i, i == 1 ? 1010 : 1011, 0);
        const uint32_t s = record_of(rdram, part);
        const uint8_t colour[3][4] = {{0, 255, 0, 64}, {255, 0, 0, 192}, {255, 255, 255, 192}};
        // Parts 0 and 1 have their own colour row and the three markers share row 2.
        for (uint32_t c = 0; c < 4; ++c) store_u8(rdram, s + 0x48 + c, colour[i < 2 ? i : 2][c]);
        // The map is scaled only in x and z. The arrow and markers are scaled evenly and start at
        // the origin with their three angles cleared.
        if (i == 0) {
            store_vec(rdram, s + 0x18, map_scale, 1.0f, map_scale);
        } else {
            store_vec(rdram, s + 0x18, arrow, arrow, arrow);
            store_vec(rdram, s + 0x04, 0.0f, 0.0f, 0.0f);
            for (uint32_t a = 0; a < 6; a += 2) store_u16(rdram, s + 0x10 + a, 0);
        }
        // Parts stay hidden until minimap_update has found a reason to show them.
        store_u8(rdram, part + panel::kPartVisible, 0);
        store_u32(rdram, s + 0x30, kMinimapList);
        store_u32(rdram, s + 0x24, load_u32(rdram, s + 0x24) | 0x100);
    }
    call(rdram, ctx, vram::object_set_state, self, vram::minimap_view_setup);
}

void minimap_view_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    store_vec(rdram, kMapX, 0.0f, 0.0f, 0.0f);
    store_u16(rdram, kHeading, 0);
    store_u16(rdram, kYaw, 0);
    call(rdram, ctx, vram::open_slot_object, kViewSlotId);
    // The four halfwords are two corners, here 80 by 80. In high resolution without the option
    // each is doubled (197 to 394, 277 to 554), giving 160 by 160; with the option the window is
    // 120 by 120.
    uint16_t port[4] = {197, 143, 277, 223};
    if (call(rdram, ctx, vram::is_high_resolution) != 0) {
        if (option_on(rdram, ctx)) port[0] = 482, port[1] = 272, port[2] = 602, port[3] = 392;
        else port[0] = 394, port[1] = 286, port[2] = 554, port[3] = 446;
    }
    // A full turn is 8192, so -2048 is a quarter turn back and the up vector comes out as about
    // (-1, 0, 0). The view looks almost straight along y, so up has to lie in the x-z plane.
    const float up_x = sin_of(rdram, ctx, static_cast<uint32_t>(-2048));
    const float up_z = cos_of(rdram, ctx, static_cast<uint32_t>(-2048));
    if (const uint32_t v = view_record(rdram, "minimap_view_setup", vram::minimap_view_setup); v != 0) {
        for (uint32_t i = 0; i < 4; ++i) store_u16(rdram, v + 2 * i, port[i]);
        store_f32(rdram, v + 0x28, 10.0f);
        store_f32(rdram, v + 0x2C, 20.0f);
        store_vec(rdram, v + 0x34, -1.0f, -100.0f, 0.0f);
        store_vec(rdram, v + 0x40, 0.0f, 0.0f, 0.0f);
        store_vec(rdram, v + 0x4C, up_x, 0.0f, up_z);
    }
    call(rdram, ctx, vram::object_set_state, self, vram::minimap_wait);
}

void minimap_wait(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::minimap_update);
}

// Everything is hidden first and shown again only once all the checks have passed, so any early
// return leaves the minimap off for that run.
void minimap_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg1(ctx);
    const uint32_t shown = gs::at(gs::minimap_shown);
    store_u8(rdram, shown, 0);
    uint32_t parts[5];
    for (uint32_t i = 0; i < 5; ++i) {
        parts[i] = load_u32(rdram, table + 4 * i);
        if (!present_or_skip(parts[i], "minimap_update", vram::minimap_update, "a minimap part", 0x34)) return;
        store_u8(rdram, parts[i] + panel::kPartVisible, 0);
    }
    if (call(rdram, ctx, vram::get_encounter_flag) != 0) return;
    if (call(rdram, ctx, vram::freeze_active) != 0) return;
    if (load_u16(rdram, gs::at(gs::player_state_bits)) & 0x40) return;
    if (load_u16(rdram, gs::at(gs::field_mode)) != 0) return;
    const uint32_t blocker = load_u32(rdram, gs::at(gs::scene4_object));
    if (blocker != 0 && load_u32(rdram, blocker + 8) != 0) return;
    const uint32_t sw = gs::at(gs::minimap_switch);
    // The switch is reached only after the checks above, so the pad bit does nothing during an
    // encounter or a freeze. It is still flipped in a place without a code, because that is tested
    // afterwards.
    if ((load_u16(rdram, gs::at(gs::player_pad) + 4) & 0x4000) && load_u8(rdram, gs::at(gs::minimap_lock)) == 0)
        store_u8(rdram, sw, static_cast<uint8_t>((load_u8(rdram, sw) + 1) & 1));
    const uint32_t code = call(rdram, ctx, shared_callee::save_point_place_code);
    // Both numbers count from 1 and 0 means no map. A code of 0x0406 gives m 4 and s 6, whose
    // offsets lie 60 * 3 + 6 * 5 = 210 bytes into the table.
    const uint32_t m = (code >> 8) & 0xFFFF, s = code & 0xFF;
    if (m == 0 || s == 0 || load_u8(rdram, sw) != 1) return;
    store_u8(rdram, shown, 1);
    store_u8(rdram, parts[0] + panel::kPartVisible, 1);
    store_u8(rdram, parts[1] + panel::kPartVisible, 1);

    const uint32_t place = kPlaceOffsets + 60 * (m - 1) + 6 * (s - 1);
    const float ox = load_s16(rdram, place), oy = load_s16(rdram, place + 2), oz = load_s16(rdram, place + 4);
    const bool on = option_on(rdram, ctx);
    // Radius and offset angle push the map, arrow and markers away from the point the view looks
    // at, all by the same amount. The angle is added to the yaw, as the up vector also turns with
    // the yaw, so the arrow keeps its place in the window while the camera turns.
    const float radius = on ? 120.0f : 100.0f;
    const uint32_t offset = on ? 2560 : 2944;
    const double d = load_f64(rdram, on ? kScaleHigh : kScaleLow);
    const uint32_t root = load_u32(rdram, load_u32(rdram, gs::at(gs::player_root_part)) + 0x2C);
    const uint32_t actor = load_u32(rdram, gs::at(gs::player_object));
    store_f32(rdram, kMapX, static_cast<float>(static_cast<double>(load_f32(rdram, root + 0x04) + ox) * d));
    // Height is offset but not scaled, and while the actor's float +0x44 is not zero the last
    // height is kept.
    if (load_f32(rdram, actor + 0x44) == 0.0f) store_f32(rdram, kMapY, load_f32(rdram, root + 0x08) + oy);
    store_f32(rdram, kMapZ, static_cast<float>(static_cast<double>(load_f32(rdram, root + 0x0C) + oz) * d));
    store_u16(rdram, kHeading, load_u16(rdram, root + 0x12));
    if (load_u8(rdram, gs::at(gs::fixed_yaw)) == 1) {
        store_u16(rdram, kYaw, 6144);
    } else {
        StackFrame frame(ctx, 8);
        // The yaw is written directly to its shared word; the other angle goes to the stack frame
        // and is not used.
        call(rdram, ctx, vram::get_camera_angles, kYaw, frame.addr());
    }
    const uint16_t yaw = load_u16(rdram, kYaw);
    const float c = cos_of(rdram, ctx, yaw + offset), n = sin_of(rdram, ctx, yaw + offset);
    const float mx = load_f32(rdram, kMapX), my = load_f32(rdram, kMapY), mz = load_f32(rdram, kMapZ);
    store_vec(rdram, record_of(rdram, parts[0]) + 0x04, c * radius, 0.0f, n * radius);
    store_vec(rdram, record_of(rdram, parts[1]) + 0x04, mx + c * radius, my, mz + n * radius);
    store_u16(rdram, record_of(rdram, parts[1]) + 0x12, load_u16(rdram, kHeading));
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t rec = kMarkers + 16 * k;
        if (load_u32(rdram, rec) == 0) continue;
        store_u8(rdram, parts[k + 2] + panel::kPartVisible, 1);
        // The slot holds addresses, not coordinates, so a marker follows its owner. Those
        // addresses must stay readable until the slot is unregistered.
        const float x = load_f32(rdram, load_u32(rdram, rec + 4)), y = load_f32(rdram, load_u32(rdram, rec + 8));
        const float z = load_f32(rdram, load_u32(rdram, rec + 12));
        store_vec(rdram, record_of(rdram, parts[k + 2]) + 0x04,
                  static_cast<float>(static_cast<double>(x + ox) * d) + c * radius, y + oy,
                  static_cast<float>(static_cast<double>(z + oz) * d) + n * radius);
    }
    const uint32_t v = view_record(rdram, "minimap_update", vram::minimap_update);
    if (v == 0) return;
    const uint32_t distances = kViewDistances + 4 * (m - 1);
    float near = load_s16(rdram, distances), far = load_s16(rdram, distances + 2);
    // Two places of row 4 replace the distances read from the table.
    if (m == 4 && s == 6) near = 50.0f, far = 150.0f;
    if (m == 4 && s == 8) near = 30.0f, far = 170.0f;
    store_f32(rdram, v + 0x28, near);
    store_f32(rdram, v + 0x2C, far);
    store_vec(rdram, v + 0x34, mx - 1.0f, my - 100.0f, mz);
    store_vec(rdram, v + 0x40, mx, my, mz);
    // This keeps up at a fixed angle to the shift above. For the fixed yaw 6144, -2048 - 6144 =
    // -8192 masks to 0, so up is (0, 0, 1). The y word at +0x50 keeps the 0 stored by
    // minimap_view_setup.
    const uint32_t up = static_cast<uint32_t>(-2048 - static_cast<int32_t>(yaw)) & 0x1FFF;
    store_f32(rdram, v + 0x4C, sin_of(rdram, ctx, up));
    store_f32(rdram, v + 0x54, cos_of(rdram, ctx, up));
}

// a0 key, a2, a3, arg5 the words: the first free slot; v0 0 when all are taken.
void display_slot_register(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t rec = kMarkers + 16 * k;
        // A zero key marks a free slot, so callers need a nonzero key. Keys are not compared, so
        // registering one twice takes two slots.
        if (load_u32(rdram, rec) != 0) continue;
        store_u32(rdram, rec, arg0(ctx));
        store_u32(rdram, rec + 4, arg2(ctx));
        store_u32(rdram, rec + 8, arg3(ctx));
        store_u32(rdram, rec + 12, stack_arg(rdram, ctx, 4));
        return set_v0(ctx, 1);
    }
    set_v0(ctx, 0);
}

// Clears the first slot holding the key, which frees it and stops its marker being drawn on the
// next update. A key registered twice needs two calls; v0 is 0 when no slot matches.
void display_slot_unregister(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t rec = kMarkers + 16 * k;
        if (load_u32(rdram, rec) != arg0(ctx)) continue;
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, rec + i, 0);
        return set_v0(ctx, 1);
    }
    set_v0(ctx, 0);
}

}  // namespace game
