// The combatants' action dispatch: the side record's category turned into the
// routine that performs it (most of them the encounter module's), scene 10's
// special moves of two controllers, the restore of the side's saved state when
// the action is over, and the small states of particular categories.
#include "game/encounter/combatant_states.h"
#include "game/encounter/encounter_forms.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_actions.h"

namespace game::encounter {

namespace {

namespace act = game::encounter_actions::vram;

constexpr uint32_t kRestoreHeld = 0x801BCC25;   // u8: holds off the restore
// Tested as a mask against the held word, so other buttons held at the same time do not stop the
// special move.
constexpr uint16_t kSpecialButton = 0x0001;     // held on the side's pad
// Written by apply_special_move and handled as case 19 in dispatch, where it also makes a foe
// count as special; the three places have to agree.
constexpr uint8_t kSpecialCategory = 19;

// A special move of scene 10: the category it replaces, the gauges it needs
// (+0x06, +0x0A) and costs (+0x44, +0x42), and the move of each kind.
// `kFormula` reads the move from the old one; kind 286 takes 4 or 3 from old
// moves above 25 (4 when odd), else the formula.
constexpr int kFormula = -1, kOddEven = -2;
// move is a literal move number when it is 0 or more; the negative values select a rule that works
// from the old move.
struct KindMove {
    uint16_t kind;
    int move;
};
// gauge and level serve twice, as the minimum a side must have and as the amount added to its cost
// fields. They are signed to match the load_s16 they are compared with.
struct SpecialMove {
    uint8_t category;
    int16_t gauge, level;
    // An initializer_list does not own its elements. The lists stay valid because they are written
    // inside a namespace-scope table, which keeps their arrays alive; a SpecialMove filled from a
    // temporary list elsewhere would be left dangling.
    std::initializer_list<KindMove> kinds;
};
// The search stops at the first row whose category matches, so a second row for the same category
// would not be reached. A kind may stand in both rows: 250 gets move 0 from category 1 and move 5
// from category 0.
const SpecialMove kSpecialMoves[] = {
    {1, 200, 10, {{84, 2}, {244, 1}, {245, 0}, {246, 3}, {250, 0}, {252, 3}, {327, 3}, {286, kOddEven}, {328, kFormula}}},
    {0, 150, 30, {{86, 7}, {326, 7}, {240, 6}, {251, 6}, {250, 5}}},
};

// For old moves from 14 up the result runs 0, 0, 1, 1, 2, 2 and repeats every six. Old move 17
// gives 3 % 6 / 2 = 1, and 20 starts again at 0.
uint8_t formula_move(uint8_t old_move) {
    const int32_t v = (static_cast<int32_t>(old_move) - 14) % 6 / 2;
    return static_cast<uint8_t>(v);
}

// Leaves the record untouched when the category has no row, either gauge is short, or the kind is
// not listed; dispatch then performs the ordinary action.
void apply_special_move(uint8_t* rdram, const Combatant& c) {
    const uint8_t category = load_u8(rdram, c.own + side::category);
    for (const SpecialMove& s : kSpecialMoves) {
        if (s.category != category) continue;
        if (load_s16(rdram, c.own + side::gauge) < s.gauge || load_s16(rdram, c.own + side::level) < s.level) return;
        for (const KindMove& k : s.kinds) {
            if (k.kind != c.kind) continue;
            const uint8_t old_move = load_u8(rdram, c.own + side::move);
            // For the negative markers this cast is a placeholder that the next two branches
            // replace.
            uint8_t move = static_cast<uint8_t>(k.move);
            if (k.move == kFormula) move = formula_move(old_move);
            else if (k.move == kOddEven) move = old_move > 25 ? ((old_move & 1) != 0 ? 4 : 3) : formula_move(old_move);
            store_u8(rdram, c.own + side::category, kSpecialCategory);
            store_u8(rdram, c.own + side::move, move);
            // The costs are added up here while the gauges tested above stay as they are. Kind 84
            // in category 1 adds 200 to special_b and 10 to special_a.
            store_u16(rdram, c.own + side::special_b,
                      static_cast<uint16_t>(load_u16(rdram, c.own + side::special_b) + s.gauge));
            store_u16(rdram, c.own + side::special_a,
                      static_cast<uint16_t>(load_u16(rdram, c.own + side::special_a) + s.level));
            return;
        }
        return;
    }
}

void common_action(uint8_t* rdram, vuderu_context* ctx, const Combatant& c) {
    call(rdram, ctx, game::vram::model_anim_clear_repeat, c.parts, c.slot + slot::flags);
    call(rdram, ctx, game::vram::model_anim_resume, c.parts, c.slot + slot::flags);
    install(rdram, ctx, c, vram::combatant_action_common_state);
}

void dispatch(uint8_t* rdram, vuderu_context* ctx, const Combatant& c) {
    const uint8_t category = load_u8(rdram, c.own + side::category);
    const bool stance = field_of(status_of(rdram, c.own), status::stance) != 0;
    const uint8_t foe_category = load_u8(rdram, c.foe + side::category);
    const bool foe_special = foe_category == 12 || foe_category == 19;
    const auto perform = [&](uint32_t routine) { call(rdram, ctx, routine, c.object, c.parts); };
    switch (category) {
    case 0:
    case 1:
    case 3:
    case 9:
    case 10: perform(act::action_default); return;
    case 2:
        // The mutual routine needs bit 31 in the state words of both sides; with one of them
        // missing, the side takes the ordinary category 2 action.
        if ((load_u32(rdram, c.own + side::state) & status::bit31) != 0 &&
            (load_u32(rdram, c.foe + side::state) & status::bit31) != 0) {
            perform(act::action_category2_mutual);
        } else {
            status_change(rdram, c.own, status::running, 0);
            perform(act::action_category2);
        }
        return;
    case 4:
    case 5:
    case 6:
    case 7: perform(act::action_categories_4_to_7); return;
    case 8: perform(act::action_category8); return;
    case 12: {
        const uint8_t move = load_u8(rdram, c.own + side::move);
        // Moves 20 to 29 get their own state; any other move of category 12, such as 30, shares
        // the state of category 11.
        if (move >= 20 && move <= 29) {
            install(rdram, ctx, c, vram::combatant_category12_state);
            return;
        }
        install(rdram, ctx, c, vram::combatant_category11_state);
        return;
    }
    case 11: install(rdram, ctx, c, vram::combatant_category11_state); return;
    case 13:
    case 17: common_action(rdram, ctx, c); return;
    case 19: perform(act::action_category19); return;
    case 14:
        // With a stance and a special foe, category 14 ends here. It falls through in the
        // remaining cases, so a stance that arrives below from category 14 means the foe is not
        // special.
        if (stance && foe_special) {
            perform(act::action_category14_counter);
            return;
        }
        [[fallthrough]];
    case 15:
        if (!stance) {
            common_action(rdram, ctx, c);
            return;
        }
        // Reached with a special foe by category 15 alone, since category 14 has already returned
        // in that case.
        if (foe_special) {
            store_u8(rdram, c.own + side::marked, 0);
            status_change(rdram, c.own, 0, status::running | status::bit31);
        }
        perform(act::action_stance_counter);
        return;
    default:  // 16, 18, 20 and above
        if (stance) perform(act::action_stance_counter);
        else common_action(rdram, ctx, c);
        return;
    }
}

}  // namespace

// The status bits are changed after both saved words are copied back, because the copy would
// overwrite an earlier change. extra names further bits to treat like the state field: the
// dispatch passes chosen and bit 31, combatant_restore_saved_state passes none.
void restore_saved(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, uint32_t extra) {
    store_u32(rdram, c.own + side::status, load_u32(rdram, c.own + side::status_saved));
    store_u32(rdram, c.own + side::state, load_u32(rdram, c.own + side::state_saved));
    status_change(rdram, c.own, 0, status::state.mask() | extra);
    install(rdram, ctx, c, load_u32(rdram, c.own + side::saved_state));
}

// A paused encounter leaves everything as it is, and the fighting phase puts the saved state back
// instead of acting. In other phases the leftovers of the last action are cleared first, then a
// special move may replace the category, and the dispatch comes last so that it sees the final
// category and status.
void combatant_action_dispatch_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    const uint8_t ph = encounter_phase(rdram);
    if (ph == phase::paused) return;
    if (ph == phase::fighting) {
        restore_saved(rdram, ctx, c, status::chosen | status::bit31);
        return;
    }
    // Without a state value or the running bit there is nothing to perform yet, so the record is
    // not touched.
    if (field_of(status_of(rdram, c.own), status::state) == 0 && (status_of(rdram, c.own) & status::running) == 0)
        return;
    for (uint32_t f : {side::byte_328, side::byte_394, side::byte_2f1, side::special_2fa, side::state_2f8})
        store_u8(rdram, c.own + f, 0);
    status_change(rdram, c.own, 0, status::field_8.mask());
    // The byte is cleared along with the reset, so a later pass does not repeat it unless the
    // effect is set again.
    if (load_u8(rdram, c.own + side::effect) != 0) {
        store_u8(rdram, c.own + side::effect, 0);
        store_f32(rdram, c.own + side::reset_scale, 1.0f);
        call(rdram, ctx, act::side_action_reset_effect, c.object, c.parts);
    }
    if (field_of(status_of(rdram, c.own), status::code) == 3) {
        store_u16(rdram, c.own + side::standing_timer, 0);
        status_change(rdram, c.own, 0, status::code.mask());
    }
    if ((status_of(rdram, c.own) & status::bit7) != 0) {
        status_change(rdram, c.own, 0, status::bit7);
        store_u16(rdram, c.own + side::standing_timer, 0);
    }
    // The pad is reached through the object, so each combatant answers to the buttons of its own
    // pad record.
    const uint32_t pad_record = load_u32(rdram, c.object + 0x68);
    const uint8_t category = load_u8(rdram, c.own + side::category);
    if (load_u16(rdram, kSceneId) == 10 && (load_u16(rdram, pad_record + pad::held) & kSpecialButton) != 0 &&
        category <= 1)
        apply_special_move(rdram, c);
    const uint32_t kind_state = c.own + side::kind_state;
    // Read again because apply_special_move may just have turned category 0 or 1 into 19; the
    // earlier copy would miss that in the test below.
    const uint8_t now = load_u8(rdram, c.own + side::category);
    // Kind 328 in kind state 5 keeps that state through categories 11, 19 and 20, with its bits
    // set to 2. If its category 1 has just become 19, it takes this branch. Kind 285 keeps both
    // values, and the remaining cases reset both to 0.
    if (c.kind == 328 && load_u8(rdram, kind_state) == 5 && field_of(status_of(rdram, c.own), status::kind_bits) != 0 &&
        (now == 11 || now == 19 || now == 20)) {
        status_write(rdram, c.own, with_field(status_of(rdram, c.own), status::kind_bits, 2));
    } else if (c.kind != 285) {
        store_u8(rdram, kind_state, 0);
        status_write(rdram, c.own, with_field(status_of(rdram, c.own), status::kind_bits, 0));
    }
    dispatch(rdram, ctx, c);
}

