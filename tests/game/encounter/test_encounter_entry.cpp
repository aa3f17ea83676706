// The entry chain: the host's states frame by frame from its first state to the
// fight, the set-up's cases of T, the facing bytes and the saturating counter,
// the two-controller scenes, the intro timer and the spawn.
#include <algorithm>
#include <cmath>
#include <map>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace encounter_entry_test {

namespace ev = game::encounter::vram;
namespace cal = game::encounter::callee;
namespace enc = game::encounter;
using gametest::Fake;

class EncounterEntry : public gametest::EncounterTest {
protected:
    EncounterEntry() {
        host_ = run(game::vram::object_create, object_template(3, 0x70000003, 0x100));
        mem().words(enc::kPrepTemplate, {0x73000000, 0x80, 0, 0, 0});
        // The low half of each template's address goes into its type word, so children made from
        // different templates can be told apart by that word.
        for (uint32_t t : {cal::kSideChildTemplate, cal::kSideRecordTemplate, cal::kSideThirdTemplate})
            mem().words(t, {0x73000000 | (t & 0xFFFF), 0x80, 0, 0, 0});
        // The divisor is a double stored high word first: 0x408F4000 followed by 0 is 1000.0,
        // which turns microseconds into the units the intro wait compares.
        mem().f32(enc::kIntroDivisor, 0).u32(enc::kIntroDivisor, 0x408F4000).u32(enc::kIntroDivisor + 4, 0);  // 1000.0
        files_ = &fake(game::vram::request_resource_file).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t file = static_cast<uint32_t>(c->r5) & 0xFFFF;
            requests_.push_back(file);
            // The post-decrement counts refusals down: with refused_[57] = 2, the first two
            // requests see 2 and 1 and are refused, and the third sees 0 and is granted. Files not
            // in the map are granted without gaining an entry.
            c->r2 = refused_.count(file) != 0 && refused_[file]-- > 0 ? 0 : 1;
        });
        for (uint32_t at : {game::vram::code_buffer_release, game::vram::code_buffer_reserve,
                            game::vram::set_encounter_flag, game::vram::sound_play, game::vram::get_demo_mode,
                            game::vram::save_flag_count, ev::side_record_setup_stats, cal::encounter_side_setup,
                            cal::func_80244410_110E170, ev::kind_module_load, ev::encounter_music_start,
                            ev::kind_objects_create})
            stand_[at] = &fake(at);
        // The two values differ so that a copy taken from the wrong side is noticed in the gauge
        // test.
        mem().u16(kOpponentSide + 0x04, 321).u16(kPlayerSide + 0x04, 123);
    }

    uint32_t host() const { return host_; }
    void frame() { run(state_of(host_), host_); }
    // Frames until the host's state is `state` (at most `limit`); the count.
    int frames_until(uint32_t state, int limit = 100) {
        // A frame runs before the first comparison, so a host already in `state` still runs once
        // and the count is at least 1. Reaching the limit gives -1, which no expected count can
        // match.
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (state_of(host_) == state) return n;
        }
        return -1;
    }
    // The load state waits for the byte at 0x63 of both combatants; setting the two stands for
    // their having finished loading.
    void ready_combatants() { mem().u8(player() + 0x63, 1).u8(other() + 0x63, 1); }
    // Zero until the load state has made the child, so a test must get past that point before
    // writing through it.
    uint32_t prep_child() { return mem().u32(host_ + 0x9C); }

    // The stand-ins the fixture made, by address.
    const Fake& stand(uint32_t at) { return *stand_.at(at); }
    std::map<uint32_t, Fake*> stand_;
    std::vector<uint32_t> requests_;
    std::map<uint32_t, int> refused_;  // refusals left per file
    Fake* files_ = nullptr;

private:
    uint32_t host_ = 0;
};

