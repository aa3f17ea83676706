// File 15's event sequence two in area 21: its part, the field taken, the
// fade in from black, the player's animation steps (each on a frame the player
// is free), the turn while the counter reads 4, the 50-frame wait and the
// three hand-overs on flag 115 (the kind-48 actor's side played by the test).
#include "tests/game/area_20/area_20_fixture.h"

namespace sequence_two_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class SequenceTwo : public Area20Test {
protected:
    SequenceTwo() {
        for (uint32_t t : {0x802523C4u, 0x802523D8u, 0x802523ECu}) image_template(t, 0x4348, a20::func_80243F64_1129DA4);
        for (uint32_t a = 0x80258700; a <= 0x80258750; a += 4) image_f32(a, static_cast<float>((a - 0x802586FC) / 4));
    }
    void SetUp() override {
        Area20Test::SetUp();
        busy = &fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = player_busy ? 1 : 0; });
        fades = &fake(vram::screen_fade_begin);
        entries = &fake(vram::kind_entry_pointer).returns({0x80312340});
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
    }
    // (code, animation id, speed, +0x0C) of the actions from `from` on.
    struct Anim {
        uint32_t code, id;
        float speed;
        uint16_t h0c;
        bool operator==(const Anim&) const = default;
    };
    std::vector<Anim> anims(size_t from = 0) const {
        std::vector<Anim> out;
        for (size_t i = from; i < action_log.size(); ++i) {
            const Action& a = action_log[i];
            out.push_back({a.code, a.u32(0x04), a.f32(0x08), a.code == 4 ? uint16_t{0} : a.u16(0x0C)});
        }
        return out;
    }
    bool player_busy = false;
    Fake *busy{}, *fades{}, *entries{};
};

