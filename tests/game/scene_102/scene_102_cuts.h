/*
 * Supplies the tables, data and checks that a derived test needs to play these cuts, and plays
 * nothing itself. An actor list ties scripts to actor and slot numbers, a gate list repeats those
 * numbers for scripts that wait on actor 7, a plant function fills file 28, and a rest check
 * compares live step numbers with end steps. The actor and slot numbers link all of these, so a
 * script moved in one place has to move in the others. Cuts 3 and 4 have no actor 7, and therefore
 * no gates or wait lists.
 */
#pragma once
// Scene 102's cuts 2 to 6 on the scene's run fixture, each as its run needs
// it: the scripts of its actors and slots (the step tables the dump gives),
// its scene data, the gates of its conductor or dialogue, the library's
// controllers and kinds it brings in, and the steps every script rests at.
// A run of one cut plays it after an empty first cut; the run of the whole
// scene plays cut 1 and these five one after another.
#include "game/scene_102/cut2_camera.h"
#include "game/scene_102/cut2_cast.h"
#include "game/scene_102/cut2_conductor.h"
#include "game/scene_102/cut2_members.h"
#include "game/scene_102/cut2_members_3_to_5.h"
#include "game/scene_102/cut2_sound_cues.h"
#include "game/scene_102/cut2_stage.h"
#include "game/scene_102/cut3_cast.h"
#include "game/scene_102/cut3_stage.h"
#include "game/scene_102/cut4_camera_stage.h"
#include "game/scene_102/cut4_cast_fade.h"
#include "game/scene_102/cut5_burst_cast.h"
#include "game/scene_102/cut5_dialogue.h"
#include "game/scene_102/cut5_members_1_to_3.h"
#include "game/scene_102/cut5_members_4_to_6.h"
#include "game/scene_102/cut5_stage.h"
#include "game/scene_102/cut6_bursts.h"
#include "game/scene_102/cut6_camera.h"
#include "game/scene_102/cut6_cast.h"
#include "game/scene_102/cut6_closing.h"
#include "game/scene_102/cut6_lights.h"
#include "game/scene_102/cut6_model.h"
#include "game/scene_102/cut6_parts.h"
#include "game/scene_102/cut6_sinking.h"
#include "game/script_library/effect_records.h"
#include "tests/game/scene_102/scene_102_fixture.h"

