// File 14's kind-248 actor: the set-up's variant table, creation retried, the
// release routine, and variant 0's rising entrance from flag 71 to the
// guarding behaviour, through the object pass in area 12.
#include "tests/game/area_10/kind_248_fixture.h"

namespace kind_248_entrance_test {

using namespace gametest::area_modules;  // NOLINT

class Kind248Entrance : public Kind248Test {
protected:
    static constexpr uint32_t kStand = 0x00F80001, kShow = 0x00F80002, kGuard = 0x00F80003;
    Kind248Entrance() {
        image_u32(k248::kStandRef, kStand);
        image_u32(k248::kShowRef, kShow);
        image_u32(k248::kGuardRef, kGuard);
        image_f64(k248::kRise, 0x1.0000004p-24);  // just over half a unit in the last place at 1.0
        image_f64(0x8024AAC8, 62.49999999);  // variant 3's factor: no single holds it
    }
    uint16_t u16(uint32_t a) { return mem().u16(a); }
};

TEST_F(Kind248Entrance, NothingIsWrittenWhileTheKindsFilesAreNotResident) {
    resources->returns({0, 0, 1});
    mem().u8(k248::kLevel, 1);
    const uint32_t o = place_248(1, 0, 0, 0);
    const uint32_t flags = mem().u32(o + 0x2C);
    for (int i = 0; i < 2; ++i) {
        run(vram::main_frame);
        EXPECT_EQ(mem().u32(k248::kLevelWord), 0u) << i;
        EXPECT_EQ(mem().u32(k248::kActorObject), 0u) << i;
        EXPECT_EQ(mem().u32(o + 0x2C), flags) << i;
        EXPECT_EQ(u16(o + 0xA4), 0u) << i;
        EXPECT_EQ(tries(), 0u) << i;
    }
    ASSERT_EQ(resources->count(), 2u);
    EXPECT_EQ(resources->calls()[0].a[0], o);
    EXPECT_EQ(resources->calls()[0].a[1], a10::func_802468BC_11224AC) << "the release routine";
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(k248::kLevelWord), 40u);
    EXPECT_EQ(mem().u32(k248::kActorObject), o);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x80, 0x80u);
    EXPECT_EQ(state(o), k248::kDepartureFirst);
}

// Each variant from the set-up: the first state handed to the actor creation
// and the words it writes (0xFFFF: left as it was).
TEST_F(Kind248Entrance, TheVariantTableGivesEachVariantsFirstStateAndWords) {
    struct Case {
        uint32_t v, first;
        float speed;
        int16_t eye[3];
        uint16_t delay, walk;
    };
    constexpr uint16_t kKept = 0xFFFF;
    const Case cases[] = {
        {0, 0x802433EC, 0.0f, {-1, -1, -1}, kKept, kKept},
        {1, 0x80245048, 1.5f, {-53, 20, 159}, 128, 60},
        {2, 0x80245048, 1.5f, {200, 10, -80}, 64, 60},
        {3, 0x80245048, 1.0f, {314, -76, -78}, 32, 24},
        {4, 0x80245048, 1.0f, {-154, -136, -45}, 96, 40},
        {5, 0x80245F30, 2.0f, {-374, -94, -344}, kKept, 8},
        {6, 0x802463CC, 0.0f, {-1, -1, -1}, kKept, kKept},
        {7, 0x80245E80, 1.0f, {44, 63, -610}, 48, 32},
        {8, 0x80246828, 1.0f, {328, 205, 144}, 256, 32},
        {9, 0, 0.0f, {-1, -1, -1}, kKept, kKept},
    };
    const uint8_t levels[] = {0, 1, 2, 7};
    const uint32_t words[] = {20, 40, 80, 80};
    for (const Case& c : cases) {
        const uint32_t o = place_248(c.v, 0, 0, 0);
        for (uint32_t a = 0x9C; a < 0xA6; a += 2) mem().u16(o + a, kKept);
        mem().f32(k248::kSpeed, -1.0f).f32(k248::kWalkSpeed, -1.0f);
        mem().u8(k248::kLevel, levels[c.v % 4]);
        const size_t before = tries();
        run(a10::func_80242A90_111E680, o, am::kGatheredParts);
        EXPECT_EQ(mem().u32(k248::kLevelWord), words[c.v % 4]) << c.v;
        EXPECT_EQ(mem().u32(k248::kActorObject), o) << c.v;
        if (c.first == 0) {
            EXPECT_EQ(tries(), before) << "no actor for a variant of 9 or more";
            EXPECT_EQ(state(o), a10::func_80242A90_111E680) << "the set-up stays";
        } else {
            ASSERT_EQ(tries(), before + 1) << c.v;
            const auto& call = creations->calls().back();
            EXPECT_EQ(call.a[1], 248u);
            EXPECT_EQ(call.a[2], 2u);
            EXPECT_EQ(call.a[3], 4u);
            EXPECT_EQ(call.stack[0], c.first) << c.v;
            EXPECT_EQ(u16(slot(o) + 0x78), 1u) << "the blend armed: " << c.v;
        }
        const bool walks = c.speed != 0.0f;
        EXPECT_EQ(f32(k248::kSpeed), walks ? c.speed : -1.0f) << c.v;
        EXPECT_EQ(f32(k248::kWalkSpeed), walks ? 1.5f * c.speed : -1.0f) << c.v;
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(static_cast<int16_t>(u16(o + 0x9C + 2 * i)), c.eye[i]) << c.v;
        EXPECT_EQ(u16(o + 0xA2), c.delay) << c.v;
        EXPECT_EQ(u16(o + 0xA4), c.walk) << "trunc(s / 2.5 * F) in double: " << c.v;
        run(vram::object_destroy, o);
    }
}

