#pragma once
// Area 50 with code file 18 in the slot, the arena's objects made from
// templates in the module's data: the beast (a kind-248 actor of
// kind_248_models.h), the gate, lift, floor and marker; the beast's animation
// references and sound words planted, `player_launch`, the positioned sounds,
// the twin sounds, the layered animation services, the collision entries,
// kind entry lookups and kind 976's part animations recorded; the drop and
// volley templates and the thrown objects' constants. Where a test needs no
// more of the second actor
// than its position, a stand-in object with one part is published in the
// module's word.
#include <bit>

#include "game/area_50/arena_globals.h"
#include "game/area_50/area_50.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"
#include "game/area_50/beast.h"
#include "game/sdk_audio/audio_records.h"
#include "tests/game/area_modules/kind_248_models.h"

namespace gametest::area_modules {

namespace a50 = game::area_50::vram;
namespace arena = game::area_50::arena;
namespace beast = game::area_50::beast;

class ArenaTest : public Kind248Models<AreaTest> {
protected:
    static constexpr uint32_t kImage = 0x1BDF0;
    static constexpr uint32_t kTemplates = 0x80250000;  // the arena's templates, 0x14 bytes each
    enum Template : uint32_t { kBeast, kGate, kLift, kFloor, kMarker, kSecond, kTriggerC, kSecondActor };
    static constexpr uint32_t tmpl(Template t) { return kTemplates + 0x14 * t; }
    static constexpr uint32_t kSecondState = 0x80370F80;  // the stand-in second actor's state: none
    static constexpr uint32_t kDropTemplate = 0x80258EA4, kVolleyTemplate = 0x80258EB8;
    static constexpr uint32_t kFall = 0x80371800;  // the volley template's mover: fall, then velocity

    ArenaTest() : Kind248Models<AreaTest>(game::area_50::kFile, 50, kImage, kImage + 0x400) {
        const uint32_t states[] = {a50::file18_beast_setup, a50::file18_gate_setup, a50::file18_lift_setup,
                                   a50::file18_floor_setup, a50::file18_marker_setup, a50::routine_empty_80241D7C,
                                   a50::file18_trigger_c_setup, a50::file18_second_actor_setup};
        for (uint32_t i = 0; i < 8; ++i) image_template(tmpl(static_cast<Template>(i)), 0x41524E00 + i, states[i]);
        image_u32(tmpl(kMarker) + 16, vram::object_apply_velocity);
        for (uint32_t n = 0; n < 10; ++n) image_u32(beast::anim(n), 0xA0000000 + n);
        for (uint32_t i = 0; i < 8; ++i) image_f32(beast::kContactVolume + 4 * i, 0.25f * static_cast<float>(i + 1));
        image_f32(0x8025BF78, -60.0f);  // the gate's closed x
        image_f32(0x8025BF7C, -150.0f); // its open x
        image_f32(0x8025BF80, 310.0f);  // the lift's x
        image_f32(0x8025C5DC, 1.5f);    // the marker's size
        thrown_data();
    }
    // The drop and volley templates (the volley's mover lets it fall) and the
    // thrown objects' and standing effect's constants.
    void thrown_data() {
        image_template(kDropTemplate, 0x44524F50, a50::file18_drop_setup);
        image_u32(kDropTemplate + 16, vram::object_apply_velocity);
        image_template(kVolleyTemplate, 0x564F4C59, a50::file18_volley_setup);
        image_u32(kVolleyTemplate + 16, kFall);
        image_f32(0x8025C5E0, 1.5f);   // the drop's marker scale
        image_f32(0x8025C5E4, 0.8f);   // its body
        image_f32(0x8025C63C, 0.9f);   // the volley's body
        image_f32(0x8025C640, 6.0f);   // its flight speed
        // The drop's and the volley's impact: the cap's scale, then eight-byte
        // steps from the ring's limit.
        for (const auto& [cap, limit] : {std::pair{0x8025C5E8u, 0x8025C5F0u}, std::pair{0x8025C644u, 0x8025C648u}}) {
            image_f32(cap, 1.25f);
            image_f64(limit, 2.0);
            image_f64(limit + 0x08, 0.25);   // ring step
            image_f64(limit + 0x10, 0.125);  // body step
            image_f64(limit + 0x18, 0.2);    // second ring step
            image_f64(limit + 0x20, 0.15);   // spinning part step
            image_f64(limit + 0x28, 0.05);   // particle speed factor
            image_f32(limit + 0x30, 0.3f);   // particle scale
            image_f64(limit + 0x38, 4.0);    // column limit
            image_f64(limit + 0x40, 0.5);    // column step
            image_f32(limit + 0x48, 1.75f);  // column width
        }
        image_f32(0x8025C694, 1.0f);
        image_f64(0x8025C698, 0.1);
        image_f64(0x8025C6A0, 0.1);
        image_f64(0x8025C6A8, 0.05);
        image_f32(0x8025C6B0, 0.5f);
        image_f64(0x8025C6B8, 1.0);
        image_f64(0x8025C6C0, 1.5);
        image_f64(0x8025C6C8, 160.0);
        image_f64(0x8025C6D0, 0.25);
        image_f32(0x8025C6D8, 1.5f);
    }
    void SetUp() override {
        Kind248Models<AreaTest>::SetUp();
        resources = &fake(vram::request_kind_resources).returns({1});
        files = &fake(vram::load_object_kind).returns({1});
        launches = &fake(game::scene_module::vram::player_launch);
        sounds_at = &fake(vram::play_sound_at_position);
        twins = &fake(vram::sound_play_twin);
        animations = &fake(vram::set_part_animation);
        layered = &fake(vram::model_animate_opt);
        layer_blends = &fake(vram::model_blend_step_ex).returns({0});
        shapes = &fake(vram::object_set_collision_shape);
        entries = &fake(vram::kind_entry_address);
        // Kind 976's animations (the thrown objects' parts) are not planted.
        model_animations = &fake(vram::set_model_animation_ex);
        mem().u8(gs::at(gs::level), 0);
        mem().u8(player + 0x3E, 0);  // no gravity: the arena's floor is at 200, the fixture's at 0
        fake(kFall).does([](uint8_t* r, vuderu_context* c) {
            game::call(r, c, vram::object_fall_step, static_cast<uint32_t>(c->r4));
            game::call(r, c, vram::object_apply_velocity, static_cast<uint32_t>(c->r4));
        });
    }