namespace scene_102_run_test {

// Nothing here overrides a hook or sets cuts_: a derived test hands over the actor lists and calls
// the plant functions from a hook such as add_cut2_data, which gets file 28 once cut 1's data is
// in it. The float ranges filled for the cuts do not overlap, nor do their wait lists, so one file
// 28 can hold them all for a run of the whole scene.
class Scene102Cuts : public Scene102Run {
protected:
    // ---- cut 2: the conductor to 193, the sound cues of 0x801F20CC ----
    static std::vector<ActorScripts> cut2_actors() {
        using event_scene_test::step_table;
        // The number in front is the actor, and a script's place in the inner list is its slot.
        // The swing script stands second under actor 3, so it is slot 1, the number cut2_gates
        // gives it; inserting a script before it would break that match.
        return {{0, {step_table<&s102::cut2_camera_script>()}},
                {1, {step_table<&s102::cut2_light_script>()}},
                {2, {step_table<&s102::cut2_stage1_script>()}},
                {3, {step_table<&s102::cut2_stage2_script>(), step_table<&s102::cut2_swing_script>(),
                     step_table<&s102::cut2_sink_script>(), step_table<&s102::cut2_idle1_script>(),
                     step_table<&s102::cut2_idle2_script>(), step_table<&s102::cut2_idle3_script>(),
                     step_table<&s102::cut2_idle4_script>()}},
                {4, {step_table<&s102::cut2_cast_script>(), step_table<&s102::cut2_member1_script>(),
                     step_table<&s102::cut2_member2_script>(), step_table<&s102::cut2_member3_script>(),
                     step_table<&s102::cut2_member4_script>(), step_table<&s102::cut2_member5_script>()}},
                {6, {step_table<&s102::cut2_fade_script>(), step_table<&s102::cut2_sound_cue_script>()}},
                {7, {step_table<&s102::cut2_conductor_script>()}}};
    }
    // The gates themselves are read from the script rows by seen; only the actor and slot are
    // chosen here. A script with gates on the conductor must be listed, or plant_lists finds fewer
    // gates for a wait test than the conductor's row publishes and its count check fails. The
    // order of the calls is the order of the triples within a list.
    static std::vector<Gate> cut2_gates() {
        std::vector<Gate> out;
        add(out, 0, 0, seen<&s102::cut2_camera_script>());
        add(out, 3, 1, seen<&s102::cut2_swing_script>());
        add(out, 3, 2, seen<&s102::cut2_sink_script>());
        add(out, 4, 0, seen<&s102::cut2_cast_script>());
        add(out, 4, 1, seen<&s102::cut2_member1_script>());
        add(out, 4, 2, seen<&s102::cut2_member2_script>());
        add(out, 4, 3, seen<&s102::cut2_member3_script>());
        add(out, 4, 4, seen<&s102::cut2_member4_script>());
        add(out, 4, 5, seen<&s102::cut2_member5_script>());
        add(out, 6, 0, seen<&s102::cut2_fade_script>());
        add(out, 6, 1, seen<&s102::cut2_sound_cue_script>());
        return out;
    }
    // The fill puts 3.0 in 77 consecutive floats, so a float without a value of its own below
    // still reads as something other than zero. It comes first so that the later writes win
    // wherever they fall inside the range.
    static void plant_cut2(FileBytes& f28) {
        for (uint32_t a = 0x80208868; a <= 0x80208998; a += 4) f28.single(a, 3.0f);
        // These are doubles, eight bytes each, unlike the singles around them. 1e6 fits a timer
        // that counts microseconds, the unit the golden motions use.
        for (uint32_t d : {s102::kSwingScale, s102::kSinkScale, s102::kDropScale, s102::kMember3DropScale}) f28.dword(d, 1e6);
        f28.single(s102::kFirstWalkVolume, 1.0f);
        f28.single(s102::kSecondWalkVolume, 1.0f);
        f28.single(s102::kCut2Member1X, -7.0f);
        f28.single(s102::kCut2Member1Z, -20.0f);
        f28.single(s102::kCut2Member2Z, -24.0f);
        f28.single(s102::kMember3DropZ, -30.0f);
        // Each gate becomes a triple of actor, slot and step, 12 bytes, and the lists follow one
        // another without gaps. The two bounds are 1140 bytes apart, which is 95 triples, and
        // plant_lists expects to end exactly on the second. A gate keyed on a step that is not a
        // wait test joins the list of the last wait test before it.
        plant_lists(f28, seen<&s102::cut2_conductor_script>(), cut2_gates(), 0x80206544, 0x802069B8);
    }

    // ---- cut 3: every script to its end step ----
    // The turn's doubles as this dump gives them: from 180 to 270 degrees over 6 s.
    static constexpr double kTurnLength = 6.0, kTurnSpan = 90.0, kTurnStart = 180.0;
    static std::vector<ActorScripts> cut3_actors() {
        using event_scene_test::step_table;
        return {{0, {step_table<&s102::cut3_camera_script>()}},
                {1, {step_table<&s102::cut3_light_script>()}},
                {2, {step_table<&s102::cut3_stage1_script>()}},
                {3, {step_table<&s102::cut3_stage2_script>(), step_table<&s102::cut3_turn_script>(),
                     step_table<&s102::cut3_waiting_a_script>(), step_table<&s102::cut3_waiting_b_script>(),
                     step_table<&s102::cut3_waiting_c_script>(), step_table<&s102::cut3_waiting_d_script>(),
                     step_table<&s102::cut3_waiting_e_script>()}},
                {4, {step_table<&s102::cut3_cast_script>(), step_table<&s102::cut3_member1_script>(),
                     step_table<&s102::cut3_member2_script>(), step_table<&s102::cut3_member3_script>()}},
                {6, {step_table<&s102::cut3_fade_script>(), step_table<&s102::cut3_message_script>(),
                     step_table<&s102::cut3_sound_script>()}}};
    }
    // Thirteen floats get 3.0, and the eye's end x is the twelfth of them, so its 12.0 has to be
    // written after the loop or the fill would replace it.
    static void plant_cut3(FileBytes& f28) {
        for (uint32_t a = 0x802089F0; a <= 0x80208A20; a += 4) f28.single(a, 3.0f);
        f28.single(0x80208A1C, 12.0f);  // the eye's end x
        f28.dword(s102::kCut3TurnScale, 1e6);
        // Length, span and start come from the class constants, so a derived test can work out the
        // expected heading from the same numbers: 180 plus a span of 90 ends at 270.
        f28.dword(s102::kCut3TurnLength, kTurnLength);
        f28.dword(s102::kCut3TurnSpan, kTurnSpan);
        f28.dword(s102::kCut3TurnStart, kTurnStart);
        f28.single(s102::kCut3Member1X, -6.0f);
        f28.single(s102::kCut3Member1Z, -31.0f);
        f28.single(s102::kCut3Member2Z, -26.0f);
    }
    // With no conductor to stop on, the end of this cut is told from the steps of its scripts. The
    // steps are compared for equality, so a script that has gone past its number counts as not at
    // rest, just like one that has yet to reach it.
    bool cut3_rest() {
        return slot_step(0, 0) == 5 && slot_step(1, 0) == 6 && slot_step(2, 0) == 4 && slot_step(3, 0) == 4 && slot_step(3, 1) == 5 &&
               slot_step(3, 2) == 3 && slot_step(3, 6) == 3 && slot_step(4, 0) == 8 && slot_step(4, 1) == 5 && slot_step(4, 2) == 5 &&
               slot_step(4, 3) == 6 && slot_step(6, 0) == 6 && slot_step(6, 1) == 4 && slot_step(6, 2) == 5;
    }