TEST_F(EncounterEntry, PhasesByFrameFromTheFirstStateToTheFight) {
    // The refusals set the frame counts below: two for 57 make three requests, and one each for
    // 271 and 427 make two.
    refused_[57] = 2;
    refused_[271] = 1;
    refused_[427] = 1;
    mem().u16(enc::kSceneId, 5);  // a scene whose opponent a kind module plays
    mem().u32(host() + 0x1C, ev::encounter_start_state);
    // The start time needs more than 32 bits, so that both stored words can be checked: high word
    // 1, low word 0x23456789.
    set_ticks(0x123456789ull);
    struct Row {
        uint32_t state;  // installed after the frame
        uint8_t phase;
    };
    std::vector<Row> seen;
    auto step = [&] {
        frame();
        // State and phase are taken after the frame, so a row shows what the frame installed and
        // not the state that ran.
        seen.push_back({state_of(host()), phase()});
    };
    for (int i = 0; i < 8; ++i) step();  // start, reserve, 57 x3, set-up, 271 x2
    // Frames 3 and 4 are the refusals of file 57 and the fifth is its grant. The set-up on frame 6
    // raises the phase to 1, and the two requests for 271 stay within the load state.
    const std::vector<std::pair<uint32_t, uint8_t>> want = {
        {ev::encounter_reserve_code_state, 0},  {ev::encounter_request_file57_state, 0},
        {ev::encounter_request_file57_state, 0}, {ev::encounter_request_file57_state, 0},
        {ev::encounter_setup_state, 0},          {ev::encounter_load_state, 1},
        {ev::encounter_load_state, 1},           {ev::encounter_load_state, 1}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].state, want[i].first) << "frame " << i + 1;
        EXPECT_EQ(seen[i].phase, want[i].second) << "frame " << i + 1;
    }
    EXPECT_EQ(mem().u32(enc::kStartTime), 0x1u);
    EXPECT_EQ(mem().u32(enc::kStartTime + 4), 0x23456789u);
    EXPECT_EQ(stand(game::vram::sound_play).calls().at(0).a[0], 7u);
    EXPECT_EQ(stand(game::vram::set_encounter_flag).calls().at(0).a[0], 1u);
    EXPECT_EQ(stand(game::vram::code_buffer_reserve).calls().at(0).a[0], 0x36FC0u);
    // Step 1 (no special mode, scene 5): no file 272; then the combatants are waited for.
    frame();
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_load_state);
    // No preparation child may exist while the combatants are still loading.
    EXPECT_EQ(prep_child(), 0u);
    ready_combatants();
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_load_files_state);
    EXPECT_EQ(phase(), 2);
    EXPECT_NE(prep_child(), 0u);
    EXPECT_EQ(mem().u8(host() + 0x90), 0u) << "the load step cleared when loading ends";
    // Sixteen files, one a frame, 427 refused once, then the intro wait.
    EXPECT_EQ(frames_until(ev::encounter_intro_wait_state), 18);
    EXPECT_EQ(phase(), 3);
    // Taking the last 17 requests leaves out the earlier ones for 57 and 271; the repeated 427 is
    // its refusal and retry.
    const std::vector<uint32_t> files(requests_.end() - 17, requests_.end());
    EXPECT_EQ(files, (std::vector<uint32_t>{426, 427, 427, 428, 429, 431, 432, 433, 434, 435, 436, 437, 438, 439, 440,
                                            293, 295}));
    // 273 and 272 must not be asked for in scene 5 without the special mode.
    for (uint32_t f : {57u, 271u, 273u, 272u}) EXPECT_EQ(std::count(requests_.begin(), requests_.end(), f), f == 57 ? 3 : f == 271 ? 2 : 0) << f;
    EXPECT_EQ(stand(ev::kind_module_load).calls().at(0).a[0], other());
    // 31 units of 1000 us since the start.
    set_ticks(0x123456789ull + ticks_for_us(30'999));
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_intro_wait_state);
    set_ticks(0x123456789ull + ticks_for_us(31'000) + 1);
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_ready_wait_state);
    EXPECT_EQ(stand(ev::encounter_music_start).count(), 1u);
    // The ready byte is still zero, so this frame must change nothing.
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_ready_wait_state);
    mem().u8(enc::kReadyByte, 1);
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_spawn_state);
    EXPECT_EQ(phase(), 4);
    // The spawn also waits, for the byte at 0x90 of the preparation child, before the fight can
    // begin.
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_spawn_state);
    mem().u8(prep_child() + 0x90, 1);
    frame();
    EXPECT_EQ(state_of(host()), ev::encounter_fight_state);
    EXPECT_EQ(phase(), 5);
}

