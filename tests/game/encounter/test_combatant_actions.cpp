// The combatants' action and recovery states: the start of an action on both
// side records, its blend and its moments by the model's speed, the
// recovery's branches and the rest after a step animation.
#include "tests/game/encounter/combatant_fixture.h"

namespace combatant_actions_test {

namespace ev = game::encounter::vram;
namespace act = game::encounter_actions::vram;
namespace enc = game::encounter;

class CombatantActions : public gametest::CombatantTest {};

TEST_F(CombatantActions, TheFinishStateSetsAFinishedShatterIdle) {
    for (auto [before, after] : {std::pair<uint16_t, uint16_t>{2, 0}, {1, 1}, {0, 0}, {3, 3}}) {
        mem().u16(0x801BC78A, before);
        run(ev::side_action_finish_state, player(), kPlayerRoot);
        EXPECT_EQ(mem().u16(0x801BC78A), after) << before;
    }
}

TEST_F(CombatantActions, BeginningAnActionMarksBothSidesAndBlendsUnlessPaused) {
    set_status(kPlayerSide, 1u << 30 | 7u << 13 | 1u << 3);
    set_status(kOpponentSide, 1u << 24);
    mem().u8(kPlayerSlot + 0x9C, 2);
    mem().u8(enc::kPhase, 15);
    mem().u32(player() + game::kernel::obj::state, 0x1234);
    run_player(ev::side_begin_action);
    EXPECT_EQ(status(kPlayerSide), 1u << 30 | 7u << 13 | 1u << 3) << "nothing at all in a pause";
    EXPECT_EQ(state_of(player()), 0x1234u);
    EXPECT_EQ(mem().u8(kPlayerSlot + 0x9C), 2u);

    mem().u8(enc::kPhase, 7);
    run_player(ev::side_begin_action);
    EXPECT_EQ(status(kPlayerSide), 1u << 31 | 1u << 29 | 1u << 24 | 1u << 3);
    EXPECT_EQ(status(kOpponentSide), 1u << 31);
    EXPECT_EQ(mem().u8(kPlayerSlot + 0x9C), 3u);
    EXPECT_EQ(mem().u8(enc::kPlayerActionByte), 1u);
    EXPECT_EQ(state_of(player()), ev::side_action_blend_state);
    EXPECT_EQ(logged(game::vram::model_anim_resume).calls().at(0).a[1], kPlayerSlot + 0x22);
    EXPECT_EQ(logged(game::vram::actor_step_pose).calls().at(0).a[2], 2u);

    // Kind 285 takes the combatant over itself; an actor byte of 4 stays.
    mem().u16(player() + 0x36, 285).u8(kPlayerSlot + 0x9C, 4).u32(player() + game::kernel::obj::state, 0x1234);
    run_player(ev::side_begin_action);
    EXPECT_EQ(calls_to(act::kind285_action_takeover), 1u);
    EXPECT_EQ(state_of(player()), 0x1234u);
    EXPECT_EQ(mem().u8(kPlayerSlot + 0x9C), 4u);
}

TEST_F(CombatantActions, TheBlendOfThreeFramesLeadsToTheAnimation) {
    mem().words(0x8023C2D4, {0x0155000A, 0x00000002, 0x3F800000});
    run_player(ev::side_action_blend_state);
    ASSERT_EQ(blend_->count(), 1u);
    EXPECT_EQ(blend_->calls()[0].a[2], 0x0155000Au);
    EXPECT_EQ(blend_->calls()[0].stack[1], 3u) << "three frames";
    EXPECT_EQ(state_of(player()), 0u);
    blend_->returns({1});
    run_player(ev::side_action_blend_state);
    EXPECT_EQ(state_of(player()), ev::side_action_anim_state);
}

// The moments fall on 6 and 18 frames of the model's speed, rounded to
// nearest with ties to even, tested on the frame before this frame's animate.
TEST_F(CombatantActions, TheMomentsFallOnFramesScaledByTheSpeed) {
    struct Case {
        float speed;
        uint16_t frame;
        int moment;  // a2 of the moment, -1 for none
    };
    const Case cases[] = {{1.0f, 6, 0},   {1.0f, 18, 1},  {1.0f, 7, -1},  {1.25f, 8, 0},  {1.25f, 7, -1},
                          {1.25f, 22, 1}, {1.25f, 23, -1}, {1.5f, 9, 0},  {1.5f, 27, 1},  {0.75f, 4, 0},
                          {0.75f, 14, 1}, {0.75f, 5, -1}, {0.0f, 0, 0}};
    for (const Case& k : cases) {
        mem().f32(kPlayerSlot + 0x24, k.speed).u16(kPlayerSlot + 0x20, k.frame);
        const uint32_t before = calls_to(act::side_action_moment);
        run_player(ev::side_action_anim_state);
        if (k.moment < 0) {
            EXPECT_EQ(calls_to(act::side_action_moment), before) << k.speed << " frame " << k.frame;
            continue;
        }
        ASSERT_EQ(calls_to(act::side_action_moment), before + 1) << k.speed << " frame " << k.frame;
        EXPECT_EQ(logged(act::side_action_moment).calls().back().a[2], static_cast<uint32_t>(k.moment));
    }
    // The animation over: the exchange bit cleared, the action's finish.
    set_status(kPlayerSide, 1u << 24 | 1u << 29);
    mem().u8(kPlayerSide + 0x392, 3);
    animate_->returns({1});
    run_player(ev::side_action_anim_state);
    EXPECT_EQ(status(kPlayerSide), 1u << 29);
    EXPECT_EQ(state_of(player()), ev::side_action_finish_state);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x392), 0u);
}