TEST_F(Kind248Entrance, Variant0WithFlag71SetGoesEmptyWithoutAnActor) {
    run(vram::event_flag_set, 71);
    const uint32_t o = place_248(0, 0, 0, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_802433E0_111EFD0);
    EXPECT_EQ(tries(), 0u);
    EXPECT_EQ(mem().u32(k248::kLevelWord), 20u);
    EXPECT_EQ(mem().u32(k248::kActorObject), o);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x80, 0x80u);
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_802433E0_111EFD0) << "final";
    EXPECT_TRUE(under(area, o));
    EXPECT_EQ(slot(o), 0u);
}

TEST_F(Kind248Entrance, ACreationWithoutAFreeSlotIsRetriedEachFrameWithNothingStoredThroughTheSlotWord) {
    slot_free = false;
    const uint32_t o = place_248(4, 0, 0, 0);
    for (int i = 1; i <= 3; ++i) {
        run(vram::main_frame);
        EXPECT_EQ(tries(), static_cast<size_t>(i));
        EXPECT_EQ(slot(o), 0u);
        EXPECT_EQ(state(o), a10::func_80242A90_111E680);
        EXPECT_EQ(u16(o + 0xA4), 40u) << "the table's words written on each try";
        mem().u16(o + 0xA2, 0);  // written again on the next try
    }
    slot_free = true;
    run(vram::main_frame);
    EXPECT_EQ(tries(), 4u);
    EXPECT_EQ(u16(o + 0xA2), 96u);
    ASSERT_NE(slot(o), 0u);
    EXPECT_EQ(u16(slot(o) + 0x78), 1u);
    EXPECT_EQ(state(o), k248::kDepartureFirst);
}