    // The beast made by its set-up and model (`parts` parts, the model's count
    // the same), put into `st` with no blend armed, at (x, 0, z) facing
    // `heading`.
    uint32_t beast_in(uint32_t st, float x, float z, int16_t heading = 0, uint32_t parts = 24) {
        const uint32_t o = place(tmpl(kBeast), 4, static_cast<int16_t>(x * 10.0f), 0, static_cast<int16_t>(z * 10.0f), 248);
        run(vram::main_frame);
        EXPECT_NE(slot(o), 0u);
        add_parts(o, parts);
        mem().u16(first_state(o) + 0x12, static_cast<uint16_t>(heading));
        mem().u16(slot(o) + 0x78, 0);
        if (st != 0) run(vram::object_set_state, o, st);
        return o;
    }
    // More parts, to `parts` in all, and the model's count.
    void add_parts(uint32_t o, uint32_t parts) {
        const uint32_t t = part_template(63, 0x424F4459, 1, 0x8000, 0);
        uint32_t have = 0;
        for (uint32_t p = mem().u32(o + 0x24); p != 0; p = mem().u32(p + 0x10)) ++have;
        for (; have < parts; ++have) run(vram::part_create, o, t);
        mem().u16(slot(o) + 0x0C, static_cast<uint16_t>(parts));
    }
    uint32_t first_state(uint32_t o) { return mem().u32(part(o, 0) + 0x2C); }
    uint16_t heading(uint32_t o) { return mem().u16(first_state(o) + 0x12); }
    // The stand-in second actor at (x, 0, z), published.
    uint32_t second_at(float x, float z) {
        const uint32_t o = place(tmpl(kSecond), 5, 0, 0, 0, 248);
        const uint32_t t = part_template(61, 0x53454344, 1, 0x8000, 0);
        const uint32_t s = mem().u32(run(vram::part_create, o, t) + 0x2C);
        mem().f32(s + 4, x).f32(s + 8, 0.0f).f32(s + 12, z);
        mem().u32(arena::second_actor, o);
        return o;
    }
    // The player put at (x, y, z) with no falling speed, off the fixture's wall
    // when x is beyond -100..100 (the arena is larger than the field area).
    void hold_player(float x, float y, float z) {
        place_player(x, y, z, 0);
        mem().f32(player + 0x44, 0.0f);
    }
    // The case's objects gone before the next case (one world per test).
    void destroy(uint32_t o) {
        if (under(area, o)) run(vram::object_destroy, o);
    }
    // The second actor made by its set-up (24 parts), at (x, 0, z) facing
    // `heading`, in `st` with no blend armed; its ten animation references
    // planted as 0xA0000000 + n.
    uint32_t second_actor_in(uint32_t st, float x, float z, int16_t heading) {
        for (uint32_t n = 0; n < 10; ++n) mem().u32(0x80258F00 + 12 * n, 0xA0000000 + n);
        const uint32_t o = place(tmpl(kSecondActor), 5, 0, 2000, 3500, 248);
        run(vram::main_frame);
        add_parts(o, 24);
        mem().f32(first_state(o) + 4, x).f32(first_state(o) + 8, 0.0f).f32(first_state(o) + 12, z);
        mem().u16(first_state(o) + 0x12, static_cast<uint16_t>(heading));
        run(vram::object_set_state, o, st);
        mem().u16(slot(o) + 0x78, 0);
        return o;
    }
    // One frame of the object's state alone, its parts gathered.
    void state_frame(uint32_t o) {
        run(vram::object_gather_parts, o);
        run(state(o), o, am::kGatheredParts);
    }
    int16_t timer(uint32_t o) { return static_cast<int16_t>(mem().u16(o + beast::kTimer)); }
    std::vector<uint32_t> sound_ids() const {
        std::vector<uint32_t> out;
        for (const auto& c : sounds_at->calls()) out.push_back(c.a[3]);
        return out;
    }
    long count_of(uint32_t id) const {
        const std::vector<uint32_t> v = sound_ids();
        return std::count(v.begin(), v.end(), id);
    }
    void set_flag(uint32_t n, bool on = true) { run(on ? vram::event_flag_set : vram::event_flag_clear, n); }

    Fake *resources{}, *files{}, *launches{}, *sounds_at{}, *twins{}, *animations{}, *layered{}, *layer_blends{};
    Fake *shapes{}, *entries{}, *model_animations{};
};

}  // namespace gametest::area_modules
