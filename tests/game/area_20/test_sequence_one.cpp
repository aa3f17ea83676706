// File 15's event sequence one in area 21: its parts, the trigger, the steps
// that wait for the player to be free, the timeline, the hand-over on flag 115
// (the kind-48 actor's side a stand-in: it clears the flag on sight and sets
// it again when its conversation is over) and the change to area 22, whose
// start loads file 15 again with its variables cleared; flag 120 then keeps
// the sequence idle.
#include "tests/game/area_20/area_20_fixture.h"

namespace sequence_one_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class SequenceOne : public Area20Test {
protected:
    SequenceOne() {
        image_f32(0x80258550, 10.0f);  // the trigger point (-65.0, 10.0)
        for (uint32_t a = 0x80258554; a <= 0x802585E4; a += 4) image_f32(a, static_cast<float>((a - 0x80258550) / 4));
    }
    void SetUp() override {
        Area20Test::SetUp();
        busy = &fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = player_busy ? 1 : 0; });
        grouped = &fake(vram::sound_play_grouped);
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
    }
    bool player_busy = false;
    Fake *busy{}, *grouped{};
};

TEST_F(SequenceOne, WithFlag120SetNoPartIsMadeAndTheFlagsKeepTheirValues) {
    resources->returns({0, 0, 1});
    run(vram::event_flag_set, 120);
    run(vram::event_flag_set, 115);
    const uint32_t o = place(kSequenceOne, 0, 0, 0, 0, 0x286);
    for (int i = 0; i < 2; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80241550_1127390) << "the files not resident: flag 120 not looked at";
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_802426EC_112852C);
    EXPECT_EQ(mem().u32(o + 0x24), 0u) << "no part";
    EXPECT_TRUE(flag(115));
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_802426EC_112852C);
}

