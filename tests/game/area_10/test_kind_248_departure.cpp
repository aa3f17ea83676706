// File 14's kind-248 actor, variants 1-4: the wait until the player has walked
// away, the camera travel, the handshake with the lift-door actor (a faithful
// stand-in: 1 answered with 2, held for 5 frames, then 3; 4 answered with 5),
// the walk, the last animation and the shared final state's cameras; and the
// fall path into the same final state. Through the object pass in area 12.
#include "tests/game/area_10/kind_248_fixture.h"

namespace kind_248_departure_test {

using namespace gametest::area_modules;  // NOLINT

class Kind248Departure : public Kind248Test {
protected:
    static constexpr uint32_t kAnswerer = 0x802470B4, kAnswererState = 0x80390100;
    static constexpr uint32_t kStand = 0x00F80001, kWalk = 0x00F80004, kRest = 0x00F80005, kShow = 0x00F80002,
                              kGuard = 0x00F80003, kFall = 0x00F80006;
    Kind248Departure() {
        image_template(kAnswerer, 0x48414E44, kAnswererState);
        const std::pair<uint32_t, uint32_t> refs[] = {{k248::kStandRef, kStand}, {k248::kWalkRef, kWalk},
                                                      {k248::kRestRef, kRest},   {k248::kShowRef, kShow},
                                                      {k248::kGuardRef, kGuard}, {0x802484A0, kFall}};
        for (const auto& [at, id] : refs) image_u32(at, id);
        image_f64(0x8024AAC8, 250.0);  // variant 3: trunc(1.0 / 2.5 * 250.0) = 100 walking frames
        image_f32(0x8024AB20, -77.0f);
        image_f32(0x8024AB24, 60.0f);
        image_f32(0x8024AB28, -10.0f);
        image_f32(0x8024AB2C, 0.75f);
        image_f32(0x8024AB30, 70.0f);
        image_f32(0x8024AB34, -20.0f);
    }
    void SetUp() override {
        Kind248Test::SetUp();
        fake(kAnswererState).does([this](uint8_t* r, vuderu_context*) {
            const uint8_t h = game::load_u8(r, k248::kHandshake);
            if (h == 1) game::store_u8(r, k248::kHandshake, 2), held = 0;
            else if (h == 2 && ++held > 5) game::store_u8(r, k248::kHandshake, 3);
            else if (h == 4) game::store_u8(r, k248::kHandshake, 5);
        });
        place(kAnswerer, 5, 0, 0, 0, 0);
        // Variant 3's preset: a3 1, kind 2, its speeds, eye, look-at and floats.
        const uint32_t p = 0x80163FEC;
        mem().u8(p + 1, 1).u8(p + 2, 2).f32(p + 4, 5.0f).f32(p + 8, 1.0f).f32(p + 0xC, 2.0f).f32(p + 0x10, 3.0f)
            .f32(p + 0x14, 6.0f).f32(p + 0x18, 4.0f).f32(p + 0x1C, 5.0f).f32(p + 0x20, 6.0f).f32(p + 0x24, 0.5f)
            .f32(p + 0x28, 45.0f);
        sounds_at = &fake(vram::play_sound_at_position);
    }
    // The actor of variant v made and its first state installed.
    uint32_t made_248(uint32_t v, int16_t x, int16_t z) {
        const uint32_t o = place_248(v, x, 0, z);
        run(vram::main_frame);
        EXPECT_NE(slot(o), 0u);
        return o;
    }
    // The frames spent in each state from the first state to the guarding behaviour.
    std::vector<uint32_t> run_to_guard(uint32_t o) {
        std::vector<uint32_t> frames;
        for (int n = 0; n < 12 && state(o) != k248::kGuardStart; ++n) frames.push_back(frames_in(o, state(o), 2000));
        return frames;
    }
    gametest::CameraRequest last(uint32_t site) {
        for (auto it = requests->calls.rbegin(); it != requests->calls.rend(); ++it)
            if (it->site == site) return *it;
        ADD_FAILURE() << "no request from " << std::hex << site;
        return {};
    }
    float player_y() { return f32(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + 8); }
    uint32_t held = 0;
    Fake* sounds_at{};
};

TEST_F(Kind248Departure, Variant1WalksOffUnderTheCameraAndHandsOverWithThePlayerLookingAtIt) {
    requests->answers = {1, 1, 1, 0};  // the travel arrives on its fourth request
    const uint32_t o = made_248(1, -2000, 0);  // 200.0 from the player
    ASSERT_EQ(state(o), a10::func_80245048_1120C38);
    const std::vector<uint32_t> frames = run_to_guard(o);
    // Standing: 10 blend frames, then the delay of 128 acts on its 129th counted
    // frame. Travel: four requests. Handshake: 2 held for 5 frames after the one
    // it was answered in. Walk: 10 blend frames and 61 counted (+0xA4 = 60). Last
    // animation: 10 blend frames and 8 animated. Final: 10 blend frames and one more.
    EXPECT_EQ(frames, (std::vector<uint32_t>{139, 4, 7, 71, 18, 11}));
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{1640})) << "an odd variant's walk sound";
    EXPECT_EQ(mem().u8(k248::kHandshake), 4u) << "4 again in the final state";
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(k248::kHandshake), 5u) << "answered";
    EXPECT_EQ(mem().u16(0x801BBD84), 2u);
    EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u);
    const gametest::CameraRequest travel = last(0x8024A6E4);
    EXPECT_EQ(count(0x8024A6E4), 4u);
    EXPECT_EQ(travel.number, 1083u);
    EXPECT_EQ(travel.mode, 2u);
    EXPECT_EQ(travel.eye_speed, 8.0f);
    EXPECT_EQ(travel.eye[0], -53.0f);
    EXPECT_EQ(travel.eye[1], 20.0f);
    EXPECT_EQ(travel.eye[2], 159.0f);
    EXPECT_EQ(travel.look_speed, 4294967296.0f);
    EXPECT_EQ(travel.look[0], kPoint6[0]);
    EXPECT_EQ(count(0x8024A71C), 71u) << "the walk's view every frame";
    EXPECT_EQ(last(0x8024A71C).look_speed, 3.0f);
    EXPECT_EQ(last(0x8024A71C).eye_speed, 4294967296.0f);
    EXPECT_EQ(count(0x8024A754), 18u);
    EXPECT_EQ(count(0x8024A78C), 11u) << "the final state's view every frame";
    // The line from the player to the actor is clear: the camera on the actor,
    // looking at the player 15.0 up, a3 = 2, once.
    ASSERT_EQ(count(0x8024A8A4), 1u);
    const gametest::CameraRequest fin = last(0x8024A8A4);
    EXPECT_EQ(fin.number, 1253u);
    EXPECT_EQ(fin.kind, 2u);
    EXPECT_EQ(fin.mode, 1u);
    EXPECT_EQ(fin.eye[0], -200.0f);
    EXPECT_EQ(fin.look[1], player_y() + 15.0f);
    EXPECT_EQ(fin.look_speed, 4.0f);
    EXPECT_EQ(count(0x8024A86C), 0u);
}

