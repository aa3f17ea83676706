// The second actor's finale: three views of its point 6 (each frame given up
// to a low camera while the player is below 199.0), the placement of actor
// and player, a close shot, the camera handed back where it stands, stage 100
// and the release.
#include "game/area_50/arena_globals.h"
#include "game/area_50/low_camera.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_50.h"
#include "game/vram/kernel.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;

namespace {
constexpr uint32_t kFinaleRef = 0x80258F78, kMarkerChild = 0x80258ECC;
constexpr uint32_t kFinaleCounter = 0x90;

// A view of the finale: the eye's z (and the close shot's look-at z) a float
// of module data when its address is given; the look-at point 6 when `on_point`.
struct View {
    uint32_t site, number, kind;
    float eye_lead, eye[3];
    uint32_t eye_z_at;
    float look_lead, look[3];
    uint32_t look_z_at;
    bool on_point;
};
constexpr View kStart{0x8025C290, 1216, 1, 4.0f, {80.0f, 213.0f, 0.0f}, 0x8025C5C0, am::kKeepLead, {}, 0, true};
constexpr View kHold{0x8025C2C8, 1240, 1, 4.0f, {80.0f, 219.0f, 0.0f}, 0x8025C5C4, am::kKeepLead, {}, 0, true};
constexpr View kPlace{0x8025C300, 1269, 1, 4.0f, {-112.0f, 217.0f, 0.0f}, 0x8025C5C8, am::kKeepLead, {}, 0, true};
constexpr View kClose{0x8025C338, 1285, 2, 1.0f, {-5.0f, 254.0f, 292.0f}, 0, 1.5f, {-2.0f, 228.0f, 0.0f}, 0x8025C5CC, false};

// The view's request (its answer not used); a view on point 6 of a model
// without that point is skipped.
void view(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const View& v, const char* name, uint32_t at) {
    float eye[3] = {v.eye[0], v.eye[1], v.eye_z_at != 0 ? load_f32(rdram, v.eye_z_at) : v.eye[2]};
    float look[3] = {v.look[0], v.look[1], v.look_z_at != 0 ? load_f32(rdram, v.look_z_at) : v.look[2]};
    if (v.on_point && !ac::model_point(rdram, ctx, o, 6, name, at, look)) return;
    am::camera_request(rdram, ctx, o,
                       {v.site, v.number, 0, v.kind, v.eye_lead, {eye[0], eye[1], eye[2]}, v.look_lead,
                        {look[0], look[1], look[2]}, 0.0f, 35.0f, -1, -1});
}
bool low(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    return call(rdram, ctx, vram::file18_second_actor_low_camera, o) != 0;
}
int16_t finale_counter(uint8_t* rdram, uint32_t o) { return load_s16(rdram, o + kFinaleCounter); }
void set_finale_counter(uint8_t* rdram, uint32_t o, int32_t v) { store_u16(rdram, o + kFinaleCounter, static_cast<uint16_t>(v)); }
// The counter run down by one; false on the frame it reads 0.
bool counting(uint8_t* rdram, uint32_t o) {
    const int16_t n = finale_counter(rdram, o);
    if (n == 0) return false;
    set_finale_counter(rdram, o, n - 1);
    return true;
}
void place(uint8_t* rdram, uint32_t s, float z) {
    if (s == 0) return;
    store_f32(rdram, s + am::compact::x, 0.0f);
    store_f32(rdram, s + am::compact::y, 200.0f);
    store_f32(rdram, s + am::compact::z, z);
}
}  // namespace

void low_camera(uint8_t* rdram, vuderu_context* ctx, const LowCamera* row) {
    const uint32_t o = arg0(ctx);
    const uint32_t ps = am::player_root_state(rdram, row->name, row->vram);
    if (ps == 0 || !(load_f32(rdram, ps + am::compact::y) < 199.0f)) return set_v0(ctx, 0);
    const auto f = [rdram](float v, uint32_t at) { return at != 0 ? load_f32(rdram, at) : v; };
    am::camera_request(rdram, ctx, o,
                       {row->site, row->number, 0, 1, 4.0f,
                        {f(row->eye[0], row->eye_at[0]), f(row->eye[1], row->eye_at[1]), f(row->eye[2], row->eye_at[2])},
                        am::kKeepLead,
                        {f(row->look[0], row->look_at[0]), f(row->look[1], row->look_at[1]),
                         f(row->look[2], row->look_at[2])},
                        0.0f, 35.0f, -1, -1});
    set_v0(ctx, 1);
}

