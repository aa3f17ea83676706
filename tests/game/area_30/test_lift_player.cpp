// The lift's player routines and its kind-245 actor in area 31: file 9's
// player routine installs 0x802488E8 with the field in mode 2, sub-mode 0; the
// player walks to (-10, 10) (3.0 counts as arrived), plays its list with hook
// A and the list end raising S from 4, takes over after the encounter and is
// blended into its last animation until current; the owner makes its actor
// once, the actor plays its list from S = 5 to 6 and starts the encounter,
// a refused start retried with +0xF8 untouched.
#include <bit>
#include <cstdlib>

#include "game/area_30/lift_sequence.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/area_30/area_30_fixture.h"

namespace lift_player_test {

using namespace gametest::area_modules;  // NOLINT
namespace lift = game::area_30::lift;
namespace fcv = game::field_control::vram;

class LiftPlayer : public Area30Test {
protected:
    static constexpr uint32_t kList = 0x80249D34, kActorList = 0x80249DA0, kRefs = 0x80249E80;
    void SetUp() override {
        Area30Test::SetUp();
        animates = &fake(vram::model_animate).does([this](uint8_t*, vuderu_context* c) { c->r2 = animate_answer; });
        blends = &fake(vram::model_animate_blend);
        switches = &fake(vram::set_parts_vector_18).does([this](uint8_t* r, vuderu_context* c) {
            game::store_u32(r, model + 0x1C, static_cast<uint32_t>(c->r5));  // the reference now current
        });
        rumbles = &fake(vram::rumble_start);
        run(vram::main_frame);
        model = mem().u32(player + 0x5C);
    }
    // Reference k: its first word `id`.
    uint32_t ref(uint32_t k, uint32_t id) {
        mem().u32(kRefs + 12 * k, id).u32(kRefs + 12 * k + 4, 0).u32(kRefs + 12 * k + 8, 0);
        return kRefs + 12 * k;
    }
    void list(uint32_t at, std::initializer_list<std::pair<uint32_t, uint8_t>> rows) {
        uint32_t i = 0;
        for (auto [r, b] : rows) mem().u32(at + 8 * i, r).u8(at + 8 * i + 4, b), ++i;
        mem().u32(at + 8 * i, 0);
    }
    int32_t s() { return static_cast<int32_t>(mem().u32(lift::kState)); }
    void set_s(int32_t v) { mem().u32(lift::kState, static_cast<uint32_t>(v)); }
    void step_player() {
        run(vram::object_gather_parts, player);
        run(state(player), player, am::kGatheredParts);
    }
    uint32_t model = 0, animate_answer = 0;
    Fake *animates{}, *blends{}, *switches{}, *rumbles{};
};

TEST_F(LiftPlayer, File9InstallsTheEntryAndTheWalkEndsAtExactly3) {
    mem().u16(0x801BBD7E, 2).u16(0x801BBD80, 0);
    run(fcv::func_801C1970_108C4C0, player, am::kGatheredParts);
    ASSERT_EQ(state(player), a30::lift_player_enter);
    mem().u8(0x801BBF8C, 0x5A);
    mem().f32(player + 0x48, 7.5f).f32(player + 0x40, -2.5f).u32(player + 0x2C, 0x80000081u);
    step_player();
    EXPECT_EQ(state(player), a30::lift_player_walk);
    EXPECT_EQ(f32(player + 0x48), 0.0f) << "the entry stops the player's speed";
    EXPECT_EQ(f32(player + 0x40), 0.0f);
    EXPECT_EQ(mem().u32(player + 0x2C), 0x80000061u) << "bit 0x80 cleared, 0x60 set";
    EXPECT_EQ(mem().u8(0x80249CB8), 0x5Au);
    EXPECT_EQ(mem().u8(0x801BBF8C), 0u);
    EXPECT_EQ(mem().u32(player + 0x54), 1u);
    set_s(1);
    place_player(-10.0f, 0.0f, 13.01f, 0);
    step_player();
    EXPECT_EQ(state(player), a30::lift_player_walk) << "3.01 away: still walking";
    EXPECT_EQ(blends->count(), 1u) << "blended into the walk";
    place_player(-10.0f, 0.0f, 13.0f, 0);
    mem().f32(player + 0x48, 7.5f).f32(player + 0x40, -2.5f);
    step_player();
    EXPECT_EQ(state(player), a30::lift_player_animate) << "3.0: arrived";
    EXPECT_EQ(f32(player + 0x48), 0.0f) << "arrived: speed 0";
    EXPECT_EQ(f32(player + 0x40), 0.0f);
    EXPECT_EQ(s(), 2);
    EXPECT_EQ(mem().u16(kState + 0x12), 0x1800u);
}

// The list: a switch at once, the same animation word kept with G = 0, hook A
// raising S from 4 on 0x03480027 at frame 25, and the list end.
TEST_F(LiftPlayer, TheListSwitchesPlaysAndEndsRaisingS) {
    const uint32_t a = ref(0, 0x03480027), b = ref(1, 0x03480027), c = ref(2, 0x01680043), d = ref(3, 0x0168003F);
    list(kList, {{a, 0}, {b, 0}, {c, 5}, {d, 0}});
    mem().u8(0x80249CB0, 0);
    mem().u32(player + 0x1C, a30::lift_player_animate);
    set_s(4);
    mem().u32(model + 0x1C, 0);
    step_player();  // row 0 not running: switched in at once
    EXPECT_EQ(switches->count(), 1u);
    EXPECT_EQ(mem().u32(model + 0x1C), 0x03480027u);
    animate_answer = 1;
    step_player();  // row 0 ends; row 1 has the same word: G = 0
    EXPECT_EQ(mem().u8(0x80249CB0), 1u);
    EXPECT_EQ(mem().u8(0x8024F51E), 0u);
    step_player();  // G = 0: row 1 switched in although its animation runs
    EXPECT_EQ(switches->count(), 2u);
    mem().u16(model + 0x20, 25);
    step_player();  // hook A
    EXPECT_EQ(s(), 5);
    EXPECT_EQ(sounds->calls().back().a[0], 536u);
    EXPECT_EQ(mem().u8(0x80249CB0), 2u);
    step_player();  // row 2 blends (5 frames)
    EXPECT_EQ(blends->count(), 1u);
    EXPECT_EQ(blends->calls().back().stack[1], 5u);
    mem().u32(model + 0x1C, 0x01680043);
    step_player();  // row 2 ends
    EXPECT_EQ(mem().u8(0x80249CB0), 3u);
    mem().u16(kState + 0x12, 0x1235);  // odd: the wrap keeps bit 0
    const uint16_t heading = mem().u16(kState + 0x12);
    mem().u32(model + 0x1C, 0);
    step_player();  // row 3 switched in after a 0x01680043 row: hook B turns the root half a turn
    EXPECT_EQ(mem().u16(kState + 0x12), (heading + 0x1000) & 0x1FFF);
    set_s(4);
    step_player();  // the last row ends: the list end raises S
    EXPECT_EQ(s(), 5);
    // A list whose first row is empty ends at once.
    mem().u32(kList, 0);
    mem().u8(0x80249CB0, 0);
    set_s(4);
    step_player();
    EXPECT_EQ(s(), 5);
}

// After the encounter: S = 9 and the leave; the blend asked every frame of
// S = 13 until the last animation is current; then field mode 4 and file 10's
// player state.
TEST_F(LiftPlayer, TheLeaveReissuesTheBlendUntilCurrentThenGivesThePlayerBack) {
    mem().u32(player + 0x1C, a30::lift_player_after_encounter);
    mem().u8(0x80249CB8, 0x33).u32(0x801BCAEC, 0x77);
    step_player();
    EXPECT_EQ(s(), 9);
    EXPECT_EQ(mem().u16(0x801BBD7E), 2u);
    EXPECT_EQ(state(player), a30::lift_player_leave);
    step_player();
    EXPECT_EQ(blends->count(), 0u) << "not before S = 13";
    set_s(13);
    for (int i = 0; i < 3; ++i) step_player();
    EXPECT_EQ(blends->count(), 3u);
    EXPECT_EQ(state(player), a30::lift_player_leave);
    mem().u32(model + 0x1C, 0x01680041);
    step_player();
    EXPECT_EQ(state(player), 0x801E5010u);
    EXPECT_EQ(mem().u16(0x801BBD7E), 4u);
    EXPECT_EQ(mem().u8(0x801BBF8C), 0x33u);
    EXPECT_EQ(mem().u32(player + 0x2C), 0x3E0u);
    EXPECT_EQ(mem().u32(player + 0x54), 0x77u);
    EXPECT_EQ(mem().u16(0x801BCAE0), 0x80u) << "the player-state halfword";
}

// The walk turns the root with the heading offset (game state +0xF0C) added
// and takes it off again: the turn of at most 128 is what remains. The entry
// clears the offset.
TEST_F(LiftPlayer, TheWalkTurnsTheRootAroundTheHeadingOffset) {
    mem().u16(0x801BBD7E, 2).u16(0x801BBD80, 0).u16(0x801BCAFC, 0x0321);
    run(fcv::func_801C1970_108C4C0, player, am::kGatheredParts);
    step_player();
    ASSERT_EQ(state(player), a30::lift_player_walk);
    EXPECT_EQ(mem().u16(0x801BCAFC), 0u) << "the entry clears the offset";
    mem().u16(0x801BCAFC, 0x0400);
    place_player(40.0f, 0.0f, 10.0f, 0);
    step_player();
    ASSERT_EQ(state(player), a30::lift_player_walk);
    const int turned = static_cast<int16_t>(mem().u16(kState + 0x12));
    EXPECT_EQ(std::abs(turned), 128) << "turned by 128 from heading 0, the offset taken off";
}

// While walking, the model is animated when its current reference is the walk
// (+0x1C 0x0168003E with +0x22 0x100), else blended into reference 0x80249CC8
// over 10 frames.
TEST_F(LiftPlayer, TheWalkAnimatesTheRunningWalkAndOtherwiseBlendsIntoIt) {
    struct Case {
        uint32_t current;
        uint16_t h22;
        bool animated;
    };
    mem().u16(0x801BBD7E, 2).u16(0x801BBD80, 0);
    run(fcv::func_801C1970_108C4C0, player, am::kGatheredParts);
    step_player();
    ASSERT_EQ(state(player), a30::lift_player_walk);
    mem().u32(0x80249CC8, 0x0168003E).u32(0x80249CCC, 0x11).u32(0x80249CD0, 0x22);  // the walk's reference
    for (const Case& c : {Case{0x0168003E, 0x100, true}, Case{0x0168003E, 0x101, false}, Case{0x0168003F, 0x100, false},
                          Case{0x0068003E, 0x100, false}}) {
        place_player(40.0f, 0.0f, 10.0f, 0);
        mem().u32(model + 0x1C, c.current).u16(model + 0x22, c.h22);
        const size_t animated = animates->count(), blended = blends->count();
        step_player();
        ASSERT_EQ(state(player), a30::lift_player_walk);
        EXPECT_EQ(animates->count() - animated, c.animated ? 1u : 0u) << std::hex << c.current << " " << c.h22;
        ASSERT_EQ(blends->count() - blended, c.animated ? 0u : 1u) << std::hex << c.current << " " << c.h22;
        if (!c.animated) {
            const auto& b = blends->calls().back();
            EXPECT_EQ(b.a[2], 0x0168003Eu) << "reference 0x80249CC8 by value";
            EXPECT_EQ(b.a[3], 0x11u);
            EXPECT_EQ(b.stack[0], 0x22u);
            EXPECT_EQ(b.stack[1], 10u) << "over 10 frames";
        }
    }
}

// The owner registers, makes its kind-245 actor once; the actor waits below
// S = 5, ends its list raising S from 5 to 6 with 372 and the rumble, and from
// S = 8 starts the encounter, retrying a refusal with +0xF8 untouched.
TEST_F(LiftPlayer, TheActorIsMadeOnceAdvancesSTo6AndStartsTheEncounter) {
    static constexpr uint32_t kOwnerTemplate = 0x8024A078;
    mem().words(kOwnerTemplate, {0x4F574E52, 0x100, 0, a30::lift_actor_register, 0});
    auto& creates = fake(vram::create_kind_actor_default);
    const uint32_t owner = place(kOwnerTemplate, 8, 0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u32(lift::kOwner), owner);
    ASSERT_EQ(creates.count(), 1u) << "made once";
    EXPECT_EQ(creates.calls()[0].a[1], 245u);
    EXPECT_EQ(creates.calls()[0].a[2], 2u);
    EXPECT_EQ(creates.calls()[0].a[3], 3u);
    EXPECT_EQ(creates.calls()[0].stack[0], a30::lift_actor_start);
    // The actor: the player object stands in for its slot record's owner.
    const uint32_t a = ref(0, 0x04100001);
    list(kActorList, {{a, 0}});
    set_s(3);
    mem().u32(player + 0x1C, a30::lift_actor_start);
    step_player();
    EXPECT_EQ(state(player), a30::lift_actor_animate);
    EXPECT_EQ(mem().u16(model + 0x78), 1u);
    const std::size_t switched = switches->count();
    step_player();
    EXPECT_EQ(switches->count(), switched) << "S below 5: waits";
    set_s(5);
    mem().u16(model + 0x22, 0x101);
    animate_answer = 1;
    step_player();  // row 0 switched in
    EXPECT_EQ(mem().u16(model + 0x22) & 1u, 0u) << "the held bit cleared";
    EXPECT_EQ(s(), 5);
    step_player();  // row 0 ends: the list end
    EXPECT_EQ(s(), 6);
    EXPECT_EQ(sounds->calls().back().a[0], 372u);
    EXPECT_EQ(rumbles->count(), 1u);
    set_s(8);
    step_player();
    ASSERT_EQ(state(player), a30::lift_actor_encounter);
    auto& start = fake(vram::encounter_start).returns({0, 0, 1});
    mem().u32(0x801BBCE8, 0x12345678);
    step_player();
    step_player();
    EXPECT_EQ(mem().u32(0x801BBCE8), 0x12345678u) << "refused: untouched";
    step_player();
    EXPECT_EQ(start.count(), 3u);
    EXPECT_EQ(mem().u32(0x801BBCE8), a30::lift_player_after_encounter);
    EXPECT_EQ(mem().u32(player + 0x2C), 0x3E0u);
}

}  // namespace lift_player_test
