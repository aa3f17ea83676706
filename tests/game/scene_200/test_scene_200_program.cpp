// Scene 200 end to end through the game's frame: area 90 entered through
// start_area as scene 200 loads files 9, 10, 11 and 54; the spawn list's
// director builds its cast and runs its whole chain, frame by frame, while the
// actors carry out their commands and the test closes each message with A on
// pad 0, to the area-change request; a second run presses Start midway.
#include <map>

#include "tests/game/scene_200/scene_200_fixture.h"

namespace scene_200_test {
namespace {

// The director's chain in order.
const std::vector<uint32_t>& chain() {
    static const std::vector<uint32_t> c = {
        sv::scene200_entry,         sv::func_80240EBC_12ECECC, sv::func_80241024_12ED034, sv::func_802410C8_12ED0D8,
        sv::func_80241128_12ED138,  sv::func_80241304_12ED314, sv::func_802414E8_12ED4F8, sv::func_80241638_12ED648,
        sv::func_80241844_12ED854,  sv::func_80241974_12ED984, sv::func_80241A88_12EDA98, sv::func_80241B98_12EDBA8,
        sv::func_80241D14_12EDD24,  sv::func_80241E3C_12EDE4C, sv::func_80241F30_12EDF40, sv::func_80241FD8_12EDFE8,
        sv::func_80242158_12EE168,  sv::func_8024231C_12EE32C, sv::func_80242488_12EE498, sv::func_802425EC_12EE5FC,
        sv::func_80242758_12EE768,  sv::func_802428BC_12EE8CC, sv::func_80242A28_12EEA38, sv::func_80242B8C_12EEB9C,
        sv::func_80242D38_12EED48,  sv::func_80243018_12EF028, sv::func_802432D4_12EF2E4, sv::func_802434E0_12EF4F0,
        sv::func_8024372C_12EF73C,  sv::func_80243A8C_12EFA9C, sv::func_80243CD4_12EFCE4, sv::func_80244014_12F0024,
        sv::func_8024421C_12F022C,  sv::func_802445C8_12F05D8, sv::func_80244874_12F0884, sv::func_80244E08_12F0E18,
        sv::func_8024506C_12F107C,  sv::func_80245250_12F1260, sv::func_8024541C_12F142C, sv::func_80245564_12F1574,
        sv::func_802456C8_12F16D8,  sv::func_802458F0_12F1900, sv::func_80245AF4_12F1B04, sv::func_80245E94_12F1EA4,
        sv::scene200_idle};
    return c;
}

class Scene200Program : public Scene200Run {
protected:
    // Frames until the area change is asked for, closing each message a few
    // frames after it opens (or past it, up to the director's idle); the director's
    // states in the order it ran them, and the frame each began.
    void play(int limit, bool past_the_request = false) {
        for (int n = 0; n < limit && (past_the_request || mem().u8(gs(gs::change_pending)) == 0) &&
                        director_state() != sv::scene200_idle;
             ++n) {
            if (messages->count() != messages_seen) messages_seen = messages->count(), opened = frames;
            const uint16_t pressed = shown && frames - opened >= 5 ? kButtonA : 0;
            const uint32_t before = director_state();
            frame(pressed);
            const uint32_t now = director_state();
            if (now != before) visited.push_back(now), began[now] = frames;
        }
    }
    int opened = -1;
    size_t messages_seen = 0;
    std::vector<uint32_t> visited;
    std::map<uint32_t, int> began;
};

TEST_F(Scene200Program, TheDirectorRunsTheWholeChainToTheExitRequest) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(mem().u16(gs(gs::scene_id)), 200u);
    EXPECT_EQ(mem().u32(kFile54), 0u) << "the module's image at its link address";
    // The first pass ran the entry: eight parts, the cast, the child watching for Start.
    const uint32_t d = director();
    ASSERT_EQ(director_state(), sv::func_80240EBC_12ECECC);
    uint32_t n_parts = 0;
    for (uint32_t p = mem().u32(d + 0x24); p != 0; p = mem().u32(p + 0x10)) ++n_parts;
    EXPECT_EQ(n_parts, 8u);
    ASSERT_NE(actor(0x80248800), 0u);
    ASSERT_NE(actor(0x80248804), 0u);
    EXPECT_EQ(mem().u16(actor(0x80248800) + 0x92), 41u);
    EXPECT_EQ(mem().u16(actor(0x80248804) + 0x92), 283u);
    const uint32_t child = mem().u32(0x80248808);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(mem().u32(child + 0x0C), d);
    EXPECT_EQ(state(child), sv::scene200_skip_watch);
    // Parts 0 to 6 take 1240's entries, the display word, the environment colour (185 alpha); 3 and 4 hidden.
    ASSERT_EQ(animations->count(), 7u);
    const uint32_t entries_of[7] = {0, 1, 2, 4, 4, 3, 3};
    for (uint32_t n = 0; n < 7; ++n) {
        const auto& c = animations->calls()[n];
        EXPECT_EQ(c.a[1], n);
        EXPECT_EQ(c.a[2], 1240u);
        EXPECT_EQ(c.a[3], entries_of[n]);
        const uint32_t part = mem().u32(0x8008DA88 + 4 * n), rec = mem().u32(part + 0x30);
        EXPECT_EQ(mem().u32(rec + 0x30), 0xC017AF38u) << n;
        EXPECT_EQ(mem().u8(rec + 0x4F), 185u) << n;
        EXPECT_EQ(mem().u8(part + 0x22), n == 3 || n == 4 ? 0u : 1u) << n;
    }
    EXPECT_EQ(f32(mem().u32(mem().u32(0x8008DA88 + 4 * 6) + 0x30) + 0x0C), -50.0f);