// The guard animation's moment is tested after this frame's animate.
TEST_F(CombatantActions, TheGuardMomentComesAfterTheFramesAnimate) {
    mem().u32(kPlayerSlot + 0x1C, 0x0190006F).u16(kPlayerSlot + 0x20, 5);
    animate_->does([this](uint8_t*, vuderu_context* c) {
        mem().u16(kPlayerSlot + 0x20, static_cast<uint16_t>(mem().u16(kPlayerSlot + 0x20) + 1));
        c->r2 = 0;
    });
    run_player(ev::combatant_action_anim_state);
    ASSERT_EQ(calls_to(act::side_action_moment), 1u);
    EXPECT_EQ(logged(act::side_action_moment).calls()[0].a[2], 2u);
    EXPECT_EQ(status(kPlayerSide), 1u << 31 | 1u << 29 | 1u << 24);
    run_player(ev::combatant_action_anim_state);
    EXPECT_EQ(calls_to(act::side_action_moment), 1u) << "frame 7: no moment";
    mem().u32(kPlayerSlot + 0x1C, 0x01900070).u16(kPlayerSlot + 0x20, 5);
    run_player(ev::combatant_action_anim_state);
    EXPECT_EQ(calls_to(act::side_action_moment), 1u) << "another animation: no moment";
}