TEST_F(SequenceOne, TheSceneRunsFromTheTriggerThroughTheHandOverToTheChangeToArea22) {
    run(vram::event_flag_set, 115);
    run(vram::event_flag_set, 119);
    const uint32_t o = place(kSequenceOne, 0, 0, 0, 0, 0x286);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80241928_1127768);
    EXPECT_FALSE(flag(115));
    EXPECT_FALSE(flag(119));
    const uint32_t c0 = compact(o, 0), c1 = compact(o, 1), c2 = compact(o, 2);
    ASSERT_NE(c2, 0u);
    EXPECT_EQ(mem().u32(c0 + 0x48), 0x00FFA6FFu);
    EXPECT_EQ(mem().u32(c1 + 0x48), 0x00FFFFFFu);
    EXPECT_EQ(mem().u32(c0 + 0x30), 0xC017B710u);
    EXPECT_EQ(mem().u32(c0 + 0x24) & 0x500, 0x500u);
    EXPECT_EQ(mem().u32(c2 + 0x4C), 0x0B16212Cu);
    EXPECT_EQ(f32(c2 + 4), -42.0f);
    EXPECT_EQ(f32(c2 + 12), 272.0f);
    EXPECT_EQ(mem().u32(part(o, 2) + 0x24), 0x80000C00u);
    EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x80000600u);
    // The trigger in x-z only: 34.9 away, the player 50.0 up.
    hold_player();
    place_player(-65.0f + 34.9f, 50.0f, 10.0f, 0);
    requests->answers = {2};  // every camera request refused: none is repeated
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_802419BC_11277FC);
    EXPECT_TRUE(flag(120));
    field_held();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80241B50_1127990);
    EXPECT_EQ(count(0x80258290), 1u);
    EXPECT_NE(mem().u32(0x8025A270), 0u);
    EXPECT_NE(mem().u32(0x8025A274), 0u);
    ASSERT_EQ(codes(), (std::vector<uint32_t>{6}));
    EXPECT_EQ(action_log[0].f32(0x00), -58.0f);
    EXPECT_EQ(action_log[0].u16(0x1A), 150u);
    EXPECT_EQ(action_log[0].u16(0x1C), 0xC00u);
    // A busy player holds the steps.
    player_busy = true;
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80241B50_1127990);
    player_busy = false;
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80241C88_1127AC8);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{425}));
    // The fade: one frame with the player busy (255 -> 239), then on.
    mem().u8(c0 + 0x4B, 17);
    player_busy = true;
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(c0 + 0x4B), 1u) << "17 becomes 1";
    EXPECT_EQ(mem().u8(c1 + 0x4B), 1u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(c0 + 0x4B), 0u) << "then 0";
    player_busy = false;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80241D4C_1127B8C);
    EXPECT_EQ(frames_in(o, a20::func_80241D4C_1127B8C), 31u) << "acts on the counter's value 30";
    ASSERT_EQ(state(o), a20::func_80241DD0_1127C10);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80241F20_1127D60);
    EXPECT_EQ(mem().u16(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + 0x12), 0x1C00u);
    // The timeline: each of its frames once, the requests at 102 and 142 made
    // with the player busy.
    player_busy = true;
    const size_t actions_before = action_log.size();
    std::vector<uint32_t> at;
    for (uint32_t n = 0; n < 200 && state(o) == a20::func_80241F20_1127D60; ++n) {
        const size_t s = sounds->count(), r = requests->calls.size(), a = action_log.size();
        run(vram::main_frame);
        if (sounds->count() > s || requests->calls.size() > r || action_log.size() > a) at.push_back(n);
    }
    EXPECT_EQ(at, (std::vector<uint32_t>{60, 90, 102, 132, 142}));
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{425, 426, 427, 7}));
    EXPECT_EQ(action_log.size() - actions_before, 2u);
    EXPECT_EQ(action_log.back().u32(0x04), 0x01B8000Bu);
    EXPECT_EQ(grouped->count(), 1u);
    EXPECT_EQ(grouped->calls()[0].a[0], 124u);
    EXPECT_EQ(mem().u8(0x801BC024), 1u);
    EXPECT_EQ(f32(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + 4), 25.0f) << "[0x802585B4]";
    player_busy = false;
    run(vram::main_frame);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024244C_112828C);
    EXPECT_TRUE(flag(115));
    // The kind-48 actor's side: the flag cleared on sight, a message, the flag again.
    run(vram::event_flag_clear, 115);
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024244C_112828C);
    idle->returns({0});
    run(vram::event_flag_set, 115);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024244C_112828C) << "a message showing";
    idle->returns({1});
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_802424FC_112833C);
    EXPECT_FALSE(flag(115));
    EXPECT_EQ(action_log.back().code, 2u);
    EXPECT_EQ(action_log.back().u32(0x10), 0x01B8001Bu);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80242638_1128478);
    EXPECT_EQ(count(0x80258410), 1u);
    for (uint32_t site : {0x802582D0u, 0x80258310u, 0x80258350u, 0x80258390u, 0x802583D0u})
        EXPECT_EQ(count(site), 1u) << std::hex << site << ": refused, not repeated";
    // The last state: the handshake 4 at 40, the area change at 70.
    for (int i = 0; i < 41; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u8(0x801BC024), 4u);
    EXPECT_EQ(ids(sounds).back(), 8u);
    EXPECT_NE(mem().u16(gs::at(gs::area_number)), 22u);
    for (int i = 0; i < 30; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 22u);
    EXPECT_EQ(state(o), a20::func_80242638_1128478) << "stays installed";
    // The area start's code-set load for area 22: file 15 again, its variables
    // behind the image cleared; the sequence placed anew stays idle.
    run(vram::func_801251BC_101D98C, mem().u16(gs::at(gs::area_number)));
    swap_module(game::area_20::kFile);
    EXPECT_EQ(mem().u32(0x8025A270), 0u);
    EXPECT_EQ(mem().u32(0x8025A290), 0u);
    run(vram::object_destroy, o);
    const uint32_t again = place(kSequenceOne, 0, 0, 0, 0, 0x286);
    run(vram::main_frame);
    EXPECT_EQ(state(again), a20::func_802426EC_112852C);
}

TEST_F(SequenceOne, ARefusedAreaChangeLeavesTheAreaNumberWrittenAndIsNotRepeated) {
    Fake& change = fake(vram::func_8012FE50_1028620).returns({0});
    const uint32_t o = place(kSequenceOne, 0, 0, 0, 0, 0x286);
    run(vram::main_frame);
    run(vram::object_set_state, o, a20::func_80242638_1128478);
    mem().u16(o + 0x3C, 0);
    for (int i = 0; i < 100; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 22u);
    ASSERT_EQ(change.count(), 1u);
    EXPECT_EQ(change.calls()[0].a[0], 30u);
    EXPECT_EQ(change.calls()[0].a[1], 22u);
    EXPECT_EQ(change.calls()[0].a[2], 6u);
    EXPECT_EQ(change.calls()[0].a[3], 1u);
    EXPECT_EQ(change.calls()[0].stack[0], 0u);
}

}  // namespace sequence_one_test

