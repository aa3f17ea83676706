// File 15's rising part (its heights against the MIPS oracle
// tests/game/oracle/area_rising_part_oracle.c) and the kind-87 encounter in
// area 21: the spawn, the placing, the encounter's start with its fade, the
// sounds after the encounter flag was seen set and then clear.
#include "tests/game/area_20/area_20_fixture.h"

namespace rising_part_encounter_test {

using namespace gametest::area_modules;  // NOLINT

// Places one object at a time, runs main_frame and compares its state word, its memory and the
// faked calls after each step. The rising part needs no fakes of its own and is checked by height
// alone. The encounter is stepped through its states by switches that the test flips between
// frames, so each wait is seen both holding and ending. A last fixture leaves actor_is_ready real,
// to show what a failed spawn does.
class RisingPart : public Area20Test {};

TEST_F(RisingPart, ClimbsHalfAUnitAFrameAndNeverStoresTwentyOrMore) {
    const uint32_t o = place(kRising, 0, 0, 0, 0, 0x294);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_802448CC_112A70C);
    ASSERT_GE(animations->count(), 1u);
    EXPECT_EQ(animations->calls().back().a[2], 0x294u);
    EXPECT_EQ(animations->calls().back().a[3], 2u) << "entry 2";
    EXPECT_EQ(f32(o + 0x94), 0.5f);
    const uint32_t c = compact(o, 0);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(f32(c + 4), -42.0f);
    EXPECT_EQ(f32(c + 12), 272.0f);
    EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x80000600u);
    float highest = 0.0f;
    // 39 frames of 0.5 reach 19.5, the last height below the limit; the next frame would make
    // 20.0.
    for (int i = 0; i < 39; ++i) {
        run(vram::main_frame);
        highest = std::max(highest, f32(c + 8));
    }
    EXPECT_EQ(mem().u32(c + 8), 0x419C0000u) << "the oracle's 19.5";
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(c + 8), 0x00000000u) << "20.0 stored as 0.0 in the same frame";
    EXPECT_LT(highest, 20.0f);
    // A rise of 0.3 whose single sums miss 20.0: the oracle's heights.
    mem().u32(o + 0x94, std::bit_cast<uint32_t>(0.3f));
    // The 67th sum is about 20.1, and the stored height is about 0.1. So the wrap takes 20.0 off
    // and keeps the remainder; it does not reset to zero, which the exact case above could not
    // show.
    for (int i = 0; i < 67; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u32(c + 8), 0x3DCCCB00u);
    for (int i = 67; i < 200; ++i) {
        run(vram::main_frame);
        highest = std::max(highest, f32(c + 8));
    }
    // 200 rises of 0.3 make 60.0, and two wraps leave 20.0 in exact arithmetic. The rounded single
    // sums fall just short, at about 19.99999, so no third wrap happens. A different order or
    // precision of the additions would change this word.
    EXPECT_EQ(mem().u32(c + 8), 0x419FFFFBu);
    EXPECT_LT(highest, 20.0f);
}

// Three switches stand in for the answers the object waits on: actor_ready, start_ok and
// encounter. All begin false, so each state holds until the test lets it go.
class Encounter87 : public Area20Test {
protected:
    static constexpr uint32_t kActor = 0x80321000;
    // A value used nowhere else in the test, which proves that the player's z comes from this word
    // of the module.
    Encounter87() { image_f32(0x80258778, 333.0f); }
    void SetUp() override {
        Area20Test::SetUp();
        // The address is only a marker. The calls that receive it are faked, so no actor needs to
        // exist behind it.
        spawns = &fake(vram::actor_spawn).returns({kActor});
        ready = &fake(vram::actor_is_ready).does([this](uint8_t*, vuderu_context* c) { c->r2 = actor_ready ? 1 : 0; });
        positions = &fake(vram::actor_set_position).returns({1});
        headings = &fake(vram::actor_set_heading).returns({1});
        starts = &fake(vram::encounter_start).does([this](uint8_t*, vuderu_context* c) { c->r2 = start_ok ? 1 : 0; });
        entries = &fake(vram::set_pending_area_flags).returns({1});
        twins = &fake(vram::sound_play_twin);
        saves = &fake(vram::save_sound_players);
        fades = &fake(vram::screen_fade_begin);
        grouped = &fake(vram::sound_play_grouped);
        fake(vram::get_encounter_flag).does([this](uint8_t*, vuderu_context* c) { c->r2 = encounter ? 1 : 0; });
    }
    bool actor_ready = false, start_ok = false, encounter = false;
    Fake *spawns{}, *ready{}, *positions{}, *headings{}, *starts{}, *entries{}, *twins{}, *saves{}, *fades{}, *grouped{};
};