TEST_F(SequenceTwo, TheScenePlaysItsStepsAndHandsOverThreeTimesOnFlag115) {
    run(vram::event_flag_set, 115);
    run(vram::event_flag_set, 119);
    mem().u16(0x80089354, 7);
    hold_player();
    const uint32_t o = place(kSequenceTwo, 0, 0, 0, 0, 0x294);
    requests->answers = {2};  // every camera request refused: none is repeated
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80243678_11294B8);
    EXPECT_FALSE(flag(115));
    EXPECT_FALSE(flag(119));
    const uint32_t c = compact(o, 0);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x80000600u) << "the template's priority word";
    EXPECT_EQ(mem().u32(c + 0x24) & 0x413, 0x413u);
    EXPECT_EQ(mem().u32(c + 0x4C), 0x0B16212Cu);
    EXPECT_EQ(f32(c + 0x18), 1.0f);
    EXPECT_EQ(f32(o + 0x78), -42.0f);
    EXPECT_EQ(f32(o + 0x7C), 0.0f);
    EXPECT_EQ(f32(o + 0x80), 272.0f);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x800, 0x800u);
    EXPECT_EQ(mem().u32(o + 0x74), 0x80312340u);
    ASSERT_EQ(entries->count(), 1u);
    EXPECT_EQ(entries->calls()[0].a[0], 0x294u);
    EXPECT_EQ(entries->calls()[0].a[1], 1u);
    for (uint32_t w : {0x8025A280u, 0x8025A284u, 0x8025A288u}) EXPECT_NE(mem().u32(w), 0u) << std::hex << w;
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{429}));
    // The first frame of 0x80243678: the player placed, the view, the fade.
    player_busy = true;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024381C_112965C);
    EXPECT_EQ(f32(player_state() + 4), 1.0f) << "[0x80258700]";
    EXPECT_EQ(f32(player_state() + 8), 0.0f);
    EXPECT_EQ(f32(player_state() + 12), 2.0f) << "[0x80258704]";
    EXPECT_EQ(mem().u16(player_state() + 0x12), 0x1C00u);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fades->calls()[0].a[0], o);
    EXPECT_EQ(fades->calls()[0].stack[0], 30u);
    EXPECT_EQ(fades->calls()[0].stack[2], 2u);
    // Black (0, 0, 0), no hold, last byte 0.
    for (int k = 1; k < 4; ++k) EXPECT_EQ(fades->calls()[0].a[k], 0u) << "colour " << k;
    EXPECT_EQ(fades->calls()[0].stack[1], 0u) << "hold";
    EXPECT_EQ(fades->calls()[0].stack[3], 0u);
    EXPECT_EQ(count(0x80258640), 1u);
    EXPECT_EQ(f32(0x801BBDD8 + 4), 16.0f) << "the staged eye y";
    // The steps wait for the player to be free.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(action_log.size(), 1u);
    player_busy = false;
    for (int i = 0; i < 20 && state(o) != a20::func_802439EC_112982C; ++i) run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_802439EC_112982C);
    const Anim stand{4, 0x04100036, 10.0f, 0}, look{4, 0x04100027, 6.0f, 0};
    EXPECT_EQ(anims(), (std::vector<Anim>{stand, stand, stand, stand, look, stand, look, stand}))
        << "the first animation four times in a row";
    EXPECT_TRUE(flag(115));
    ASSERT_EQ(messages->count(), 1u);
    EXPECT_EQ(messages->calls()[0].a[0], 0x80252454u);
    // The first hand-over: a message showing holds it with the flag set, the
    // flag clear holds it with no message.
    idle->returns({0});
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_802439EC_112982C);
    idle->returns({1});
    run(vram::event_flag_clear, 115);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_802439EC_112982C);
    run(vram::event_flag_set, 115);
    player_busy = true;  // this state does not wait for the player
    size_t at = action_log.size();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80243A78_11298B8);
    EXPECT_FALSE(flag(115));
    EXPECT_EQ(anims(at), (std::vector<Anim>{{5, 0x04100028, 6.0f, 10}}));
    EXPECT_EQ(action_log.back().u16(0x00), 0x1010u);
    // Five steps; the turn while the counter reads 4, on busy frames too.
    player_busy = false;
    mem().u16(player_state() + 0x12, 0x0100);
    at = action_log.size();
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(player_state() + 0x12), 0x0100u) << "no turn before the counter reads 4";
    player_busy = true;
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(player_state() + 0x12), static_cast<uint16_t>(0x0100 - 3 * 102));
    player_busy = false;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80243CF8_1129B38);
    EXPECT_EQ(mem().u16(player_state() + 0x12), static_cast<uint16_t>(0x0100 - 4 * 102)) << "the step-4 frame turns too";
    EXPECT_EQ(anims(at), (std::vector<Anim>{{4, 0x01B8000B, 5.0f, 0},
                                           {3, 0x04100024, 1.0f, 10},
                                           {4, 0x04100024, 5.0f, 0},
                                           {3, 0x0348007A, 1.0f, 20},
                                           {4, 0x0348007A, 8.0f, 0}}));
    EXPECT_EQ(action_log.back().u16(0x00), 0x1100u);
    EXPECT_EQ(count(0x80258680), 1u);
    EXPECT_EQ(f32(0x801BBDD8 + 12), -51.0f) << "the staged look-at x";
    EXPECT_TRUE(flag(115)) << "the second hand-over";
    run(vram::event_flag_clear, 115);
    // 50 frames, then sound 430 and the code-3 animation with the player busy.
    player_busy = true;
    at = action_log.size();
    EXPECT_EQ(frames_in(o, a20::func_80243CF8_1129B38), 51u) << "acts on the counter's value 50";
    EXPECT_EQ(ids(sounds).back(), 430u);
    EXPECT_EQ(anims(at), (std::vector<Anim>{{3, 0x04100044, 1.0f, 20}}));
    // The last three animations, the last view, the third hand-over, the end.
    player_busy = false;
    at = action_log.size();
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80243F64_1129DA4);
    EXPECT_EQ(anims(at), (std::vector<Anim>{{4, 0x04100044, 6.0f, 0}, {3, 0x04100026, 1.0f, 10}, {4, 0x04100026, 6.0f, 0}}));
    EXPECT_TRUE(flag(115));
    EXPECT_EQ(f32(0x801BBDD8), -64.5f);
    for (uint32_t site : {0x80258640u, 0x80258680u, 0x802586C0u}) EXPECT_EQ(count(site), 1u) << std::hex << site;
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80243F64_1129DA4) << "idle for good, not destroyed";
    EXPECT_EQ(action_log.size(), at + 3);
}

}  // namespace sequence_two_test