TEST_F(EncounterEntry, TheIntroWaitsForBothLoadersAndSkipsTheMusicInDemoMode2) {
    mem().u32(host() + 0x1C, ev::encounter_intro_wait_state);
    // 40,000 us is 40 units, beyond the 31 needed, so when a row stays it is a loader's busy byte
    // that holds it.
    set_ticks(ticks_for_us(40'000));
    for (const auto& [a, b, demo, next, music] :
         {std::tuple<uint8_t, uint8_t, uint32_t, bool, size_t>{1, 0, 0, false, 0}, {0, 1, 0, false, 0},
          {0, 0, 2, true, 0}, {0, 0, 1, true, 1}}) {
        mem().u32(host() + 0x1C, ev::encounter_intro_wait_state);
        mem().u8(enc::kLoaderBusyA, a).u8(enc::kLoaderBusyB, b);
        fake(game::vram::get_demo_mode).returns({demo});
        Fake& m = fake(ev::encounter_music_start);
        frame();
        EXPECT_EQ(state_of(host()) == ev::encounter_ready_wait_state, next) << int(a) << int(b) << demo;
        EXPECT_EQ(m.count(), music) << demo;
    }
}

TEST_F(EncounterEntry, AnInfiniteIntroTimeGoesThroughTheRuntimesConversion) {
    mem().u32(enc::kIntroDivisor, 0).u32(enc::kIntroDivisor + 4, 0);  // 0.0: the quotient is infinite
    mem().u32(host() + 0x1C, ev::encounter_intro_wait_state);
    // With the usual divisor 5,000 us would be 5 units and would wait, so going on here comes from
    // the infinite quotient.
    set_ticks(ticks_for_us(5'000));
    frame();
    ASSERT_EQ(converted().size(), 1u);
    EXPECT_TRUE(std::isinf(converted()[0]));
    EXPECT_EQ(state_of(host()), ev::encounter_ready_wait_state) << "the conversion's large result passes the wait";
}

TEST_F(EncounterEntry, SetUpByTheSelectorByte) {
    struct Case {
        uint8_t t, no_refill, count_enable;
        uint16_t scene;
        uint32_t demo;
        uint16_t count_before;
        uint16_t half_after;  // 0x8017DD90, planted 0x7777
        bool cleared, refilled;
        uint16_t count_after;
    };
    // Selector 0 leaves the side alone and counts the encounter, except in scene 10 or demo mode
    // 2, and the count stops at 0xFFFF. Selectors 1 to 3 clear and refill unless kNoRefill is set,
    // and in these rows they count when kCountEnable is set. Selector 1 stores 5 in the half-word,
    // 2 stores the flag count less 2, here 38, and 3 leaves it.
    const Case cases[] = {
        {0, 0, 0, 5, 0, 7, 0x7777, false, false, 8},   {1, 0, 0, 5, 0, 7, 5, true, true, 7},
        {1, 0, 1, 5, 0, 7, 5, true, true, 8},          {2, 0, 1, 5, 0, 7, 40 - 2, true, true, 8},
        {3, 0, 0, 5, 0, 7, 0x7777, true, true, 7},     {3, 1, 0, 5, 0, 7, 0x7777, false, false, 7},
        {0, 0, 0, 10, 0, 7, 0x7777, false, false, 7},  {0, 0, 0, 5, 2, 7, 0x7777, false, false, 7},
        {0, 0, 0, 5, 0, 0xFFFE, 0x7777, false, false, 0xFFFF}, {0, 0, 0, 5, 0, 0xFFFF, 0x7777, false, false, 0xFFFF},
    };
    fake(game::vram::save_flag_count).returns({40});
    fake(ev::side_record_load_stats).does([](uint8_t* rdram, vuderu_context*) {
        vuderu::store_u16(rdram, enc::kPlayerSide + 0x00, 900);  // the loaded maximum
        vuderu::store_u16(rdram, enc::kPlayerSide + 0x02, 44);
    });
    for (const Case& k : cases) {
        mem().u8(enc::kSetupSelector, k.t).u8(enc::kNoRefill, k.no_refill).u8(enc::kCountEnable, k.count_enable);
        mem().u16(enc::kSceneId, k.scene).u16(enc::kEncounterCount, k.count_before).u16(enc::kSetupHalf, 0x7777);
        fake(game::vram::get_demo_mode).returns({k.demo});
        // Forty-five bytes from 0x338 end at 0x364; the 9s planted at 0x337 and 0x365 are guards
        // that show a clear running past either end.
        mem().fill(kPlayerSide + 0x338, 45, 9).u8(kPlayerSide + 0x365, 9).u8(kPlayerSide + 0x337, 9);
        mem().fill(enc::kEncounterBytes, 40, 0x5A);
        mem().u8(host() + 0xAE, 1).u8(host() + 0xB2, 1).u8(host() + 0x90, 1).u8(enc::kExchangeBegun, 1);
        // The set-up keeps the low 12 bits of the word at 0x30 and the low 29 of the word at 0x38:
        // 0x12345678 becomes 0x678 and 0xE0000001 becomes 1. Bits 29 and 30 of the first are the
        // ones the closing wait looks for, so they must not survive from an earlier fight.
        mem().u32(kPlayerSide + 0x30, 0xFFFFFFFF).u32(kOpponentSide + 0x30, 0x12345678);
        mem().u32(kPlayerSide + 0x38, 0xFFFFFFFF).u32(kOpponentSide + 0x38, 0xE0000001);
        mem().u32(host() + 0x1C, ev::encounter_setup_state);
        frame();
        const std::string at = "T " + std::to_string(k.t) + " scene " + std::to_string(k.scene);
        EXPECT_EQ(mem().u16(enc::kSetupHalf), k.half_after) << at;
        EXPECT_EQ(mem().u8(kPlayerSide + 0x338) == 0 && mem().u8(kPlayerSide + 0x364) == 0, k.cleared) << at;
        EXPECT_EQ(mem().u8(kPlayerSide + 0x365), 9u) << at;
        EXPECT_EQ(mem().u8(kPlayerSide + 0x337), 9u) << at;
        EXPECT_EQ(mem().u16(kPlayerSide + 0x02), k.refilled ? 900u : 44u) << at;
        EXPECT_EQ(mem().u16(enc::kEncounterCount), k.count_after) << at;
        EXPECT_EQ(mem().u32(kPlayerSide + 0x30), 0x00000FFFu);
        EXPECT_EQ(mem().u32(kOpponentSide + 0x30), 0x00000678u);
        EXPECT_EQ(mem().u32(kPlayerSide + 0x38), 0x1FFFFFFFu);
        EXPECT_EQ(mem().u32(kOpponentSide + 0x38), 0x00000001u);
        EXPECT_EQ(mem().bytes(enc::kEncounterBytes, 35), std::vector<uint8_t>(35, 0));
        // Thirty-five of the forty planted bytes are cleared; the next must keep its 0x5A.
        EXPECT_EQ(mem().u8(enc::kEncounterBytes + 35), 0x5Au);
        // The four flags are joined with OR, so one zero result proves that all of them were
        // cleared.
        EXPECT_EQ(mem().u8(host() + 0xAE) | mem().u8(host() + 0xB2) | mem().u8(host() + 0x90) |
                      mem().u8(enc::kExchangeBegun),
                  0u);
        EXPECT_EQ(state_of(host()), ev::encounter_load_state);
        EXPECT_EQ(phase(), 1);
    }
}

TEST_F(EncounterEntry, TheSidesFaceEachOther) {
    fake(ev::side_record_load_stats);
    // The opponent takes the low byte of the base facing and the player that byte plus 0x80,
    // wrapped to eight bits: 0x34 gives 0xB4, 0xF0 gives 0x70 and 0x80 gives 0x00.
    for (const auto& [base, opponent, player] : {std::tuple<uint16_t, uint8_t, uint8_t>{0x1234, 0x34, 0xB4},
                                                 {0x00F0, 0xF0, 0x70}, {0x0080, 0x80, 0x00}}) {
        mem().u16(enc::kBaseFacing, base);
        mem().u32(host() + 0x1C, ev::encounter_setup_state);
        frame();
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D), opponent) << base;
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2D), player) << base;
    }
}