// Variant 0 in the object pass: the standing pose until flag 71 (tested only
// once its blend is over), 301 frames of rising, flag 72 seen at the rise's
// end, sound 1643, the camera on the actor while the showing animation plays,
// the guarding pose, flag 73, the shown byte and the guarding behaviour.
TEST_F(Kind248Entrance, Variant0RisesOn301FramesAfterFlag71AndShowsItselfOnFlag72) {
    const uint32_t o = place_248(0, 100, 10, 200);
    run(vram::main_frame);  // the set-up: the actor made, its first state installed
    ASSERT_EQ(state(o), a10::func_802433EC_111EFDC);
    ASSERT_NE(slot(o), 0u);
    EXPECT_EQ(y(o), 1.0f);
    run(vram::event_flag_set, 71);
    run(vram::main_frame);  // the one-frame blend into the standing pose: the flag not looked at
    EXPECT_EQ(state(o), a10::func_802433EC_111EFDC);
    EXPECT_EQ(blended.back(), kStand);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80243488_111F078);
    EXPECT_EQ(u16(o + 0x94), 300u);
    uint32_t frames = 0;
    while (state(o) == a10::func_80243488_111F078 && frames < 400) {
        if (frames == 100) run(vram::event_flag_set, 72);  // before the rise ends
        run(vram::main_frame);
        ++frames;
    }
    EXPECT_EQ(frames, 301u);
    EXPECT_EQ(std::bit_cast<uint32_t>(y(o)), 0x3F80012Du) << "the oracle's height: each sum in double";
    ASSERT_EQ(state(o), a10::func_80243510_111F100);
    EXPECT_EQ(u16(slot(o) + 0x78), 1u);
    EXPECT_TRUE(ids(sounds).empty());
    run(vram::main_frame);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{1643}));
    ASSERT_EQ(state(o), a10::func_80243564_111F154);
    const size_t before = requests->calls.size();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_802435AC_111F19C);
    EXPECT_EQ(requests->calls.size(), before);
    // The showing animation: 10 blend frames, then 8 animate calls.
    EXPECT_EQ(frames_in(o, a10::func_802435AC_111F19C), 10u + 8u);
    ASSERT_EQ(requests->calls.size(), before + 18);
    const gametest::CameraRequest& r = requests->calls[before];
    EXPECT_EQ(r.site, 0x8024A5E0u);
    EXPECT_EQ(r.number, 492u);
    EXPECT_EQ(r.owner, o);
    EXPECT_EQ(r.kind, 0u);
    EXPECT_EQ(r.mode, 1u);
    EXPECT_EQ(r.eye_speed, 4.0f);
    EXPECT_EQ(r.eye[0], -75.0f);
    EXPECT_EQ(r.eye[1], 57.0f);
    EXPECT_EQ(r.eye[2], -372.0f);
    EXPECT_EQ(r.look_speed, 4294967296.0f);
    EXPECT_EQ(r.look[0], kPoint6[0]);
    EXPECT_EQ(r.look[1], kPoint6[1]);
    EXPECT_EQ(r.look[2], kPoint6[2]);
    EXPECT_EQ(r.fov_step, 0.0f);
    EXPECT_EQ(r.fov, 35.0f);
    EXPECT_EQ(r.roll_step, -1);
    EXPECT_EQ(r.roll, -1);
    EXPECT_EQ(blended.back(), kShow);
    ASSERT_EQ(state(o), a10::func_802436F0_111F2E0);
    EXPECT_FALSE(flag(73));
    EXPECT_EQ(frames_in(o, a10::func_802436F0_111F2E0), 11u) << "10 blend frames, the 11th finds it over";
    EXPECT_EQ(requests->calls.back().number, 511u);
    EXPECT_EQ(requests->calls.back().site, 0x8024A618u);
    EXPECT_EQ(blended.back(), kGuard);
    EXPECT_TRUE(flag(73));
    EXPECT_EQ(mem().u8(k248::kShown), 1u);
    EXPECT_EQ(state(o), k248::kGuardStart);
}

// The release, as the actor machinery calls it through +0x8C: the display
// slot keyed by the first part removed, then the main segment's actor end.
TEST_F(Kind248Entrance, TheReleaseRemovesTheDisplaySlotAndInstallsTheActorsEnd) {
    const uint32_t o = place_248(6, 0, 0, 0);
    run(vram::main_frame);
    ASSERT_NE(slot(o), 0u);
    const uint32_t p0 = part(o, 0);
    ASSERT_NE(p0, 0u);
    run(vram::object_gather_parts, o);
    EXPECT_EQ(run_args(vram::display_slot_register, {p0, 0, 1, 2, 3}), 1u);
    run(a10::func_802468BC_11224AC, o, am::kGatheredParts);
    EXPECT_EQ(state(o), vram::release_kind_actor);
    EXPECT_EQ(run(vram::display_slot_unregister, p0), 0u) << "already removed";
}

}  // namespace kind_248_entrance_test