    // ---- cut 4: the library's controllers, model fades and white screen fade ----
    static std::vector<ActorScripts> cut4_actors() {
        using event_scene_test::step_table;
        return {{0, {step_table<&s102::cut4_camera_script>()}},
                {1, {step_table<&s102::cut4_light_script>()}},
                {2, {step_table<&s102::cut4_stage1_script>()}},
                {3, {step_table<&s102::cut4_idle_script>()}},
                {4, {step_table<&s102::cut4_cast_script>(), step_table<&s102::cut4_member1_script>(),
                     step_table<&s102::cut4_member2_script>()}},
                {6, {step_table<&s102::cut4_fade_script>()}}};
    }
    // Fills 59 floats with 2.0 before member 2's own place goes in; the same order matters here as
    // in the other plant functions.
    static void plant_cut4(FileBytes& f28) {
        for (uint32_t a = 0x80208A54; a <= 0x80208B3C; a += 4) f28.single(a, 2.0f);
        f28.single(s102::kCut4Member2X, 190.0f);
        f28.single(s102::kCut4Member2Z, 4.0f);
    }
    // Not static like plant_cut4, because it works on the running fixture and not on a file's
    // bytes. The two numbers derive from the kind, 41 giving 1041 and 2041, so kinds below 1000
    // never share one. The fixture's SetUp numbers its kinds the same way.
    void plant_cut4_kinds() {
        for (uint32_t kind : {41u, 321u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        plant_asset_kind(730);
    }
    // Covers all eight scripts of cut4_actors; a script added there needs its end step here too.
    bool cut4_rest() {
        return slot_step(0, 0) == 13 && slot_step(1, 0) == 8 && slot_step(2, 0) == 4 && slot_step(3, 0) == 2 && slot_step(4, 0) == 8 &&
               slot_step(4, 1) == 8 && slot_step(4, 2) == 5 && slot_step(6, 0) == 7;
    }

    // ---- cut 5: the dialogue to 81, the light and ambient fades ----
    static std::vector<ActorScripts> cut5_actors() {
        using event_scene_test::step_table;
        return {{0, {step_table<&s102::cut5_camera_script>()}},
                {1, {step_table<&s102::cut5_light_script>()}},
                {2, {step_table<&s102::cut5_stage1_script>()}},
                {3, {step_table<&s102::cut5_stage2_script>(), step_table<&s102::cut5_waiting_a_script>(),
                     step_table<&s102::cut5_waiting_b_script>(), step_table<&s102::cut5_waiting_c_script>(),
                     step_table<&s102::cut5_waiting_d_script>(), step_table<&s102::cut5_hide5_script>(),
                     step_table<&s102::cut5_show6_script>()}},
                {4, {step_table<&s102::cut5_cast_script>(), step_table<&s102::cut5_member1_script>(),
                     step_table<&s102::cut5_member2_script>(), step_table<&s102::cut5_member3_script>(),
                     step_table<&s102::cut5_member4_script>(), step_table<&s102::cut5_member5_script>(),
                     step_table<&s102::cut5_member6_script>()}},
                {6, {step_table<&s102::cut5_fade_script>(), step_table<&s102::cut5_burst_script>(),
                     step_table<&s102::cut5_sound_script>(), step_table<&s102::cut5_idle_script>()}},
                {7, {step_table<&s102::cut5_dialogue_script>()}}};
    }
    // Member 6, actor 4's slot 6, is not listed, nor are the light, stage, burst and sound
    // scripts. If one of them gains a gate on the dialogue it has to be added here, or the triple
    // count for that wait test comes out short.
    static std::vector<Gate> cut5_gates() {
        std::vector<Gate> out;
        add(out, 0, 0, seen<&s102::cut5_camera_script>());
        add(out, 4, 0, seen<&s102::cut5_cast_script>());
        add(out, 4, 1, seen<&s102::cut5_member1_script>());
        add(out, 4, 2, seen<&s102::cut5_member2_script>());
        add(out, 4, 3, seen<&s102::cut5_member3_script>());
        add(out, 4, 4, seen<&s102::cut5_member4_script>());
        add(out, 4, 5, seen<&s102::cut5_member5_script>());
        add(out, 6, 0, seen<&s102::cut5_fade_script>());
        return out;
    }
    static void plant_cut5(FileBytes& f28) {
        // Puts 2.0 in 45 floats as a base; the three groups after it replace values or add to
        // them, so they must stay below the loop.
        for (uint32_t a = 0x80208B48; a <= 0x80208BF8; a += 4) f28.single(a, 2.0f);
        // The ambient fade: over 2.0, red from 200 (green 27.3, blue 7.7) to (10, 20, 30).
        for (const auto& [a, v] : {std::pair{0u, 2.0f}, std::pair{4u, 200.0f}, std::pair{8u, 10.0f}, std::pair{12u, 20.0f}, std::pair{16u, 30.0f}})
            f28.single(s102::kAmbientFade + a, v);
        // Member 1's place, member 2's z; member 3's walk to z -11.0 planned over 3.0 s (90 frames at 30 a second).
        for (const auto& [a, v] : {std::pair{s102::kCut5Member1X, 8.0f}, std::pair{s102::kCut5Member1Z, -3.0f}, std::pair{s102::kCut5Member2Z, -6.0f},
                                   std::pair{s102::kCut5WalkToZ, -11.0f}, std::pair{s102::kCut5WalkSeconds, 3.0f},
                                   std::pair{s102::kCut5FootstepVolume, 1.0f}})
            f28.single(a, v);
        for (const auto& [a, v] : {std::pair{s102::kCut5Member4X, 3.0f}, std::pair{s102::kCut5Member4Z, 45.0f},
                                   std::pair{s102::kCut5Member4ToX, 9.0f}, std::pair{s102::kCut5Member4Volume, 1.0f}})
            f28.single(a, v);
        // The bounds are 468 bytes apart, room for 39 triples. The dialogue script takes the
        // conductor's part here, as it is the one in actor 7's slot 0.
        plant_lists(f28, seen<&s102::cut5_dialogue_script>(), cut5_gates(), 0x8020753C, 0x80207710);
    }
    bool cut5_rest() {
        bool all = slot_step(0, 0) == 24 && slot_step(1, 0) == 11 && slot_step(2, 0) == 7 && slot_step(3, 0) == 7 && slot_step(3, 1) == 5;
        for (int s = 2; s <= 6; ++s) all = all && slot_step(3, s) == 6;
        // Indexed by slot, so the order is that of actor 4 in cut5_actors: the cast script ends at
        // 22, member 1 at 17, and member 3, in slot 3, at 35.
        const int32_t cast_ends[] = {22, 17, 13, 35, 14, 16, 8};
        for (int s = 0; s < 7; ++s) all = all && slot_step(4, s) == cast_ends[s];
        return all && slot_step(6, 0) == 10 && slot_step(6, 1) == 19 && slot_step(6, 2) == 7 && slot_step(6, 3) == 4 && slot_step(7, 0) == 81;
    }

    // ---- cut 6, the last: the dialogue to 14, every script but the sweep at rest ----
    static std::vector<ActorScripts> cut6_actors() {
        using event_scene_test::step_table;
        return {{0, {step_table<&s102::cut6_camera_script>()}},
                {1, {step_table<&s102::cut6_light_script>()}},
                {2, {step_table<&s102::cut6_stage1_script>()}},
                {3, {step_table<&s102::cut6_stage2_script>(), step_table<&s102::cut6_turn1_script>(),
                     step_table<&s102::cut6_turn2_script>(), step_table<&s102::cut6_turn3_script>(),
                     step_table<&s102::cut6_turn4_script>(), step_table<&s102::cut6_idle_script>(),
                     step_table<&s102::cut6_hide6_script>(), step_table<&s102::cut6_rise7_script>()}},
                {4, {step_table<&s102::cut6_cast_script>(), step_table<&s102::cut6_member1_script>(),
                     step_table<&s102::cut6_member2_script>(), step_table<&s102::cut6_member3_script>(),
                     step_table<&s102::cut6_member4_script>()}},
                {5, {step_table<&s102::cut6_burst_script>(), step_table<&s102::cut6_sinking_script>()}},
                {6, {step_table<&s102::cut6_fade_script>(), step_table<&s102::cut6_sound_script>()}},
                {7, {step_table<&s102::cut6_dialogue_script>()}}};
    }
    // Two scripts account for every triple: the camera and member 3, whose slot 3 is its place
    // under actor 4.
    static std::vector<Gate> cut6_gates() {
        std::vector<Gate> out;
        add(out, 0, 0, seen<&s102::cut6_camera_script>());
        add(out, 4, 3, seen<&s102::cut6_member3_script>());
        return out;
    }
    static void plant_cut6(FileBytes& f28) {
        for (uint32_t a = 0x80208C38; a <= 0x80208E00; a += 4) f28.single(a, 2.0f);
        // These five floats lie inside the range just filled with 2.0, so this loop has to run
        // second to leave 1.0 in them.
        for (uint32_t a = 0x80208DA4; a <= 0x80208DB4; a += 4) f28.single(a, 1.0f);  // the turns, degrees a frame
        // The bounds leave 48 bytes, four triples in all.
        plant_lists(f28, seen<&s102::cut6_dialogue_script>(), cut6_gates(), 0x80207CEC, 0x80207D1C);
    }
    // Its kinds, and its spawns logged only.
    void set_up_cut6() {
        // Kind 41 is also planted for cut 4, with the same two numbers, 1041 and 2041.
        for (uint32_t kind : {41u, 50u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        namespace lv = game::script_library::vram;
        effects_ = &neighbour(lv::spawn_effect_model);
        lasting_ = &neighbour(lv::spawn_effect_model_b);
        sinking_ = &neighbour(lv::spawn_sinking_model);
    }
    // Null until set_up_cut6 has run, so a test of another cut must not read through them. They
    // point at the fakes neighbour returns and own nothing.
    Fake *effects_ = nullptr, *lasting_ = nullptr, *sinking_ = nullptr;
    // Every script of the last cut at its end step (the lights' sweep stays at 5).
    bool cut6_rest() {
        bool all = slot_step(0, 0) == 16 && slot_step(1, 0) == 5 && slot_step(2, 0) == 3;
        // One end step for each slot of actor 3, in the order of cut6_actors: slot 2, the second
        // turn, ends at 6, and slot 5, the idle script, at 2.
        const int32_t stage_ends[] = {4, 3, 6, 3, 3, 2, 3, 4};
        for (int s = 0; s < 8; ++s) all = all && slot_step(3, s) == stage_ends[s];
        const int32_t cast_ends[] = {5, 4, 8, 11, 4};
        for (int s = 0; s < 5; ++s) all = all && slot_step(4, s) == cast_ends[s];
        return all && slot_step(5, 0) == 63 && slot_step(5, 1) == 13 && slot_step(6, 0) == 7 && slot_step(6, 1) == 7 && slot_step(7, 0) == 14;
    }

    // Part k of actor 3's holder, along its part list (0 past the last).
    uint32_t part(uint32_t k) {
        // The first word at kActor3Pair is the holder's address, its word at 0x24 the first part,
        // and a part's word at 0x10 the next one. Part 0 is thus the first, and part(2) follows
        // two links. The holder must already exist when this is called. Unlike piece, it returns
        // the part itself and not the record found through it.
        uint32_t p = mem().u32(mem().u32(s102::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < k && p != 0; ++i) p = mem().u32(p + 0x10);
        return p;
    }
    // The cast manager and the members under it.
    uint32_t chain_length() {
        uint32_t chain = 0;
        // The manager counts as one, so a manager with three members gives 4, and no manager gives
        // 0. The limit ends the walk even if the links form a loop, so a result of 10 means ten or
        // more.
        for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 10; o = mem().u32(o + 0x08)) ++chain;
        return chain;
    }
};

}  // namespace scene_102_run_test