TEST_F(EncounterEntry, LoadingInTheSceneKinds) {
    struct Case {
        uint16_t scene;
        uint8_t special;
        std::vector<uint32_t> files;
        bool two;
    };
    // Scene 5 adds file 272 in the special mode; scenes 10 and 11 take 273 and 272 in place of
    // 271.
    const Case cases[] = {{5, 0, {271}, false}, {5, 1, {271, 272}, false}, {10, {}, {273, 272}, true},
                          {11, 0, {273, 272}, true}, {15, 0, {271}, false}};
    for (const Case& k : cases) {
        requests_.clear();
        std::vector<std::pair<uint32_t, uint32_t>> order;
        for (uint32_t at : {ev::side_record_load_stats, cal::func_80244410_110E170, ev::combatant_part_totals,
                            ev::side_record_copy_player_to_opponent, ev::side_record_init,
                            ev::player_side_derive_values, ev::side_record_derive_value})
            fake(at).does([&order, at](uint8_t*, vuderu_context* c) {
                order.emplace_back(at, static_cast<uint32_t>(c->r4));
                // The derived value differs by side, 11 for the player and 22 for the opponent, so
                // the stores at 0x56 can be traced to the right call.
                c->r2 = at == ev::side_record_derive_value ? (static_cast<uint32_t>(c->r4) == enc::kPlayerSide ? 11 : 22) : 0;
            });
        mem().u16(enc::kSceneId, k.scene).u8(enc::kSpecialMode, k.special);
        ready_combatants();
        mem().u8(host() + 0x90, 0).u32(host() + 0x1C, ev::encounter_load_state);
        // At most three frames, so a load that never ends fails on the state check below instead
        // of hanging.
        for (int i = 0; i < 3 && state_of(host()) == ev::encounter_load_state; ++i) frame();
        EXPECT_EQ(requests_, k.files) << k.scene;
        EXPECT_EQ(state_of(host()), ev::encounter_load_files_state) << k.scene;
        std::vector<std::pair<uint32_t, uint32_t>> want;
        // With two controllers the opponent's stats are loaded and both combatants are totalled;
        // otherwise the opponent's side is copied from the player's and initialised.
        if (k.two)
            want = {{ev::side_record_load_stats, kOpponentSide}, {cal::func_80244410_110E170, kPlayerSide},
                    {cal::func_80244410_110E170, kOpponentSide}, {ev::combatant_part_totals, player()},
                    {ev::combatant_part_totals, other()}};
        else
            want = {{ev::combatant_part_totals, player()}, {ev::side_record_copy_player_to_opponent, 0},
                    {ev::side_record_init, other()}, {ev::player_side_derive_values, 0}};
        want.push_back({ev::side_record_derive_value, kPlayerSide});
        want.push_back({ev::side_record_derive_value, kOpponentSide});
        ASSERT_EQ(order.size(), want.size()) << k.scene;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(order[i].first, want[i].first) << k.scene << " call " << i;
            // A wanted argument of 0 means that it is not checked, just the call's place in the
            // order.
            if (want[i].second != 0) { EXPECT_EQ(order[i].second, want[i].second) << k.scene << " call " << i; }
        }
        EXPECT_EQ(mem().u16(kPlayerSide + 0x56), 11u);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x56), 22u);
    }
}

