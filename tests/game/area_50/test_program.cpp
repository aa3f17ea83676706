// The arena encounter in area 50 through the program's frame: the beast, the
// second actor, the room objects, the marker and trigger C made from the
// module's templates; the beast comes in on flags 318 and 320, the second
// actor on flags 319 and 320 after its intro volley (four volley objects
// thrown along the room's line, landing and ending); its watch sends it to
// drop at the marker, which follows the player standing by the beast; the
// drops land under the beast, which rages on their requests until its limit
// and dies (the main segment's defeat sequence a recorder); four charges
// (started by the test, their probe's query answering the floor ahead) ram
// the floor, each ram advancing the stage that collapses it, the fourth
// starting the finale, which ends in stage 100, and trigger C's script runs.
#include "game/area_50/second_actor.h"
#include "game/vram/collision.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_program_test {

using namespace gametest::area_modules;  // NOLINT

class ArenaProgram : public ArenaTest {
protected:
    static constexpr uint32_t kEnd = 0x12340015;  // a script's end command
    ArenaProgram() {
        pool_parts = 200;
        pool_compact = 150;
        image_f32(0x8025C598, 2500.0f);  // the watch's marker radius (squared), beast alive
        image_f32(0x8025C5D0, 2500.0f);  // the drop's
        image_u32(0x80257618, kEnd);  // trigger C's script
        image_template(0x80258ECC, 0x4D4B4348, a50::routine_empty_80241D7C);
    }
    void SetUp() override {
        ArenaTest::SetUp();
        grouped = &fake(vram::sound_play_grouped);
        const auto real_spawn = get_function(static_cast<int32_t>(vram::spawn_object_in_class));
        fake(vram::spawn_object_in_class).does([this, real_spawn](uint8_t* r, vuderu_context* c) {
            real_spawn(r, c);
            const uint32_t o = static_cast<uint32_t>(c->r2);
            if (o != 0) thrown.push_back({o, game::load_u32(r, o + 0x1C)});
        });
        // The main segment's defeat sequence reads model data the stand-in
        // model lacks: it reports its last step on its fifth frame.
        defeat = &fake(vram::func_80129554_1021D24).returns({0, 0, 0, 0, 1});
        mem().u8(player + 0x63, 1);
        fake(vram::camera_quake_request);
        const auto real = get_function(static_cast<int32_t>(vram::segment_hit_test_filter3));
        fake(vram::segment_hit_test_filter3).does([this, real](uint8_t* r, vuderu_context* c) {
            if (!probing) return real(r, c);
            game::store_f32(r, gs::at(gs::query_correction), c->f12.fl);
            game::store_f32(r, gs::at(gs::query_correction) + 8, std::bit_cast<float>(static_cast<uint32_t>(c->r6)) + 100.0f);
            game::store_u32(r, gs::at(gs::query_object), game::load_u32(r, arena::floor_object));
            c->r2 = 1;
        });
    }
    // A frame with the player standing in front of the beast's place.
    void frame() {
        hold_player(150.0f, 200.0f, 230.0f);
        run(vram::main_frame);
    }
    // A frame with the player standing 20 in front of the beast.
    void frame_by_beast(uint32_t beast_o) {
        const uint32_t s = first_state(beast_o);
        hold_player(f32(s + 4), 200.0f, f32(s + 12) + 20.0f);
        run(vram::main_frame);
    }
    // The twin sounds but the thrown objects' (1399-1402, 1480-1487, 1738-1741).
    std::vector<uint32_t> encounter_sounds() const {
        std::vector<uint32_t> out;
        for (uint32_t id : ids(twins))
            if (!(id >= 1399 && id <= 1402) && !(id >= 1480 && id <= 1487) && !(id >= 1738 && id <= 1741)) out.push_back(id);
        return out;
    }
    uint32_t slots_taken() {
        uint32_t n = 0;
        for (uint32_t k = 0; k < 8; ++k) n += mem().u8(arena::drop_slot(k)) != 0 ? 1 : 0;
        return n;
    }
    // The objects the second actor threw and the state each began in.
    struct Thrown {
        uint32_t o, first_state;
    };
    size_t thrown_with(uint32_t first_state) const {
        return static_cast<size_t>(std::count_if(thrown.begin(), thrown.end(),
                                                 [first_state](const Thrown& t) { return t.first_state == first_state; }));
    }
    std::vector<Thrown> thrown;
    Fake *grouped{}, *defeat{};
    bool probing = false;
};