namespace sequence_one_test {

// The two children the sequence makes name the actors' creators (module data
// of the dump; here the templates' state routines), so the whole scene plays:
// the kind-48 actor's conversation between the hand-overs on flag 115, the
// kind-87 actor's cue on flag 119, then the change to area 22. Animations end
// on their first step, blends after their frame count.
class SequenceOneActors : public SequenceOne {
protected:
    SequenceOneActors() {
        image_template(0x80252094, 0x4B343800, a20::func_802426F8_1128538);
        image_template(0x802520A8, 0x4B383700, a20::func_80243258_1129098);
        image_f32(0x802585E8, -20.0f);
        image_f32(0x80258600, 12.5f);
        image_f32(0x80258638, -70.0f);
        image_f32(0x8025863C, 30.0f);
        for (uint32_t r : {0x802520BCu, 0x802520C8u, 0x802520D4u, 0x802520E0u, 0x802520F8u, 0x80252104u, 0x80252110u,
                           0x8025211Cu, 0x80252128u})
            image_u32(r, 0x00300000 | (r & 0xFFF));
    }
    void SetUp() override {
        SequenceOne::SetUp();
        fake(vram::model_animate).returns({1});
        vectors = &fake(vram::set_parts_vector);
        creators = record_creators();
    }
    // The reference ids put on the parts, in order.
    std::vector<uint32_t> references() const {
        std::vector<uint32_t> out;
        for (const auto& c : vectors->calls()) out.push_back(c.a[1]);
        return out;
    }
    Fake *vectors{}, *creators{};
};

}  // namespace sequence_one_test

namespace sequence_one_test {

TEST_F(SequenceOneActors, TheKind48ActorsConversationRunsBetweenTheHandOversAndTheSceneEndsInTheAreaChange) {
    const uint32_t o = place(kSequenceOne, 0, 0, 0, 0, 0x286);
    run(vram::main_frame);
    hold_player();
    place_player(-65.0f, 0.0f, 10.0f, 0);
    run(vram::main_frame);
    field_held();
    const size_t made_before = creators->count();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80241B50_1127990);
    const uint32_t talker = mem().u32(0x8025A270), watcher = mem().u32(0x8025A274);
    run(vram::main_frame);  // the children's creators: each call one actor
    EXPECT_EQ(creators->count() - made_before, 2u);
    EXPECT_EQ(creators->calls()[made_before].a[1], 48u);
    EXPECT_EQ(creators->calls()[made_before].a[2], 0u);
    EXPECT_EQ(creators->calls()[made_before].a[3], 4u);
    EXPECT_EQ(creators->calls()[made_before].stack[0], a20::func_80242730_1128570);
    EXPECT_EQ(creators->calls()[made_before + 1].a[1], 87u);
    run(vram::main_frame);  // their first states
    EXPECT_EQ(state(talker), a20::func_802427E8_1128628);
    EXPECT_EQ(state(watcher), a20::func_80243348_1129188);
    const uint32_t ts = mem().u32(mem().u32(talker + 0x24) + 0x2C);
    EXPECT_EQ(f32(ts + 4), -59.5f);
    EXPECT_EQ(f32(ts + 12), -20.0f);
    EXPECT_EQ(mem().u16(ts + 0x12), 0x1B1Cu);
    std::vector<uint32_t> order;  // the messages, in order
    uint32_t frames = 0;
    bool talker_woke = false;
    for (; frames < 3000 && mem().u16(gs::at(gs::area_number)) != 22; ++frames) {
        field_held();
        run(vram::main_frame);
        talker_woke = talker_woke || state(talker) != a20::func_802427E8_1128628;
        if (!talker_woke) {
            EXPECT_NE(state(o), a20::func_802424FC_112833C) << "no hand-back before the conversation";
        }
    }
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 22u);
    for (const auto& m : messages->calls()) order.push_back(m.a[0]);
    EXPECT_EQ(order, (std::vector<uint32_t>{0x80252134, 0x80252164, 0x802521D8, 0x80252244, 0x802522C0, 0x80252320,
                                            0x80252378}));
    EXPECT_EQ(state(talker), a20::func_8024324C_112908C);
    EXPECT_EQ(state(watcher), a20::func_80243414_1129254) << "the cue on flag 119 played";
    EXPECT_FALSE(flag(119)) << "cleared by the kind-87 actor";
    EXPECT_FALSE(flag(115)) << "cleared by the sequence on the hand-back";
    for (uint32_t site : {0x80258450u, 0x80258490u, 0x802584D0u, 0x80258510u}) EXPECT_EQ(count(site), 1u) << std::hex << site;
    const std::vector<uint32_t> refs = references();
    for (uint32_t r : {0x003000BCu, 0x003000C8u, 0x003000D4u, 0x003000E0u, 0x003000F8u, 0x00300104u, 0x00300110u,
                       0x0030011Cu, 0x00300128u})
        EXPECT_NE(std::find(refs.begin(), refs.end(), r), refs.end()) << std::hex << r;
    EXPECT_EQ(f32(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + 4), -61.0f)
        << "the player put before the actor";
}

}  // namespace sequence_one_test