void file18_finale_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (low(rdram, ctx, o)) return;
    view(rdram, ctx, o, kStart, "file18_finale_start", vram::file18_finale_start);
    store_u8(rdram, arena::beast_settled, 0);
    store_u8(rdram, gs::at(gs::minimap_switch), 0);
    if (am::blend_step(rdram, ctx, o, kFinaleRef, 10) != 0) return;
    store_u32(rdram, arena::marker_enable, 0);
    ac::set_flags(rdram, o, 0, 0x340);
    set_finale_counter(rdram, o, 51);
    store_u32(rdram, o + 0x54, 0);
    ac::install(rdram, ctx, o, vram::file18_finale_hold);
}

void file18_finale_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (low(rdram, ctx, o)) return;
    am::animate(rdram, ctx, o);
    view(rdram, ctx, o, kHold, "file18_finale_hold", vram::file18_finale_hold);
    if (counting(rdram, o)) return;
    set_finale_counter(rdram, o, 64);
    ac::install(rdram, ctx, o, vram::file18_finale_place);
}

// Actor and player placed on the frame the counter reads 63.
void file18_finale_place(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_finale_place";
    const uint32_t o = arg0(ctx);
    if (low(rdram, ctx, o)) return;
    if (finale_counter(rdram, o) == 63) {
        const uint32_t s = am::first_part_state(rdram, o, kName, vram::file18_finale_place);
        place(rdram, s, 360.0f);
        if (s != 0) store_u16(rdram, s + am::compact::heading, 0);
        place(rdram, am::player_root_state(rdram, kName, vram::file18_finale_place), 300.0f);
        store_u32(rdram, o + 0x54, 0);
        ac::set_flags(rdram, o, 0, 0x60);
    }
    view(rdram, ctx, o, kPlace, kName, vram::file18_finale_place);
    am::animate(rdram, ctx, o);
    if (counting(rdram, o)) return;
    set_finale_counter(rdram, o, -1);
    ac::install(rdram, ctx, o, vram::file18_finale_close);
}

void file18_finale_close(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    view(rdram, ctx, o, kClose, "file18_finale_close", vram::file18_finale_close);
    if (am::animate(rdram, ctx, o) == 0) return;
    am::start_blend(rdram, o);
    set_finale_counter(rdram, o, 128);
    ac::install(rdram, ctx, o, vram::file18_finale_end);
}

// The marker's child on the frame the counter reads 64 (none without a
// marker); at 0 the camera kept where it stands, stage 100, the release.
void file18_finale_end(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_finale_end";
    const uint32_t o = arg0(ctx);
    if (finale_counter(rdram, o) == 64) {
        const uint32_t marker = load_u32(rdram, arena::marker_object);
        if (present_or_skip(marker, kName, vram::file18_finale_end, "the marker object", kernel::obj::size))
            call(rdram, ctx, gv::object_create_child, marker, kMarkerChild);
    }
    if (counting(rdram, o)) return;
    const uint32_t camera = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t cs = camera != 0 ? load_u32(rdram, camera + kernel::part::state) : 0;
    if (present_or_skip(cs, kName, vram::file18_finale_end, "the camera view part's state record", 0x48)) {
        const auto f = [&](uint32_t off) { return load_f32(rdram, cs + off); };
        am::camera_request(rdram, ctx, o,
                           {0x8025C39C, 1313, 0, 1, 10.0f, {f(0x30), f(0x34), f(0x38)}, am::kKeepLead, {f(0x3C), f(0x40), f(0x44)},
                            0.0f, 35.0f, 0, 0});
    }
    store_u8(rdram, arena::beast_settled, 0);
    ac::install(rdram, ctx, o, vram::file18_second_actor_release);
    store_u32(rdram, arena::second_actor, 0);
    store_u8(rdram, arena::stage, 100);
    store_u16(rdram, gs::at(gs::handoff_step), 2);
}

}  // namespace game::area_50