    play(20000);
    ASSERT_NE(mem().u8(gs(gs::change_pending)), 0) << "no exit request; the director at " << std::hex << director_state();
    // Every routine of the chain once, in its order.
    std::vector<uint32_t> expected(chain().begin() + 2, chain().end());
    EXPECT_GT(frames, 659) << "the counted stages alone take 659 frames";
    EXPECT_EQ(visited, expected);
    // Stage frame counts: stage 1 25 frames, stage 3 46, stage 5 46, stage 6 66, stage 8 46, stage 14 16, stage 15 61.
    const auto length = [&](uint32_t s, uint32_t next) { return began[next] - began[s]; };
    EXPECT_EQ(length(sv::func_8024372C_12EF73C, sv::func_80243A8C_12EFA9C), 25);
    EXPECT_EQ(length(sv::func_80242D38_12EED48, sv::func_80243018_12EF028), 37);
    EXPECT_EQ(length(sv::func_80243018_12EF028, sv::func_802432D4_12EF2E4), 46);
    EXPECT_GE(length(sv::func_802432D4_12EF2E4, sv::func_802434E0_12EF4F0), 61);
    EXPECT_EQ(length(sv::func_802434E0_12EF4F0, sv::func_8024372C_12EF73C), 46);
    EXPECT_EQ(length(sv::func_80243CD4_12EFCE4, sv::func_80244014_12F0024), 46);
    EXPECT_EQ(length(sv::func_802445C8_12F05D8, sv::func_80244874_12F0884), 66);
    EXPECT_EQ(length(sv::func_80244E08_12F0E18, sv::func_8024506C_12F107C), 46);
    EXPECT_EQ(length(sv::func_802458F0_12F1900, sv::func_80245AF4_12F1B04), 16);
    EXPECT_EQ(length(sv::func_80245AF4_12F1B04, sv::func_80245E94_12F1EA4), 61);
    EXPECT_EQ(length(sv::func_80245E94_12F1EA4, sv::scene200_idle), 91);
    // The messages in order.
    const std::vector<uint32_t> texts = {0x802469F0, 0x80246A30, 0x80246A84, 0x80246B28, 0x80246B98, 0x80246C10,
                                         0x80246D10, 0x80246DBC, 0x80246E10, 0x80246E60, 0x80246F3C, 0x80247034,
                                         0x802470B0, 0x8024712C, 0x80247188, 0x80247208, 0x80247244, 0x802472D4,
                                         0x8024737C};
    EXPECT_EQ(firsts(messages), texts);
    // Sounds and fades.
    EXPECT_EQ(firsts(grouped), std::vector<uint32_t>{106});
    EXPECT_EQ(firsts(sounds), (std::vector<uint32_t>{533, 410, 411, 412, 414, 415, 103, 10}));
    ASSERT_EQ(fades->count(), 2u);
    EXPECT_EQ(fades->calls()[0].stack[0], 30u);
    EXPECT_EQ(fades->calls()[1].stack[0], 24u);
    EXPECT_EQ(fades->calls()[1].a[0], d);
    // The effects: 32 played once (entry 0), 20 looping (entry 20) with high resolution off.
    int once = 0, looping = 0;
    for (const auto& c : entries->calls()) once += c.a[1] == 733 && c.a[2] == 0, looping += c.a[1] == 733 && c.a[2] == 20;
    EXPECT_EQ(once, 32);
    EXPECT_EQ(looping, 20);
    // The exit: area 75 with its bytes, type 15, entry bytes 1 and 6, load mode 2.
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 75u);
    EXPECT_EQ(mem().u8(gs(gs::change_cleared)), 15u);
    EXPECT_EQ(mem().u8(gs(gs::change_second)), 2u);
    EXPECT_EQ(mem().u8(gs(gs::transition_type)), 15u);
    EXPECT_EQ(mem().u8(gs(gs::load_mode)), 2u);
    EXPECT_EQ(state(child), sv::scene200_skip_watch) << "the watch never saw Start";
}

TEST_F(Scene200Program, StartMidwayFadesAndAsksForTheChange45FramesLaterWhileTheDirectorGoesOn) {
    ASSERT_NO_FATAL_FAILURE(enter());
    mem().u8(gs(gs::exit_choice), 1);
    const uint32_t child = mem().u32(0x80248808);
    play(300);
    ASSERT_EQ(mem().u8(gs(gs::change_pending)), 0);
    const size_t states_before = visited.size();
    frame(kButtonStart);
    ASSERT_EQ(state(child), sv::scene200_skip_wait);
    ASSERT_EQ(fades->count(), 2u);
    EXPECT_EQ(fades->calls()[1].a[0], child);
    EXPECT_EQ(fades->calls()[1].stack[0], 24u);
    EXPECT_EQ(firsts(sounds).back(), 10u);
    // The 46th call of the wait asks; the director keeps going meanwhile.
    play(45);
    EXPECT_EQ(mem().u8(gs(gs::change_pending)), 0);
    EXPECT_EQ(state(child), sv::scene200_skip_wait);
    play(1);
    EXPECT_NE(mem().u8(gs(gs::change_pending)), 0);
    EXPECT_EQ(state(child), sv::func_802461AC_12F21BC);
    EXPECT_GT(visited.size(), states_before) << "the director's stages went on";
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 194u);
    EXPECT_EQ(mem().u8(gs(gs::transition_type)), 15u);
    EXPECT_EQ(mem().u8(gs(gs::load_mode)), 0u);
    EXPECT_NE(mem().u8(gs(gs::change_cleared)), 15u) << "the other exit's bytes are left";
    // Later requests (the director's own at stage 16) are refused: the first counts.
    play(20000, true);
    ASSERT_EQ(director_state(), sv::scene200_idle);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 194u);
}

}  // namespace
}  // namespace scene_200_test