namespace sequence_one_test {

class SequenceOneTalker : public SequenceOneActors {
protected:
    // The kind-48 actor made by its creator from an object of the area.
    uint32_t talker() {
        const uint32_t o = place(kSequenceOne, 1, 0, 0, 0, 48);
        run(vram::object_set_state, o, 0);
        run(a20::func_802426F8_1128538, o, am::kGatheredParts);
        run(vram::main_frame);  // its first state
        return o;
    }
};

TEST_F(SequenceOneTalker, EachCreatorCallMakesOneMoreActorAndFlag115AlreadySetStartsTheTalkAtOnce) {
    const size_t before = creators->count();
    const uint32_t parent = place(kSequenceOne, 2, 0, 0, 0, 0);
    run(vram::object_set_state, parent, 0);
    run(a20::func_80243258_1129098, parent, am::kGatheredParts);
    run(a20::func_80243258_1129098, parent, am::kGatheredParts);
    EXPECT_EQ(creators->count() - before, 2u);
    run(vram::event_flag_set, 115);
    const uint32_t o = talker();
    ASSERT_EQ(state(o), a20::func_802427E8_1128628);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80242874_11286B4);
    EXPECT_FALSE(flag(115));
}

TEST_F(SequenceOneTalker, ThePlayerIsMovedOnceAndTheMessageAt90IsStartedWithoutAModelStep) {
    Fake& animate = fake(vram::model_animate).returns({0});
    const uint32_t o = talker();
    run(vram::object_set_state, o, a20::func_802429D8_1128818);
    mem().u16(o + 0x90, 0);
    idle->returns({0});
    place_player(5.0f, 0.0f, 5.0f, 0);
    hold_player();
    run(vram::main_frame);
    EXPECT_EQ(f32(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + 4), -61.0f);
    EXPECT_EQ(f32(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + 12), 12.5f);
    place_player(5.0f, 0.0f, 5.0f, 0);
    run(vram::main_frame);
    EXPECT_EQ(f32(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + 4), 5.0f) << "once";
    EXPECT_EQ(state(o), a20::func_802429D8_1128818) << "a message showing holds it";
    // 0x80242DCC: stepped on 0..89, the message at 90 with no step.
    run(vram::object_set_state, o, a20::func_80242DCC_1128C0C);
    mem().u16(o + 0x90, 0);
    const size_t m = messages->count();
    std::vector<size_t> steps;
    for (int i = 0; i < 92; ++i) {
        const size_t a = animate.count();
        run(vram::main_frame);
        steps.push_back(animate.count() - a);
    }
    EXPECT_EQ(std::count(steps.begin(), steps.begin() + 90, 1u), 90);
    EXPECT_EQ(steps[90], 0u) << "no model step on the message's frame";
    EXPECT_EQ(steps[91], 1u);
    ASSERT_EQ(messages->count(), m + 1);
    EXPECT_EQ(messages->calls().back().a[0], 0x802522C0u);
}

}  // namespace sequence_one_test