TEST_F(Encounter87, SpawnsAndPlacesTheActorStartsTheEncounterAndPlaysTheSoundsAfterIt) {
    // Two refusals, then success: the object must ask again each frame and spawn nothing before
    // the third.
    resources->returns({0, 0, 1});
    // Everything the object should write starts at some other value, so a missing write shows. The
    // two 9s must become 1 at the spawn and 0 once the encounter flag is seen; the 77 and the two
    // 1s must end at 0.
    mem().u8(0x801BC792, 9).u8(0x801BC794, 9).u16(0x801BBF94, 77).u8(0x801BBD54, 1).u8(0x801BBD4D, 1);
    hold_player();
    const uint32_t o = place(kEncounter, 0, 0, 0, 0, 87);
    for (int i = 0; i < 2; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80244930_112A770) << "the files not resident";
    EXPECT_EQ(spawns->count(), 0u);
    EXPECT_EQ(mem().u8(0x801BC792), 9u) << "the marks not touched";
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80244998_112A7D8);
    ASSERT_EQ(resources->count(), 3u);
    for (const auto& c : resources->calls()) {
        EXPECT_EQ(c.a[0], o);
        EXPECT_EQ(c.a[1], 0x80126EACu) << "the release routine given with the request";
    }
    EXPECT_EQ(spawns->calls()[0].a[0], 87u);
    EXPECT_EQ(mem().u32(0x8025A290), kActor);
    EXPECT_EQ(mem().u8(0x801BC792), 1u);
    EXPECT_EQ(mem().u8(0x801BC794), 1u);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(positions->count(), 0u) << "not ready";
    actor_ready = true;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80244A04_112A844);
    ASSERT_EQ(positions->count(), 1u);
    EXPECT_EQ(positions->calls()[0].a[0], kActor);
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[0].a[1]), -150.0f);
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[0].a[2]), -470.0f);
    EXPECT_EQ(std::bit_cast<float>(positions->calls()[0].a[3]), 325.0f);
    EXPECT_EQ(headings->calls()[0].a[1], 0x400u);
    // The start is asked for once a frame, so three refusals give three calls, and the player is
    // moved only after the fourth is accepted.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80244A04_112A844) << "the encounter refused: asked again";
    EXPECT_EQ(starts->count(), 3u);
    start_ok = true;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80244AC0_112A900);
    EXPECT_EQ(starts->calls().back().a[0], kActor);
    EXPECT_EQ(mem().u16(0x801BBF94), 0u);
    EXPECT_EQ(entries->calls()[0].a[0], 0u);
    EXPECT_EQ(twins->calls()[0].a[0], 7u);
    EXPECT_EQ(saves->count(), 1u);
    // The player is put beside the actor: the same height of -470.0, with x -95.0 against -150.0
    // and z 333.0 against 325.0.
    EXPECT_EQ(f32(player_state() + 4), -95.0f);
    EXPECT_EQ(f32(player_state() + 8), -470.0f);
    EXPECT_EQ(f32(player_state() + 12), 333.0f) << "[0x80258778]";
    EXPECT_EQ(mem().u16(player_state() + 0x12), 0x1400u);
    // The fade on the fifth frame (the counter read as 4).
    EXPECT_EQ(frames_in(o, a20::func_80244AC0_112A900), 5u);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fades->calls()[0].a[0], o);
    EXPECT_EQ(fades->calls()[0].stack[0], 15u);
    EXPECT_EQ(fades->calls()[0].stack[2], 2u);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(fades->calls()[0].a[k], 0u) << "black, colour " << k;
    EXPECT_EQ(fades->calls()[0].stack[1], 0u) << "hold";
    EXPECT_EQ(fades->calls()[0].stack[3], 0u);
    EXPECT_EQ(mem().u16(0x80089354), 2u);
    EXPECT_EQ(mem().u8(0x801BBD54), 0u);
    EXPECT_EQ(mem().u8(0x801BBD4D), 0u);
    // The sounds only after the flag was seen set, then clear.
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    // The flag is still clear at this point. A check for clear alone would play the sounds now, so
    // one state waits for it to be set and the next for it to clear.
    EXPECT_EQ(state(o), a20::func_80244B4C_112A98C);
    EXPECT_EQ(grouped->count(), 0u) << "the flag never set yet";
    encounter = true;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80244B94_112A9D4);
    EXPECT_EQ(mem().u8(0x801BC792), 0u);
    EXPECT_EQ(mem().u8(0x801BC794), 0u);
    // With the flag still set, the second wait holds and stays silent.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(grouped->count(), 0u);
    encounter = false;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80244BF0_112AA30);
    EXPECT_EQ(ids(grouped), (std::vector<uint32_t>{38, 39, 40, 41}));
    // The last state does nothing more: the count stays at the four sounds already played.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(grouped->count(), 4u);
}

// The main segment's own actor_is_ready, which reports 0 for a null actor.
class Encounter87NullActor : public Area20Test {};

// Uses a fixture of its own because Encounter87's SetUp would replace actor_is_ready with a
// switch, and the real answer for a null actor is what matters here.
TEST_F(Encounter87NullActor, ANullActorLeavesTheWordAtZeroAndTheObjectWaitingForGood) {
    Fake& spawns = fake(vram::actor_spawn).returns({0});
    Fake& positions = fake(vram::actor_set_position).returns({1});
    // Starts from a value other than zero, so the zero read later proves that the null result was
    // stored.
    mem().u32(0x8025A290, 0x12345678);
    const uint32_t o = place(kEncounter, 0, 0, 0, 0, 87);
    run(vram::main_frame);
    EXPECT_EQ(spawns.count(), 1u);
    EXPECT_EQ(mem().u32(0x8025A290), 0u);
    // The real check answers 0 for the null actor each time, so the object stays in its waiting
    // state and the position call is not reached.
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80244998_112A7D8);
    EXPECT_EQ(positions.count(), 0u);
}

}  // namespace rising_part_encounter_test