TEST_F(EncounterEntry, TheGaugeCopyBySelectorAndDemoMode) {
    fake(ev::side_record_init);
    fake(ev::side_record_copy_player_to_opponent);
    // Selector 1 copies the opponent's half-word from 0x04 to 0x06 and selector 2 the player's;
    // demo mode 2 copies the player's whatever the selector, so selector 1 with demo mode 2 copies
    // both.
    for (const auto& [sel, demo, opp, ply] : {std::tuple<uint8_t, uint32_t, bool, bool>{0, 0, false, false},
                                              {1, 0, true, false}, {2, 0, false, true}, {0, 2, false, true},
                                              {1, 2, true, true}}) {
        mem().u16(kOpponentSide + 0x06, 7).u16(kPlayerSide + 0x06, 7).u8(enc::kCopySelector, sel);
        fake(game::vram::get_demo_mode).returns({demo});
        ready_combatants();
        // Load step 3 is planted directly, so the copy is reached in a single frame without the
        // file requests.
        mem().u8(host() + 0x90, 3).u32(host() + 0x1C, ev::encounter_load_state);
        frame();
        EXPECT_EQ(mem().u16(kOpponentSide + 0x06), opp ? 321u : 7u) << int(sel) << " " << demo;
        EXPECT_EQ(mem().u16(kPlayerSide + 0x06), ply ? 123u : 7u) << int(sel) << " " << demo;
    }
}