TEST_F(ArenaProgram, TheBeastRagesToItsLimitAndDiesTheFloorFallsAndTheFinaleStartsTriggerC) {
    animation_frames = 12;
    const uint32_t beast_o = place(tmpl(kBeast), 4, 0, 2000, 1000, 248);
    const uint32_t floor_o = place(tmpl(kFloor), 8, 0, 0, 0, 971);
    const uint32_t trigger = place(tmpl(kTriggerC), 10, 0, 0, 0, 70);
    frame();
    ASSERT_EQ(state(beast_o), a50::file18_beast_wait_flag_318);
    add_parts(beast_o, 24);
    // The second actor, standing back at the room's edge.
    const uint32_t second = place(tmpl(kSecondActor), 5, 0, 2000, 3500, 248);
    frame();
    add_parts(second, 8);
    const uint32_t marker = place(tmpl(kMarker), 9, 0, 0, 0, 976);
    set_flag(318);
    set_flag(319);
    for (int i = 0; i < 800 && (state(second) != a50::file18_second_actor_wait_flag_320 ||
                                state(beast_o) != a50::file18_beast_wait_flag_320);
         ++i)
        frame();
    ASSERT_EQ(state(beast_o), a50::file18_beast_wait_flag_320);
    EXPECT_EQ(mem().u32(arena::second_actor), second);
    ASSERT_EQ(state(second), a50::file18_second_actor_wait_flag_320) << "after its intro volley";
    EXPECT_EQ(thrown_with(a50::file18_volley_setup), 4u) << "the intro volley's four";
    // The intro's sound set: launches 1480.. at the turn, impacts 1484.. at landing.
    std::vector<uint32_t> intro = ids(twins);
    std::sort(intro.begin(), intro.end());
    EXPECT_EQ(intro, (std::vector<uint32_t>{1480, 1481, 1482, 1483, 1484, 1485, 1486, 1487}));
    EXPECT_NE(mem().u8(arena::drop_slot(3)), 0u) << "the last still in flight";
    for (int i = 0; i < 400 && slots_taken() != 0; ++i) frame();
    EXPECT_EQ(slots_taken(), 0u) << "every volley object landed, faded and freed its slot";
    set_flag(320);
    for (int i = 0; i < 60 && state(beast_o) != a50::file18_beast_watch; ++i) frame();
    ASSERT_EQ(state(beast_o), a50::file18_beast_watch);
    EXPECT_EQ(state(second), game::area_50::second_actor::kWatch);
    EXPECT_EQ(mem().u8(arena::beast_settled), 1u);
    const uint32_t second_part = part(second, 0);
    const auto tracked = [this](uint32_t key) {
        for (uint32_t i = 0; i < 3; ++i)
            if (mem().u32(0x801BEB50 + 16 * i) == key) return true;
        return false;
    };
    EXPECT_TRUE(tracked(second_part)) << "the arming tracks its first part";
    // The player stands by the beast; the marker follows, the watch sends the
    // second actor to drop at it, and the drops landing there make the beast
    // rage: four accepted, the fourth the last.
    uint32_t rages = 0, frames = 0;
    bool raging = false;
    while (state(beast_o) != vram::release_kind_actor && frames < 8000) {
        frame_by_beast(beast_o);
        ++frames;
        const bool now = state(beast_o) == a50::file18_beast_rage;
        if (now && !raging) ++rages;
        raging = now;
    }
    EXPECT_EQ(rages, 4u);
    EXPECT_GE(thrown_with(a50::file18_drop_setup), 4u) << "the drops that made the rages";
    EXPECT_EQ(defeat->count(), 5u);
    EXPECT_EQ(state(beast_o), vram::release_kind_actor);
    EXPECT_EQ(mem().u8(arena::beast_defeated_flag), 1u);
    EXPECT_EQ(mem().u8(arena::beast_rage_count), 4u);
    EXPECT_EQ(encounter_sounds(), (std::vector<uint32_t>{1403, 1403, 1403, 1403, 633}));
    // Four charges into the floor (each started as the stalk starts one; the
    // probe's query answers the floor 100 ahead); the hit word's bit 0x08, set
    // outside the module, lands each ram: the stage advances, the floor
    // changes its model, and the fourth ram starts the finale.
    probing = true;
    hold_player(0.0f, 200.0f, 300.0f);
    for (uint8_t ram = 1; ram <= 4; ++ram) {
        mem().u32(second + 0x30, 0).u32(second + 0x9C, 0);
        run(vram::object_set_state, second, a50::file18_second_actor_charge_start);
        for (int i = 0; i < 40 && state(second) != a50::file18_second_actor_ram; ++i) run(vram::main_frame);
        ASSERT_EQ(state(second), a50::file18_second_actor_ram) << int(ram);
        for (int i = 0; i < 12; ++i) run(vram::main_frame);
        EXPECT_EQ(mem().u8(arena::stage), ram - 1) << "no hit yet";
        mem().u32(second + 0x30, 0x08);
        run(vram::main_frame);
        EXPECT_EQ(mem().u8(arena::stage), ram);
        mem().u32(second + 0x30, 0);
        if (ram == 4) break;
        EXPECT_EQ(state(second), a50::file18_second_actor_recoil);
        for (int i = 0; i < 200 && state(second) != game::area_50::second_actor::kWatch; ++i) run(vram::main_frame);
        ASSERT_EQ(state(second), game::area_50::second_actor::kWatch) << "recoil, roar, turn back";
        EXPECT_EQ(mem().u8(arena::beast_settled), 1u);
    }
    probing = false;
    EXPECT_EQ(state(second), a50::file18_finale_start);
    EXPECT_EQ(encounter_sounds(), (std::vector<uint32_t>{1403, 1403, 1403, 1403, 633, 565, 565, 565, 565}));
    for (int i = 0; i < 200 && under(area, floor_o); ++i) frame();
    EXPECT_FALSE(under(area, floor_o)) << "the fourth stage's fall out of the room";
    EXPECT_EQ(state(trigger), a50::file18_trigger_c_setup);
    for (int i = 0; i < 600 && mem().u8(arena::stage) != 100; ++i) frame();
    ASSERT_EQ(mem().u8(arena::stage), 100u);
    EXPECT_EQ(mem().u32(arena::second_actor), 0u);
    EXPECT_EQ(children(marker).size(), 1u) << "the finale's child under the marker";
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(ids(grouped), std::vector<uint32_t>{74}) << "trigger C's script ran to its end";
    EXPECT_FALSE(tracked(second_part)) << "its release gave the tracked part up";
    EXPECT_NE(state(second), a50::file18_finale_end);
}

}  // namespace arena_program_test