TEST_F(CombatantActions, TheRecoveryContinuesBlendsOrHandsOn) {
    // Code 4 with a standing foe: the encounter module goes on.
    set_status(kPlayerSide, 4u << 25 | 5u << 13);
    mem().u8(kPlayerSide + 0x2F1, 1).u8(kPlayerSide + 0x391, 1).u8(kPlayerSide + 0x393, 1).u8(kPlayerSide + 0x328, 1);
    run_player(ev::combatant_recover_state, 7);
    EXPECT_EQ(calls_to(act::recover_code4_continue), 1u);
    EXPECT_EQ(blend_->count(), 0u);
    EXPECT_EQ(status(kPlayerSide), 4u << 25) << "bits 13-15 cleared";
    for (uint32_t f : {0x2F1u, 0x391u, 0x393u, 0x328u}) EXPECT_EQ(mem().u8(kPlayerSide + f), 0u) << f;
    // Code 1 with a fallen foe: the blend toward move 0 of a2 frames; the facing from the base.
    mem().u16(kOpponentSide + 0x02, 0);
    set_status(kPlayerSide, 1u << 25);
    mem().u8(kPlayerSide + 0x2F9, 1);
    run_player(ev::combatant_recover_state, 0x10007);
    EXPECT_EQ(calls_to(act::recover_code1_continue), 0u);
    ASSERT_EQ(blend_->count(), 1u);
    EXPECT_EQ(blend_->calls()[0].a[2], animation(0, 0));
    EXPECT_EQ(blend_->calls()[0].stack[1], 7u) << "the low 16 bits of a2";
    EXPECT_EQ(status(kPlayerSide), 1u << 25 | 3u << 21);
    // Code 2 is cleared; the blend done: poses, then the recovery's blend state.
    set_status(kPlayerSide, 2u << 25 | 1u << 21);
    blend_->returns({1});
    run_player(ev::combatant_recover_state, 4);
    EXPECT_EQ(status(kPlayerSide), 1u << 21);
    EXPECT_EQ(state_of(player()), ev::combatant_recover_blend_state);
    EXPECT_EQ(logged(game::vram::kind_actor_vector_part18).count(), 1u);
    EXPECT_EQ(logged(game::vram::kind_actor_vector_parts21_23).calls().back().a[2], 1u);
    // A side without strength starts its action instead; in a pause nothing but +0x392.
    mem().u16(kPlayerSide + 0x02, 0).u8(kPlayerSide + 0x392, 9);
    run_player(ev::combatant_recover_state, 4);
    EXPECT_EQ(state_of(player()), ev::side_action_blend_state);
    mem().u8(enc::kPhase, 15).u8(kPlayerSide + 0x392, 9).u8(kPlayerSide + 0x2F1, 1);
    run_player(ev::combatant_recover_state, 4);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x392), 0u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2F1), 1u);
}

// Kind 285 with status bits 3-4 set (1, 2 or 3) and sub-state 2 blends toward its own recovery
// animation 0x0191009E; bits 3-4 clear or another sub-state keep move 0's.
TEST_F(CombatantActions, Kind285RecoversThroughItsOwnAnimation) {
    struct Case {
        uint32_t bits;
        uint8_t sub;
        bool own;
    };
    mem().u16(player() + 0x36, 285);
    for (const Case& c : {Case{1, 2, true}, Case{2, 2, true}, Case{3, 2, true}, Case{0, 2, false}, Case{1, 1, false}}) {
        set_status(kPlayerSide, 3u << 25 | 1u << 21 | c.bits << 3);
        mem().u8(kPlayerSide + 0x390, c.sub);
        const std::size_t before = blend_->count();
        run_player(ev::combatant_recover_state, 4);
        ASSERT_EQ(blend_->count(), before + 1) << c.bits;
        EXPECT_EQ(blend_->calls().back().a[2], c.own ? 0x0191009Eu : animation(0, 0)) << "bits " << c.bits << " sub " << int(c.sub);
    }
}