TEST_F(Kind248Departure, TheWalkAwayTestIsStrictAndAHeldFieldIsTriedAgainEachFrame) {
    struct Case {
        uint32_t v;
        int16_t z;  // tenths from the player along z, away from the wall
        bool goes;
    };
    const Case cases[] = {{1, -1799, false}, {1, -1800, true}, {3, -999, false}, {3, -1000, true}};
    for (const Case& c : cases) {
        const uint32_t o = made_248(c.v, 0, c.z);
        mem().u16(o + 0xA2, 0);
        for (int i = 0; i < 40; ++i) run(vram::main_frame);
        EXPECT_EQ(state(o) != a10::func_80245048_1120C38, c.goes) << c.v << " at " << c.z;
        run(vram::object_destroy, o);
        mem().u16(gs::at(gs::field_mode), 0);
    }
    const uint32_t o = made_248(2, 0, -2500);
    mem().u16(o + 0xA2, 0).u16(gs::at(gs::field_mode), 2);  // held by another
    for (int i = 0; i < 30; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_80245048_1120C38);
    mem().u16(gs::at(gs::field_mode), 0);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_80245144_1120D34);
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1u);
}

TEST_F(Kind248Departure, Variant4WithTheLineBlockedLooksAlongThePlayersProbeAndVariant2AsksNoFinalView) {
    const uint32_t o4 = made_248(4, 0, 2000);  // behind the wall at z = 40
    const std::vector<uint32_t> frames = run_to_guard(o4);
    EXPECT_EQ(frames, (std::vector<uint32_t>{10 + 97, 1, 7, 10 + 41, 18, 11}));
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{1643})) << "an even variant's walk sound";
    EXPECT_EQ(count(0x8024A8A4), 0u);
    ASSERT_EQ(count(0x8024A86C), 1u);
    const gametest::CameraRequest blocked = last(0x8024A86C);
    EXPECT_EQ(blocked.number, 1245u);
    EXPECT_EQ(blocked.kind, 2u);
    EXPECT_EQ(blocked.look[0], 0.0f) << "the probe's start: the player 15.0 up";
    EXPECT_EQ(blocked.look[1], player_y() + 15.0f);
    EXPECT_EQ(blocked.look[2], 0.0f);
    EXPECT_EQ(blocked.eye_speed, 4294967296.0f);
    EXPECT_NE(std::vector<float>(blocked.eye, blocked.eye + 3), std::vector<float>(blocked.look, blocked.look + 3));

    const size_t finals = count(0x8024A78C);
    const uint32_t o2 = made_248(2, -2000, 0);
    run_to_guard(o2);
    EXPECT_EQ(count(0x8024A78C), finals) << "variant 2 issues no per-frame view in the final state";
    EXPECT_EQ(count(0x8024A8A4), 1u);
}