TEST_F(EncounterEntry, TheSpawnMakesKindObjectsAndTheModulesChildren) {
    for (const auto& [scene, kinds, side_children] : {std::tuple<uint16_t, std::vector<uint32_t>, size_t>{5, {}, 1},
                                                      {15, {}, 1}, {10, {}, 2}}) {
        std::vector<uint32_t> kind_calls;
        fake(ev::kind_objects_create).does([&kind_calls](uint8_t*, vuderu_context* c) {
            kind_calls.push_back(static_cast<uint32_t>(c->r4));
        });
        const uint32_t h = run(game::vram::object_create, object_template(4, 0x70000004, 0x100));
        // The preparation child is made and marked ready by hand, so the spawn state acts on its
        // first run.
        const uint32_t child = run(game::vram::object_create_child, h, enc::kPrepTemplate);
        mem().u32(h + 0x9C, child).u8(child + 0x90, 1).u16(enc::kSceneId, scene);
        run(ev::encounter_spawn_state, h);
        // Scene 5 makes a kind object for the opponent, 15 for the opponent and then the player,
        // and 10 for neither.
        const std::vector<uint32_t> want_kinds = scene == 5    ? std::vector<uint32_t>{other()}
                                                 : scene == 15 ? std::vector<uint32_t>{other(), player()}
                                                               : std::vector<uint32_t>{};
        EXPECT_EQ(kind_calls, want_kinds) << scene;
        std::map<uint32_t, std::vector<uint32_t>> made;  // type word -> field values
        // The preparation child is in this list as well, but under its own type word, which none
        // of the checks below looks up.
        for (uint32_t o : children(h)) {
            const uint32_t type = mem().u32(o + 0x10);
            // Children of the record template carry a side's address in the word at 0x94; the
            // others carry a side number in the byte at 0xA8.
            made[type].push_back(type == (0x73000000 | (cal::kSideRecordTemplate & 0xFFFF)) ? mem().u32(o + 0x94)
                                                                                           : mem().u8(o + 0xA8));
        }
        auto sorted = [](std::vector<uint32_t> v) { std::sort(v.begin(), v.end()); return v; };
        EXPECT_EQ(sorted(made[0x73000000 | (cal::kSideChildTemplate & 0xFFFF)]),
                  side_children == 2 ? (std::vector<uint32_t>{0, 1}) : (std::vector<uint32_t>{0}));
        // The values are sorted before comparing, so the order in which the children were made is
        // left open; the expected pair stands in address order, player first.
        EXPECT_EQ(sorted(made[0x73000000 | (cal::kSideRecordTemplate & 0xFFFF)]),
                  (std::vector<uint32_t>{kPlayerSide, kOpponentSide}));
        EXPECT_EQ(sorted(made[0x73000000 | (cal::kSideThirdTemplate & 0xFFFF)]), (std::vector<uint32_t>{0, 1}));
        EXPECT_EQ(state_of(h), ev::encounter_fight_state);
        EXPECT_EQ(phase(), 5);
    }
}