namespace sequence_two_test {

// The children name the actors' creators (and, third, the empty end routine),
// so the whole scene plays: the kind-48 actor's answers between the hand-overs
// on flag 115, then the change to area 268. Animations end on their first
// step, blends after their frame count.
class SequenceTwoActors : public SequenceTwo {
protected:
    SequenceTwoActors() {
        image_template(0x802523C4, 0x4B343800, a20::func_80243F70_1129DB0);
        image_template(0x802523D8, 0x4B383700, a20::func_8024461C_112A45C);
        image_f32(0x80258754, -80.0f);
        image_f32(0x80258758, 290.0f);
        for (uint32_t r : {0x80252400u, 0x8025240Cu, 0x80252418u, 0x80252424u, 0x8025243Cu, 0x80252448u})
            image_u32(r, 0x00300000 | (r & 0xFFF));
    }
    void SetUp() override {
        SequenceTwo::SetUp();
        animate = &fake(vram::model_animate).returns({1});
        vectors = &fake(vram::set_parts_vector);
        creators = record_creators();
    }
    std::vector<uint32_t> references(size_t from = 0) const {
        std::vector<uint32_t> out;
        for (size_t i = from; i < vectors->calls().size(); ++i) out.push_back(vectors->calls()[i].a[1]);
        return out;
    }
    // A kind-48 actor of the scene made by its creator from an object of the area.
    uint32_t talker() {
        const uint32_t o = place(kSequenceTwo, 1, 0, 0, 0, 48);
        run(vram::object_set_state, o, 0);
        run(a20::func_80243F70_1129DB0, o, am::kGatheredParts);
        run(vram::main_frame);  // its first state
        return o;
    }
    uint32_t heading(uint32_t o) { return mem().u16(mem().u32(mem().u32(o + 0x24) + 0x2C) + 0x12); }
    Fake *animate{}, *vectors{}, *creators{};
};

TEST_F(SequenceTwoActors, TheKind48ActorAnswersTheThreeHandOversAndTheSceneEndsInTheChangeToArea268) {
    Fake& change = fake(vram::func_8012FE50_1028620).returns({0});
    hold_player();
    const uint32_t o = place(kSequenceTwo, 0, 0, 0, 0, 0x294);
    const size_t made = creators->count();
    run(vram::main_frame);
    const uint32_t talker = mem().u32(0x8025A280), watcher = mem().u32(0x8025A284);
    std::vector<gametest::FakeCall> made_here;  // the children's creators ran on their creation frame
    for (size_t i = made; i < creators->count(); ++i)
        if (creators->calls()[i].a[0] == talker || creators->calls()[i].a[0] == watcher)
            made_here.push_back(creators->calls()[i]);
    ASSERT_EQ(made_here.size(), 2u) << "each creator call one actor";
    EXPECT_EQ(made_here[0].a[1], 48u);
    EXPECT_EQ(made_here[0].stack[0], a20::func_80243FA8_1129DE8);
    EXPECT_EQ(made_here[1].a[1], 87u);
    EXPECT_EQ(made_here[1].stack[0], a20::func_80244654_112A494);
    run(vram::main_frame);  // their first states
    ASSERT_EQ(state(talker), a20::func_80244060_1129EA0);
    ASSERT_EQ(state(watcher), a20::func_8024470C_112A54C);
    const uint32_t ts = mem().u32(mem().u32(talker + 0x24) + 0x2C), ws = mem().u32(mem().u32(watcher + 0x24) + 0x2C);
    EXPECT_EQ(f32(ts + 4), -56.5f);
    EXPECT_EQ(f32(ts + 12), 274.0f);
    EXPECT_EQ(mem().u16(ts + 0x12), 0x1C00u);
    EXPECT_EQ(f32(ws + 4), -80.0f) << "[0x80258754]";
    EXPECT_EQ(f32(ws + 12), 290.0f);
    uint32_t frames = 0;
    for (; frames < 3000 && change.count() == 0; ++frames) run(vram::main_frame);
    ASSERT_EQ(change.count(), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 268u) << "written though the change was refused";
    EXPECT_EQ(change.calls()[0].a[0], 16u);
    EXPECT_EQ(change.calls()[0].a[1], 268u);
    EXPECT_EQ(change.calls()[0].a[2], 6u);
    EXPECT_EQ(change.calls()[0].a[3], 1u);
    EXPECT_EQ(change.calls()[0].stack[0], 0u);
    EXPECT_EQ(ids(sounds).back(), 1638u);
    std::vector<uint32_t> order;
    for (const auto& m : messages->calls()) order.push_back(m.a[0]);
    EXPECT_EQ(order, (std::vector<uint32_t>{0x80252454, 0x80252510, 0x80252618, 0x80252844}));
    EXPECT_EQ(state(talker), a20::func_80244610_112A450);
    EXPECT_EQ(state(o), a20::func_80243F64_1129DA4) << "the sequence object through its three hand-overs";
    EXPECT_FALSE(flag(115));
    EXPECT_TRUE(flag(119)) << "given to no one in this scene";
    EXPECT_EQ(state(watcher), a20::func_8024470C_112A54C) << "the kind-87 actor reacts to no flag";
    const std::vector<uint32_t> refs = references();
    for (uint32_t r : {0x00300400u, 0x0030040Cu, 0x00300418u, 0x00300424u, 0x0030043Cu, 0x00300448u})
        EXPECT_NE(std::find(refs.begin(), refs.end(), r), refs.end()) << std::hex << r;
    for (int i = 0; i < 20; ++i) run(vram::main_frame);
    EXPECT_EQ(change.count(), 1u) << "the refused change is not asked again";
}

TEST_F(SequenceTwoActors, TheThirdWaitHoldsThePoseAndTheTurnStartsAtThirtyAndStopsAtTheBowsEnd) {
    const uint32_t o = talker();
    ASSERT_EQ(state(o), a20::func_80244060_1129EA0);
    // The third wait: no model step until flag 115.
    run(vram::object_set_state, o, a20::func_802442A0_112A0E0);
    size_t steps = animate->count();
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(animate->count(), steps) << "the pose held";
    run(vram::event_flag_set, 115);
    size_t refs = vectors->count();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80244320_112A160);
    EXPECT_FALSE(flag(115));
    EXPECT_EQ(references(refs), (std::vector<uint32_t>{0x00300424}));
    // 20 frames unstepped, then the blend over 20 frames.
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024436C_112A1AC);
    steps = animate->count();
    const uint32_t f = frames_in(o, a20::func_8024436C_112A1AC);
    EXPECT_GE(f, 21u) << "acts from the counter's value 20";
    EXPECT_EQ(animate->count(), steps);
    ASSERT_EQ(state(o), a20::func_8024443C_112A27C);
    EXPECT_EQ(mem().u16(o + 0x90), 0u);
    // The turn: none while the counter reads below 30, 58 a frame from 30 to the
    // bow's end (the third step here).
    int left = 3;  // the bow ends on its third step
    animate->does([&left](uint8_t*, vuderu_context* c) { c->r2 = --left <= 0 ? 1 : 0; });
    mem().u16(mem().u32(mem().u32(o + 0x24) + 0x2C) + 0x12, 0x100);
    for (int i = 0; i < 30; ++i) run(vram::main_frame);
    EXPECT_EQ(heading(o), 0x100u);
    EXPECT_EQ(state(o), a20::func_8024443C_112A27C);
    const size_t m = messages->count();
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(heading(o), 0x100u + 3 * 58);
    ASSERT_EQ(state(o), a20::func_802444F8_112A338);
    ASSERT_EQ(messages->count(), m + 1);
    EXPECT_EQ(messages->calls().back().a[0], 0x80252618u);
    animate->returns({1});
    run(vram::main_frame);
    EXPECT_EQ(heading(o), 0x100u + 3 * 58) << "stops at the end";
}

TEST_F(SequenceTwoActors, EachCreatorCallMakesOneMoreActor) {
    const size_t before = creators->count();
    const uint32_t parent = place(kSequenceTwo, 2, 0, 0, 0, 0);
    run(vram::object_set_state, parent, 0);
    for (int i = 0; i < 2; ++i) run(a20::func_8024461C_112A45C, parent, am::kGatheredParts);
    run(a20::func_80243F70_1129DB0, parent, am::kGatheredParts);
    EXPECT_EQ(creators->count() - before, 3u);
}

}  // namespace sequence_two_test
