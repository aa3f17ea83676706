// The area object's set-up: the set-up script until it ends, the class parents
// and standard objects of the scene, the objects of the area's spawn records,
// then the wait for the player before the area runs (before them the game-state
// reset, game_state_reset.cpp). Also the placing of a part at a spawn record's
// position.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/main_callees.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kGathered = 0x8008DA88;
constexpr uint32_t kBootHalf58 = 0x80089358;
constexpr uint32_t kOpponentKinds = 0x8017DD8C;
constexpr uint32_t kPlayerWaitBit = 0x10;

constexpr uint32_t kCamera = 0x80163704, kClass346 = 0x80164EA0, kParents = 0x80164EB4, kExtra = 0x80164EC8;
constexpr uint32_t kStandard[] = {0x80044434, 0x800447F0, 0x80044220};
constexpr uint32_t kBoot90 = 0x80044090, kLast = 0x80183320;

struct SetUp {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t area_object;

    uint32_t child(uint32_t tmpl, std::initializer_list<uint32_t> fields = {}) {
        const uint32_t o = call(rdram, ctx, vram::object_create_child, area_object, tmpl);
        for (uint32_t f : fields) store_u32(rdram, at(f), o);
        return o;
    }
    void camera(uint8_t kind, bool with_mode = false) {
        store_u8(rdram, at(gs::req_accepted), 1);
        store_u8(rdram, at(gs::req_kind), kind);
        if (with_mode) store_u8(rdram, at(gs::req_mode), 1);
    }
    void standard(bool boot90, bool last = true) {
        for (uint32_t t : kStandard) child(t);
        if (boot90) child(kBoot90);
        if (last) child(kLast);
    }
    void opponent(uint32_t tmpl, uint32_t field, uint32_t kind_at, uint16_t fallback, bool player) {
        const uint32_t o = child(tmpl, {field});
        const uint16_t k = load_u16(rdram, kind_at);
        store_u16(rdram, o + 0x36, k != 0 ? k : fallback);
        if (player) store_u32(rdram, at(gs::player_object), o);
    }
};

// The scene's standard objects; false for a scene that has none.
bool build_scene(SetUp& s, uint32_t scene) {
    const bool field = scene == 1 || scene == 2 || scene == 3 || scene == 6 || scene == 7 || scene == 8 ||
                       scene == 9 || scene == 16 || scene == 17 || (scene >= 100 && scene <= 127);
    const bool battle = scene == 4 || scene == 5 || scene == 10 || scene == 11 || scene == 15;
    if (!field && scene != 200 && !battle) return false;
    store_u32(s.rdram, at(gs::parent_area), s.area_object);
    if (battle) call(s.rdram, s.ctx, vram::clear_actor_slots);
    if (field || scene == 200) {
        s.child(kCamera, {gs::camera_object});
        s.child(kClass346, {gs::parent_class346});
        s.child(kParents, {gs::parent_class1, gs::parent_class27, gs::parent_class0, gs::player_object});
        s.standard(scene == 200);
        return true;
    }
    switch (scene) {
        case 4:
            if (load_u8(s.rdram, at(gs::camera_start)) == 0) s.camera(2, true);
            s.child(0x80164DCC, {gs::scene4_owner});
            s.child(kCamera, {gs::camera_object});
            s.child(kClass346, {gs::parent_class346});
            s.child(kExtra, {gs::scene4_object});
            s.child(0x802170F8);
            s.child(0x80217138);
            s.child(0x801E0B80, {gs::parent_class0, gs::player_object});
            s.child(kParents, {gs::parent_class27});
            s.child(kExtra, {gs::parent_class1});
            s.standard(true);
            return true;
        case 5:
        case 11:
            s.child(kCamera, {gs::camera_object});
            s.child(kClass346, {gs::parent_class346});
            s.camera(scene == 5 ? 3 : 8);
            s.child(0x8023C250);
            s.child(0x802170F8);
            s.child(0x801E0B80, {gs::parent_class0, gs::player_object});
            s.child(kParents, {gs::parent_class27});
            s.child(kExtra, {gs::parent_class1});
            s.standard(false);
            return true;
        case 10:
            s.child(kCamera, {gs::camera_object});
            s.child(kClass346, {gs::parent_class346});
            s.camera(8);
            s.child(0x8023C250);
            s.child(0x802170F8);
            s.opponent(0x8017BDE0, gs::parent_class0, kOpponentKinds, 41, true);
            s.opponent(0x8017BDB8, gs::parent_class1, kOpponentKinds + 2, 284, false);
            s.child(kParents, {gs::parent_class27});
            s.standard(false);
            return true;
        default:  // 15
            s.child(kCamera, {gs::camera_object});
            s.child(kClass346, {gs::parent_class346});
            s.child(0x802170F8);
            s.camera(3);
            s.child(0x8023C250);
            s.child(kExtra, {gs::parent_class1});
            s.child(kParents, {gs::parent_class27, gs::parent_class0, gs::player_object});
            s.standard(false, false);
            return true;
    }
}