TEST_F(EncounterEntry, AChildThePoolCouldNotMakeIsNotWrittenThrough) {
    fake(game::vram::object_create_child).returns({0});
    // The ready child comes from object_create, since the child-making routine now answers 0 for
    // everyone.
    const uint32_t child = run(game::vram::object_create, object_template(5, 0x70000005, 0x100));
    mem().u32(host() + 0x9C, child).u8(child + 0x90, 1).u16(enc::kSceneId, 5);
    // The spawn writes at 0x94 and 0xA8 of each child, so with a child address of 0 the writes
    // would land at the start of memory; these markers would show them.
    mem().u32(0x80000094, 0x11111111).u8(0x800000A8, 0x22);
    run(ev::encounter_spawn_state, host());
    EXPECT_EQ(mem().u32(0x80000094), 0x11111111u);
    EXPECT_EQ(mem().u8(0x800000A8), 0x22u);
    // The fight still starts when no child could be made.
    EXPECT_EQ(state_of(host()), ev::encounter_fight_state);
    // A host whose preparation child was never made waits.
    mem().u32(host() + 0x9C, 0).u32(host() + 0x1C, ev::encounter_spawn_state);
    run(ev::encounter_spawn_state, host());
    EXPECT_EQ(state_of(host()), ev::encounter_spawn_state);
}

TEST_F(EncounterEntry, TheSidesAreMeasuredOnTheFloor) {
    // From the player to the other: 13 - 10 = 3 and 0 - (-4) = 4. The squares 9 and 16 follow, and
    // then the distance, the root of 25, which is 5.
    place(kPlayerState, 10.0f, -4.0f);
    place(kOtherState, 13.0f, 0.0f);
    run(ev::encounter_measure_sides, host());
    const uint32_t m = enc::kSideMeasures;
    EXPECT_EQ(f32(m + 0x00), 3.0f);
    EXPECT_EQ(f32(m + 0x04), 4.0f);
    EXPECT_EQ(f32(m + 0x08), 9.0f);
    EXPECT_EQ(f32(m + 0x0C), 16.0f);
    EXPECT_EQ(f32(m + 0x10), 5.0f);
}

TEST_F(EncounterEntry, SpecialModeAnswersTheByte) {
    // The answer is 0 or 1 and not the byte itself: 0xFF must also give 1.
    for (const auto& [b, want] : {std::pair<uint8_t, uint32_t>{0, 0}, {1, 1}, {0xFF, 1}}) {
        mem().u8(enc::kSpecialMode, b);
        EXPECT_EQ(run(ev::encounter_special_mode), want);
    }
}

}  // namespace encounter_entry_test