void combatant_restore_saved_state(uint8_t* rdram, vuderu_context* ctx) {
    if (encounter_phase(rdram) == phase::paused || load_u8(rdram, kRestoreHeld) != 0) return;
    restore_saved(rdram, ctx, combatant_of(rdram, arg0(ctx), arg1(ctx)), 0);
}

// Installs no following state itself; while the encounter is not paused, every run hands on to the
// step routine.
void combatant_category12_state(uint8_t* rdram, vuderu_context* ctx) {
    if (encounter_phase(rdram) == phase::paused) return;
    call(rdram, ctx, act::category12_special_step, arg0(ctx), arg1(ctx));
}

// Stays installed while side_turn_step answers nonzero and picks the action once it answers 0.
// Kind 285 skips the turn and acts on the first run.
void combatant_turn_then_act_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    // Push state 0 has the full weight 1.0 in push_weight and is not one of the heavy states of
    // side_separate_combatants.
    store_u8(rdram, c.own + side::push_state, 0);
    if (c.kind != 285 && call(rdram, ctx, vram::side_turn_step, c.object, c.parts) != 0) return;
    switch (load_u8(rdram, c.own + side::category)) {
    case 14: install(rdram, ctx, c, vram::combatant_category14_state); return;
    case 15: call(rdram, ctx, act::category15_turned_action, c.object, c.parts); return;
    case 13: install(rdram, ctx, c, vram::combatant_category13_state); return;
    // Categories other than 13, 14 and 15 have no action after the turn and go straight to
    // recovery.
    default:
        variant_fill(rdram, c.own);
        install(rdram, ctx, c, vram::combatant_recover_entry_state);
        return;
    }
}

void combatant_act_anim_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    // Stands before the pause test, so the push state is cleared during a pause too.
    store_u8(rdram, c.own + side::push_state, 0);
    if (encounter_phase(rdram) == phase::paused) return;
    action_byte(rdram, ctx, c, 1);
    // A zero answer keeps this state for another run; the choice between recovering and having
    // fallen waits for a nonzero one.
    if (animate(rdram, ctx, c) == 0) return;
    if (side_standing(rdram, c.own)) {
        variant_fill(rdram, c.own);
        install(rdram, ctx, c, vram::combatant_recover_entry_state);
    } else {
        install(rdram, ctx, c, vram::combatant_fallen_state);
    }
}

// A state that only installs `next`.
void installs_state(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    install_state(rdram, ctx, arg0(ctx), next);
}

// A combatant state that recovers with a blend of `frames`.
void recover_with_blend(uint8_t* rdram, vuderu_context* ctx, uint32_t frames) {
    call(rdram, ctx, vram::combatant_recover_state, arg0(ctx), arg1(ctx), frames);
}

}  // namespace game::encounter