// A part's state record: the full one, else the compact one.
uint32_t part_state(uint8_t* rdram, uint32_t part) {
    const uint32_t full = load_u32(rdram, part + 0x2C);
    return full != 0 ? full : load_u32(rdram, part + 0x30);
}
}  // namespace

// a0 area object: the set-up script once a frame; when it has ended, the
// scene's objects and the area's spawns, then the wait for the player.
void area_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint16_t pending = load_u16(rdram, at(gs::pending_entry));
    if (pending != 0) {
        store_u16(rdram, at(gs::entry_number), pending);
        store_u16(rdram, at(gs::pending_entry), 0);
    }
    store_u8(rdram, at(gs::area_phase), 5);
    if (call(rdram, ctx, vram::func_80125968_101E138, load_u16(rdram, at(gs::area_number)),
             load_u16(rdram, at(gs::area_flags))) == 0)
        return;
    call(rdram, ctx, vram::demo_script_load);
    SetUp s{rdram, ctx, object};
    if (!build_scene(s, load_u16(rdram, at(gs::scene_id)))) return;
    call(rdram, ctx, vram::area_spawn_lists, load_u16(rdram, at(gs::area_number)),
         load_u16(rdram, at(gs::area_flags)));
    call(rdram, ctx, vram::area_event_request, load_u16(rdram, at(gs::entry_number)));
    call(rdram, ctx, vram::object_set_state, object, vram::area_wait_player_state);
}

// a0 area object: waits for the file requests and the player's part, then
// records the player's and the camera's parts and starts the entry effect.
void area_wait_player_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, at(gs::area_phase), 6);
    const uint16_t bits = load_u16(rdram, at(gs::player_state_bits));
    store_u16(rdram, at(gs::player_state_bits), static_cast<uint16_t>(bits | kPlayerWaitBit));
    if (load_u8(rdram, at(gs::resource_waited_last)) != 0) return;
    store_u16(rdram, at(gs::player_state_bits), static_cast<uint16_t>(bits & ~kPlayerWaitBit));
    const uint32_t player = load_u32(rdram, at(gs::player_object));
    const uint32_t root = player != 0 ? load_u32(rdram, player + 0x24) : 0;  // no player object yet: no part
    store_u32(rdram, at(gs::player_root_part), root);
    if (root == 0) return;
    const uint32_t demo = call(rdram, ctx, vram::get_demo_request) & 0xFF;
    call(rdram, ctx, vram::set_demo_mode, demo);
    if (demo == 2 || demo == 4) {
        store_u16(rdram, at(gs::random_seed), 0);
        store_u16(rdram, at(gs::frame_counter), 0);
        store_u16(rdram, kBootHalf58, 0);
        store_u16(rdram, at(gs::demo_saved_level), static_cast<uint16_t>(load_u8(rdram, at(gs::level)) + 1));
        store_u8(rdram, at(gs::level), 0);
    }
    call(rdram, ctx, vram::restore_field_actors);
    const uint32_t camera = load_u32(rdram, at(gs::camera_object));
    store_u32(rdram, at(gs::camera_object_copy), camera);
    store_u32(rdram, at(gs::camera_view_part), camera != 0 ? load_u32(rdram, camera + 0x24) : 0);
    if (call(rdram, ctx, vram::area_entry_effect_start, object) != 0) {
        call(rdram, ctx, vram::object_set_state, object, vram::main_entry_wait);
        return;
    }
    store_u8(rdram, at(gs::change_pending), 0);
    store_u16(rdram, at(gs::lighting_mode), 0);
    call(rdram, ctx, vram::object_set_state, object, vram::main_run);
}

// a0 object, a1 index into the gathered-part table: the part at its spawn
// record's position (tenths of a unit) and heading.
void place_part_from_spawn_record(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = load_u32(rdram, kGathered + 4 * arg1(ctx));
    const uint32_t record = load_u32(rdram, arg0(ctx) + 0x38);
    const uint32_t state = part_state(rdram, part);
    for (uint32_t i = 0; i < 3; ++i) {
        const double v = static_cast<double>(static_cast<int16_t>(load_u16(rdram, record + 6 + 2 * i)));
        store_f32(rdram, state + 4 + 4 * i, static_cast<float>(v / 10.0));
    }
    store_u16(rdram, state + 0x12, load_u16(rdram, record + 0xC));
}

// a1 index into the gathered-part table, a2, a3, arg5 the position's bits,
// arg6 the heading.
void set_part_position_heading(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = part_state(rdram, load_u32(rdram, kGathered + 4 * arg1(ctx)));
    store_u32(rdram, state + 4, arg2(ctx));
    store_u32(rdram, state + 8, arg3(ctx));
    store_u32(rdram, state + 0xC, stack_arg(rdram, ctx, 4));
    store_u16(rdram, state + 0x12, static_cast<uint16_t>(stack_arg(rdram, ctx, 5)));
}

}  // namespace game