TEST_F(CombatantActions, TheRecoveryBlendWaitsOutsideTheFightThenSettlesOrDecides) {
    // Phase 6 with an idle living foe: the bits only.
    mem().u8(enc::kPhase, 6).u8(kPlayerSide + 0x2F9, 0);
    set_status(kPlayerSide, 1u << 31 | 1u << 24 | 1u << 23 | 7u << 13 | 1u << 7);
    run_player(ev::combatant_recover_blend_state);
    EXPECT_EQ(status(kPlayerSide), 2u << 21 | 1u << 7);
    EXPECT_EQ(animate_->count(), 0u);
    EXPECT_EQ(state_of(player()), 0u);
    // The fight: bit 7 with a standing foe settles.
    mem().u8(enc::kPhase, 5);
    run_player(ev::combatant_recover_blend_state);
    EXPECT_EQ(animate_->count(), 1u);
    EXPECT_EQ(state_of(player()), ev::combatant_settle_state);
    // Without bit 7: the move decision; kind 283 of side byte 3 in a stance plays 1289.
    set_status(kPlayerSide, 1u << 19);
    mem().u16(player() + 0x36, 283).u8(kPlayerSlot + 0x74, 3);
    run_player(ev::combatant_recover_blend_state);
    EXPECT_EQ(state_of(player()), ev::side_move_decision_state);
    ASSERT_EQ(calls_to(game::vram::play_sound_at_position), 1u);
    EXPECT_EQ(logged(game::vram::play_sound_at_position).calls()[0].a[3], 1289u);
    // Bits 8-9 become 2 and 10-11 clear; phases 10-14 end late.
    set_status(kPlayerSide, 1u << 8 | 3u << 10 | 1u << 21);
    mem().u8(enc::kPhase, 12).u16(kOpponentSide + 0x02, 0);
    run_player(ev::combatant_recover_blend_state);
    EXPECT_EQ(status(kPlayerSide), 2u << 8 | 1u << 21);
    EXPECT_EQ(state_of(player()), ev::combatant_rest_blend_state) << "through the late-phase action";
}

TEST_F(CombatantActions, TheRestBlendTakesTheCommonAnimationForItsKinds) {
    const std::pair<uint16_t, uint32_t> kinds[] = {{43, 0x01680041}, {284, 0x01680041}, {44, animation(0, 0)}};
    for (auto [kind, anim] : kinds) {
        mem().u16(player() + 0x36, kind);
        const size_t before = blend_->count();
        run_player(ev::combatant_rest_blend_state);
        ASSERT_EQ(blend_->count(), before + 1);
        EXPECT_EQ(blend_->calls().back().a[2], anim) << kind;
        EXPECT_EQ(blend_->calls().back().stack[1], 5u);
    }
    blend_->returns({1});
    run_player(ev::combatant_rest_blend_state);
    EXPECT_EQ(restart_->count(), 1u);
    EXPECT_EQ(state_of(player()), ev::combatant_inert_state);
    // Scene 10: the field extras' rest only.
    mem().u16(enc::kSceneId, 10);
    run_player(ev::combatant_rest_blend_state);
    EXPECT_EQ(calls_to(enc::callee::func_802408F0_110A650), 1u);
}

TEST_F(CombatantActions, TheRequestCarriesTheMirrorFlagAndTheSidesSpeed) {
    const uint32_t at = 0x80320000;
    mem().f32(kPlayerSide + 0x10, 1.5f);
    set_status(kPlayerSide, 3u << 21);
    run(ev::side_animation_request_for_move, at, player(), 12);
    EXPECT_EQ(mem().u32(at), animation(0, 12));
    EXPECT_EQ(mem().u32(at + 4), 0x10u);
    EXPECT_EQ(f32(at + 8), 1.5f);
    set_status(kPlayerSide, 2u << 21);
    run(ev::side_animation_request, at, other(), 0x01680041);
    EXPECT_EQ(mem().u32(at), 0x01680041u);
    EXPECT_EQ(mem().u32(at + 4), 0u) << "the opponent's side is not mirrored";
}

TEST_F(CombatantActions, TheStepSoundIsPlayedAtTheCombatant) {
    place(kOtherState, 3.0f, -9.0f);
    mem().f32(kOtherState + 8, 1.5f);
    run(ev::side_step_sound, other(), 0x10281);
    const auto& c = logged(game::vram::play_sound_at_position).calls().at(0);
    EXPECT_EQ(c.a[3], 0x281u);
    EXPECT_EQ(c.f12, 3.0f);
    EXPECT_EQ(c.f14, 1.5f);
    EXPECT_EQ(c.a[2], game::f32_bits(-9.0f));
    EXPECT_EQ(c.stack[0], game::f32_bits(1.0f));
    EXPECT_EQ(c.stack[1], game::f32_bits(1.0f));
}

}  // namespace combatant_actions_test
