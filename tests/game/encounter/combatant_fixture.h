/*
 * Sets up a two-combatant fight in emulated memory, so a test can run one state routine and
 * inspect the records it changed. The EncounterTest constructor runs first, creating the objects
 * and clearing the side records, and this one then plants its data on top. Routines that the
 * states call are replaced by fakes, whose answers steer the branch taken and whose logs show the
 * arguments.
 */
#pragma once
// The combatants' states on the encounter fixture: both combatants with an
// animation list of 38 distinct animations, their pads, part tables and
// speeds; the model calls and the encounter module's routines faked, each
// logging its calls (the model's animation ends or its blend is done as the
// test says).
#include <map>

#include "game/encounter/combatant_states.h"
#include "game/records/game_state.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter_actions.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace gametest {

class CombatantTest : public EncounterTest {
protected:
    static constexpr uint32_t kPlayerParts = 0x80318000, kOtherParts = 0x80318010;
    static constexpr uint32_t kMoveTable = 0x8023C280;

    CombatantTest() {
        namespace act = game::encounter_actions::vram;
        // The base constructor already points table entry i at kListArea + 0x100 * i, so only
        // lists 0 and 1 get contents here.
        for (uint32_t list = 0; list < 2; ++list)
            for (uint32_t j = 0; j < 38; ++j) mem().u32(kListArea + 0x100 * list + 4 * j, animation(list, j));
        // Byte +0x75 picks the animation list, so 0 and 1 here must agree with the lists playing()
        // draws from.
        mem().u8(kPlayerSlot + 0x75, 0).u8(kOtherSlot + 0x75, 1).u8(kPlayerSlot + 0x74, 0).u8(kOtherSlot + 0x74, 1);
        mem().u32(player() + 0x68, enc::kPlayerPad).u32(other() + 0x68, enc::kOpponentPad);
        mem().u32(kPlayerParts, kPlayerRoot).u32(kOtherParts, kOtherRoot);
        // The base left these records zeroed, and a strength of 0 counts as fallen, so both sides
        // need a nonzero value.
        for (uint32_t s : {kPlayerSide, kOpponentSide}) mem().u16(s + 0x02, 50).f32(s + 0x10, 1.0f);
        mem().f32(kPlayerSlot + 0x24, 1.0f).f32(kOtherSlot + 0x24, 1.0f);
        mem().u8(enc::kPhase, 5);
        // Each byte is 10 plus its offset, so a move number tells which entry was read: 21 means
        // offset 11.
        for (uint32_t d = 0; d < 16; ++d) mem().u8(kMoveTable + d, static_cast<uint8_t>(10 + d));  // walks 10.., runs 18..
        // An answer of 0 means still running; a test switches to 1 to reach the code after the
        // animation or blend.
        animate_ = &fake(game::vram::model_animate).returns({0});
        blend_ = &fake(game::vram::model_animate_blend).returns({0});
        restart_ = &fake(game::vram::set_parts_vector_18);
        // Keyed by address: logged() looks up with at(), which throws for a routine missing from
        // this list.
        for (uint32_t at : {act::side_action_moment, act::kind285_action_takeover, act::recover_code4_continue,
                            act::recover_code1_continue, act::kind285_recover_continue, act::action_default,
                            act::action_category2, act::action_category2_mutual, act::action_categories_4_to_7,
                            act::action_category8, act::action_category14_counter, act::action_stance_counter,
                            act::action_category19, act::category12_special_step, act::category15_turned_action,
                            act::side_action_reset_effect, enc::callee::side_step_effect, enc::callee::func_802408F0_110A650,
                            game::vram::play_sound_at_position, game::vram::actor_step_pose,
                            game::vram::kind_actor_vector_part18, game::vram::kind_actor_vector_parts21_23,
                            game::field_effects::vram::surface_type_at_object, game::field_effects::vram::side_animation_step,
                            game::vram::model_anim_set_loop, game::vram::model_anim_clear_repeat,
                            game::vram::model_anim_set_backward, game::vram::model_anim_set_forward,
                            game::vram::model_anim_resume, game::vram::model_anim_reset_time})
            logged_[at] = &fake(at);
    }

    // Encodes both list and position, so animation(1, 5) is 0x01000105 and no two planted entries
    // match.
    static uint32_t animation(uint32_t list, uint32_t j) { return 0x01000000u | list << 8 | j; }
    // The player's current animation: position j of its list.
    void playing(uint32_t j, uint32_t combatant_slot = kPlayerSlot) {
        // A slot other than the player's draws from list 1.
        mem().u32(combatant_slot + 0x1C, animation(combatant_slot == kPlayerSlot ? 0 : 1, j));
    }
    uint32_t status(uint32_t side_record) { return mem().u32(side_record + 0x30); }
    // Replaces the whole word, so bits a test wants kept must be passed again.
    void set_status(uint32_t side_record, uint32_t s) { mem().u32(side_record + 0x30, s); }
    // The casts keep the two's-complement bits, so -40 is stored as 0xFFD8.
    void stick(uint32_t pad, int16_t x, int16_t y) {
        mem().u16(pad + 0x06, static_cast<uint16_t>(x)).u16(pad + 0x08, static_cast<uint16_t>(y));
    }
    uint32_t heading(uint32_t state_record) { return mem().u16(state_record + 0x12); }
    void set_heading(uint32_t state_record, uint32_t h) { mem().u16(state_record + 0x12, static_cast<uint16_t>(h)); }
    uint32_t run_player(uint32_t routine, uint32_t a2 = 0) { return run(routine, player(), kPlayerParts, a2); }
    // The calls a logged routine received.
    Fake& logged(uint32_t at) { return *logged_.at(at); }
    uint32_t calls_to(uint32_t at) { return static_cast<uint32_t>(logged(at).count()); }

    Fake* animate_ = nullptr;
    Fake* blend_ = nullptr;
    Fake* restart_ = nullptr;
    std::map<uint32_t, Fake*> logged_;
};

}  // namespace gametest