TEST_F(Kind248Departure, Variant3EndsWithItsPresetAndItsWalkFromTheModulesFactor) {
    const uint32_t o = made_248(3, -1500, 0);
    EXPECT_EQ(mem().u16(o + 0xA4), 100u);
    const std::vector<uint32_t> frames = run_to_guard(o);
    EXPECT_EQ(frames[3], 10u + 101u);
    ASSERT_EQ(count(0x8024A7C4), 1u);
    const gametest::CameraRequest p = last(0x8024A7C4);
    EXPECT_EQ(p.number, 1196u);
    EXPECT_EQ(p.kind, 1u);
    EXPECT_EQ(p.mode, 2u);
    EXPECT_EQ(p.eye_speed, 5.0f);
    EXPECT_EQ(p.eye[2], 3.0f);
    EXPECT_EQ(p.look_speed, 6.0f);
    EXPECT_EQ(p.look[0], 4.0f);
    EXPECT_EQ(p.fov_step, 0.5f);
    EXPECT_EQ(p.fov, 45.0f);
    EXPECT_EQ(count(0x8024A8A4) + count(0x8024A86C), 0u);
}

// Variants 5 and 7 end the final state with their own presets' requests:
// 0x8024A7FC and 1213, 0x8024A834 and 1230, a3 and kind from the preset.
TEST_F(Kind248Departure, Variants5And7EndWithTheirPresets) {
    struct Case {
        uint32_t variant, record, site, number;
    };
    for (const Case c : {Case{5, 0x80164404, 0x8024A7FC, 1213}, Case{7, 0x80164698, 0x8024A834, 1230}}) {
        mem().u8(c.record + 1, 3).u8(c.record + 2, 1).f32(c.record + 4, 2.0f).f32(c.record + 0x18, 7.0f)
            .f32(c.record + 0x28, 40.0f);
        const uint32_t o = made_248(c.variant, -1500, 0);
        run(vram::object_set_state, o, a10::func_802455D8_11211C8);
        for (int i = 0; i < 12 && state(o) != k248::kGuardStart; ++i) run(vram::main_frame);
        ASSERT_EQ(state(o), k248::kGuardStart) << c.variant;
        ASSERT_EQ(count(c.site), 1u) << c.variant;
        const gametest::CameraRequest p = last(c.site);
        EXPECT_EQ(p.number, c.number) << c.variant;
        EXPECT_EQ(p.owner, o) << c.variant;
        EXPECT_EQ(p.kind, 3u) << c.variant;
        EXPECT_EQ(p.mode, 1u) << c.variant;
        EXPECT_EQ(p.eye_speed, 2.0f) << c.variant;
        EXPECT_EQ(p.look[0], 7.0f) << c.variant;
        EXPECT_EQ(p.fov, 40.0f) << c.variant;
    }
}

// The fall path, entered as the guarding behaviour enters it in area 13.
TEST_F(Kind248Departure, TheFallPathPlacesTheActorAtTheFixedSpotAndShowsItFromTwoViews) {
    const uint32_t o = made_248(2, -2000, 0);
    run(vram::object_set_state, o, a10::func_80245AFC_11216EC);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80245B2C_112171C);
    EXPECT_EQ(frames_in(o, a10::func_80245B2C_112171C), 33u);
    EXPECT_TRUE(flag(77));
    const uint32_t s = mem().u32(part(o, 0) + 0x2C);
    EXPECT_EQ(f32(s + 4), 204.0f);
    EXPECT_EQ(f32(s + 8), 50.0f);
    EXPECT_EQ(f32(s + 0xC), -77.0f);
    EXPECT_EQ(mem().u16(s + 0x12), 3491u);
    EXPECT_EQ(mem().u8(o + 0x3E), 10u);
    ASSERT_EQ(state(o), a10::func_80245BF8_11217E8);
    for (int i = 0; i < 20; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_80245BF8_11217E8) << "bit 0x4 of +0x30 not set";
    EXPECT_EQ(count(0x8024A8DC), 10u) << "the view only once the fall's blend is over";
    EXPECT_EQ(last(0x8024A8DC).eye[1], 60.0f);
    EXPECT_EQ(last(0x8024A8DC).eye[0], 144.0f);
    EXPECT_EQ(sounds_at->count(), 0u);
    mem().u32(o + 0x30, 0x4);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80245D74_1121964);
    ASSERT_EQ(sounds_at->count(), 1u);
    EXPECT_EQ(sounds_at->calls()[0].a[3], 317u);
    EXPECT_EQ(sounds_at->calls()[0].f12, 204.0f);
    EXPECT_EQ(std::bit_cast<float>(sounds_at->calls()[0].stack[0]), 0.75f);
    EXPECT_EQ(frames_in(o, a10::func_80245D74_1121964), 8u);
    EXPECT_EQ(last(0x8024A914).eye[2], -20.0f);
    EXPECT_EQ(mem().u8(o + 0x3E), 25u);
    EXPECT_EQ(mem().u16(0x801BBD84), 2u);
    EXPECT_EQ(state(o), a10::func_802455D8_11211C8);
    EXPECT_EQ(frames_in(o, a10::func_802455D8_11211C8), 11u);
    EXPECT_EQ(state(o), k248::kGuardStart);
}

}  // namespace kind_248_departure_test
