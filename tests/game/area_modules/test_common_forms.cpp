// The common routines of the area modules of areas 50-99: every copy in code
// files 18-22 at its address, run through the lookup with the services it
// calls recorded, against the copies' tables (next state, kind, ready routine,
// signal word, cast slot, flag, sound, script).
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/area_50/area_50.h"
#include "game/area_60/area_60.h"
#include "game/area_70/area_70.h"
#include "game/area_80/area_80.h"
#include "game/area_90/area_90.h"
#include "game/area_modules/common_forms.h"
#include "game/code_files.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_60.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "tests/game/game_fixture.h"
#include "tests/game/listing_check.h"

namespace common_forms_test {

namespace gv = game::vram;
namespace fo = game::field_objects::vram;
namespace cm = game::area_modules::common;

// For copies with nothing to tell them apart but their place: the idle and empty tables, and later
// the list of effect states.
struct At {
    uint32_t file, vram;
};
struct Next {
    uint32_t file, vram, next;
};
struct ScriptStart {
    uint32_t file, vram, script, next;
};
// The two tables using this type pair up row by row: a files-wait row's then is the address of the
// create row with the same file and kind. For kind 46 in file 18 the wait at 0x80240C44 leads to
// 0x80240C8C, whose ready routine is 0x80240CE8.
struct Kind {
    uint32_t file, vram;
    uint16_t kind;
    uint32_t then;  // the create copy (files wait) or the ready routine (create)
};
// The word is the address of a pointer, not of the object: the routine loads the object from there
// and stores into it.
struct Signal {
    uint32_t file, vram, word;
};
// Slots 0 and 1 are the two that the tests can tell apart, because the fade test puts its second
// object in slot 1 - slot. Another slot number here would need that line changed.
struct Fade {
    uint32_t file, vram, slot;
};
struct FlagSound {
    uint32_t file, vram;
    uint16_t flag, sound;
    uint32_t next;
};

// Several of these are where other tables end: five of the eight kScriptRun rows name an address
// from this list as their next state, such as 0x80240C38 in file 18.
constexpr At kIdle[] = {
    {18, 0x80240C38}, {18, 0x80241F3C}, {18, 0x8024260C}, {19, 0x80240994}, {19, 0x80240A68}, {20, 0x80241214},
    {20, 0x802418D4}, {20, 0x80241FD4}, {20, 0x802435AC}, {20, 0x80243B04}, {20, 0x80243D88}, {20, 0x80244248},
    {21, 0x80240C74}, {21, 0x80240F00}, {21, 0x802410F4}, {21, 0x80241494}, {21, 0x80244FCC}, {21, 0x80245674},
    {21, 0x802459C8}, {22, 0x80240BB8}, {22, 0x80241B24}, {22, 0x802422C8}, {22, 0x802424EC}};
// These are held to the same test as the idle copies. The separate table keeps the two groups
// countable in the listing test.
constexpr At kEmpty[] = {{18, 0x80241D7C}, {18, 0x802444D4}, {18, 0x802454BC}, {18, 0x80247C4C},
                         {18, 0x80247FA0}, {18, 0x80248930}, {18, 0x80248D08}, {22, 0x80240904}};
// Five rows lead straight into a kScriptRun row, for instance 0x80242428 to 0x80242460 in file 18.
// The other four, all in file 22, lead to routines of that file's own.
constexpr Next kCastWait[] = {{18, 0x80242428, 0x80242460}, {21, 0x80240E94, 0x80240ECC}, {21, 0x8024133C, 0x80241374},
                              {22, 0x80240AD4, 0x80240B0C}, {22, 0x80241764, 0x8024179C}, {22, 0x8024187C, 0x802418B4},
                              {22, 0x80241AB8, 0x80241AF0}, {22, 0x80241C7C, 0x80241CB4}, {22, 0x80241EF4, 0x80241F2C}};
constexpr Next kScriptRun[] = {{18, 0x80240C04, 0x80240C38}, {18, 0x80241F08, 0x80241F3C}, {18, 0x80242460, 0x80242494},
                               {21, 0x80240ECC, 0x80240F00}, {21, 0x802410C0, 0x802410F4}, {21, 0x80241374, 0x802413A8},
                               {22, 0x8024179C, 0x802417D0}, {22, 0x80241AF0, 0x80241B24}};
// In file 21 the next state is the handover copy at 0x8024201C; in file 18 it is one of the file's
// own trigger routines.
constexpr ScriptStart kScriptStart[] = {{18, 0x80242178, 0x80257618, 0x802421D8},
                                        {21, 0x80241FBC, 0x8024F26C, 0x8024201C}};
// File 18 hands over to an address below 0x802408F0, outside the code of the area files, so this
// target has no row in the listing test.
constexpr Next kHandover[] = {{18, 0x80242218, 0x80127014}, {21, 0x8024201C, 0x80242044}};
constexpr Kind kFilesWait[] = {{18, 0x80240C44, 46, 0x80240C8C}, {18, 0x80240D6C, 50, 0x80240DB4},
                               {21, 0x802413F0, 50, 0x80241438}, {21, 0x802414A0, 49, 0x802414E8},
                               {22, 0x80240BC4, 49, 0x80240C0C}};
// Three of the ready routines, 0x80240E10, 0x80241544 and 0x80240C68, are the layered set-ups run
// in test_common_effects.cpp. The one at 0x80241494 is an idle copy.
constexpr Kind kActorCreate[] = {{18, 0x80240C8C, 46, 0x80240CE8}, {18, 0x80240DB4, 50, 0x80240E10},
                                 {21, 0x80241438, 50, 0x80241494}, {21, 0x802414E8, 49, 0x80241544},
                                 {22, 0x80240C0C, 49, 0x80240C68}};
constexpr Next kSignalKindLoad[] = {{18, 0x80241184, 0x802411D4}, {21, 0x80241854, 0x802418A4},
                                    {22, 0x80240F78, 0x80240FC8}};
// File 18 has two copies that differ just in the word they read, which is why the test fills both
// words with different objects.
constexpr Signal kObjectSignal[] = {{18, 0x802408F0, 0x801BCCF0}, {18, 0x80240904, 0x801BCCF4},
                                    {21, 0x80241100, 0x801BCCF0}, {22, 0x802408F0, 0x801BCCF0}};
constexpr Fade kFade[] = {{18, 0x80241B70, 0}, {21, 0x80241114, 0}, {22, 0x802419EC, 1}};
constexpr FlagSound kFlagSound[] = {{18, 0x802446CC, 326, 299, 0x80244714}, {21, 0x80243824, 421, 417, 0x8024386C}};

// The base fixture supplies memory, fakes and run. This class adds the loading of a code file and
// one way of checking a state change, so that each test can walk its table with the same few
// calls.
class CommonForms : public gametest::GameTest {
protected:
    // The second object starts 0x200 after the first, clear of its 0xB4 bytes, so a store meant
    // for one cannot reach the other. kParts is just passed on as the second argument; no part
    // records are built here.
    static constexpr uint32_t kObject = 0x80300000, kOther = 0x80300200, kParts = 0x8008DA88;
    // Tests with a table call this at the start of each row. Without it the counts, the countdown
    // and the parameter of one copy would carry over into the checks of the next.
    void SetUp() override {
        for (uint32_t o : {kObject, kOther}) mem().fill(o, 0xB4, 0);
        set_state = &fake(gv::object_set_state);
    }
    // Code file `file` in the slot: its rows at their addresses.
    void load(uint32_t file) {
        // Rows of different files share addresses: 0x802408F0 belongs to all five of them. The
        // file has to be loaded before the address is run, or the lookup could find another file's
        // routine.
        for (auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
    // Calling this repeatedly plays successive frames of one state. The file's rows are registered
    // again each time, but the object's memory is left as the previous frame made it.
    void run_copy(uint32_t file, uint32_t at) {
        load(file);
        run(at, kObject, kParts);
    }
    std::string where(uint32_t file, uint32_t at) {
        char s[48];
        std::snprintf(s, sizeof s, "file %u copy 0x%08X", file, at);
        return s;
    }
    // n is the total since SetUp, not since the last check, so a second check after one state
    // change passes 1 and not 0. The object and next state are compared for the latest call.
    void expect_set_state(std::size_t n, uint32_t next, const std::string& w) {
        ASSERT_EQ(set_state->count(), n) << w;
        // With no calls recorded there is no last call to read, so a check for zero ends here and
        // next is ignored.
        if (n == 0) return;
        EXPECT_EQ(set_state->calls().back().a[0], kObject) << w;
        EXPECT_EQ(set_state->calls().back().a[1], next) << w;
    }
    gametest::Fake* set_state = nullptr;
};

// The empty form's copies take their arguments and do nothing: no call, no
// word of the object changed.
TEST_F(CommonForms, IdleAndEmptyCopiesCallNothingAndWriteNothing) {
    std::vector<At> all(std::begin(kIdle), std::end(kIdle));
    all.insert(all.end(), std::begin(kEmpty), std::end(kEmpty));
    // The pattern lets a store of zero show up too, which the cleared object from SetUp would
    // hide.
    mem().fill(kObject, 0xB4, 0x5A);
    for (const At& c : all) {
        run_copy(c.file, c.vram);
        // All 45 words of the object are compared after each single copy, so a failure names the
        // copy that wrote.
        for (uint32_t i = 0; i < 0xB4; i += 4) ASSERT_EQ(mem().u32(kObject + i), 0x5A5A5A5Au) << where(c.file, c.vram);
    }
    // SetUp is not repeated in this test, so one check at the end covers the runs of all 31
    // copies.
    EXPECT_EQ(set_state->count(), 0u);
}

// Each waits on its service and installs its own next state once it answers.
TEST_F(CommonForms, CastWaitAndScriptRunInstallTheirNextStateInTheFrameTheirServiceAnswers) {
    // Both forms have the same shape, ask a service and move on when it answers, so one loop
    // serves them. Just the service and the table change.
    for (const auto& [service, table] : {std::pair{fo::field_script_cast_ready, std::vector<Next>(std::begin(kCastWait), std::end(kCastWait))},
                                         std::pair{fo::field_script_run, std::vector<Next>(std::begin(kScriptRun), std::end(kScriptRun))}}) {
        for (const Next& c : table) {
            SetUp();
            // The answers are used up one per call: not ready in frames one and two, ready in
            // frame three. The state must change in that third frame, not in the one after it.
            auto& f = fake(service).returns({0, 0, 1});
            const std::string w = where(c.file, c.vram);
            run_copy(c.file, c.vram);
            run_copy(c.file, c.vram);
            expect_set_state(0, 0, w);
            run_copy(c.file, c.vram);
            expect_set_state(1, c.next, w);
            // Three frames and three questions: the copy asks once a frame, and again in the frame
            // where it moves on.
            ASSERT_EQ(f.count(), 3u) << w;
            EXPECT_EQ(f.calls()[0].a[0], kObject) << w;
        }
    }
}

TEST_F(CommonForms, ScriptStartCastsTheObjectAndTheClass0ParentAndMovesOnWhateverTheCastTestSays) {
    for (const ScriptStart& c : kScriptStart) {
        SetUp();
        // Each fake adds its name as it is called, so the sequence across four different services
        // can be compared in one go at the end.
        std::vector<std::string> order;
        const auto log = [&](const char* name) {
            return [&order, name](uint8_t*, vuderu_context* ctx) {
                order.push_back(name);
                // r2 is the MIPS return register. Setting it to 0 gives each service a definite
                // answer in place of whatever was left in the register.
                ctx->r2 = 0;
            };
        };
        auto& freeze = fake(gv::object_set_freezable).does(log("freezable"));
        auto& init = fake(fo::field_script_init).does(log("init"));
        // The slots are checked from inside the cast test because that is when they must be
        // filled. Filling them after the call would look the same at the end of the routine but
        // leave the service without its cast.
        fake(fo::field_script_cast_ready).does([&](uint8_t* rdram, vuderu_context* ctx) {
            order.push_back("cast_ready");
            EXPECT_EQ(game::load_u32(rdram, cm::cast_slot(0)), kObject);
            EXPECT_EQ(game::load_u32(rdram, cm::cast_slot(1)), kOther);
            ctx->r2 = 0;  // not ready: the copy moves on all the same
        });
        set_state->does(log("set_state"));
        // Both slots are emptied first, so the objects found in them later were put there by this
        // run.
        mem().u32(cm::kClass0Parent, kOther).u32(cm::cast_slot(0), 0).u32(cm::cast_slot(1), 0);
        const std::string w = where(c.file, c.vram);
        run_copy(c.file, c.vram);
        EXPECT_EQ(order, (std::vector<std::string>{"freezable", "init", "cast_ready", "set_state"})) << w;
        EXPECT_EQ(freeze.calls()[0].a[0], kObject) << w;
        EXPECT_EQ(init.calls()[0].a[0], kObject) << w;
        // The script's address goes in as the second argument, behind the object. It is one of two
        // things that differ between the copies; the other is the next state.
        EXPECT_EQ(init.calls()[0].a[1], c.script) << w;
        expect_set_state(1, c.next, w);
    }
}

TEST_F(CommonForms, HandoverInstallsItsTargetAndCallsNothingElse) {
    for (const Next& c : kHandover) {
        SetUp();
        // Nothing is prepared but the object, and a single frame has to be enough: the form waits
        // for no service, flag or countdown.
        run_copy(c.file, c.vram);
        expect_set_state(1, c.next, where(c.file, c.vram));
    }
}

TEST_F(CommonForms, KindFilesWaitAsksForTheKindEveryFrameUntilResidentThenInstallsTheCreate) {
    for (const Kind& c : kFilesWait) {
        SetUp();
        auto& load_kind = fake(gv::load_object_kind).returns({0, 0, 1});
        // A value that is easy to recognise shows that the third argument is read from the object.
        // The kind in the fourth argument comes from the copy itself.
        mem().u16(kObject + cm::kParameter, 0x1234);
        const std::string w = where(c.file, c.vram);
        for (int i = 0; i < 2; ++i) run_copy(c.file, c.vram);
        expect_set_state(0, 0, w);
        run_copy(c.file, c.vram);
        expect_set_state(1, c.then, w);
        ASSERT_EQ(load_kind.count(), 3u) << w;
        // The request has to be complete in each frame, not just in the first, so all three
        // recorded calls are compared.
        for (const auto& call : load_kind.calls()) {
            EXPECT_EQ(call.a[0], kObject) << w;
            EXPECT_EQ(call.a[1], gv::release_kind_actor) << w;
            EXPECT_EQ(call.a[2], 0x1234u) << w;
            EXPECT_EQ(call.a[3], c.kind) << w;
        }
    }
}

TEST_F(CommonForms, KindActorCreateStoresRoutinesAAndCThenMakesTheActorWithFlags0Side4AndItsReadyRoutine) {
    for (const Kind& c : kActorCreate) {
        SetUp();
        auto& freeze = fake(gv::object_set_freezable);
        // The checks sit inside the fake because order matters: routines A and C must be in the
        // object, and the freezable call made, before the actor service starts. Afterwards the
        // order could no longer be seen.
        auto& create = fake(gv::create_kind_actor_default).does([&](uint8_t* rdram, vuderu_context* ctx) {
            EXPECT_EQ(game::load_u32(rdram, kObject + cm::kRoutineA), gv::actor_routine_a);
            EXPECT_EQ(game::load_u32(rdram, kObject + cm::kRoutineC), gv::actor_routine_c);
            EXPECT_EQ(freeze.count(), 1u);
            ctx->r2 = 0;
        });
        const std::string w = where(c.file, c.vram);
        run_copy(c.file, c.vram);
        ASSERT_EQ(create.count(), 1u) << w;
        const auto& call = create.calls()[0];
        EXPECT_EQ(call.a[0], kObject) << w;
        EXPECT_EQ(call.a[1], c.kind) << w;
        EXPECT_EQ(call.a[2], 0u) << w;
        EXPECT_EQ(call.a[3], 4u) << w;
        // The first four arguments travel in registers, so the ready routine, the fifth, is found
        // as the first word on the stack.
        EXPECT_EQ(call.stack[0], c.then) << w;
        expect_set_state(0, 0, w);  // the actor service installs the state
    }
}

TEST_F(CommonForms, SignalKindLoadWaitsForItsCountdownThenLoadsKind9AndKeepsTheCountdown) {
    for (const Next& c : kSignalKindLoad) {
        SetUp();
        auto& load_kind = fake(gv::load_object_kind).returns({0, 1});
        mem().u16(kObject + cm::kParameter, 5);
        const std::string w = where(c.file, c.vram);
        // While the countdown is 0 the copy does not even ask for the kind, unlike the files wait,
        // which asks from its first frame.
        for (int i = 0; i < 3; ++i) run_copy(c.file, c.vram);
        EXPECT_EQ(load_kind.count(), 0u) << w << ": nothing while the countdown is 0";
        // The top bit makes this negative as a signed halfword. The copy must accept it, so the
        // test is for nonzero and not for a value above 0 or equal to 1.
        mem().u16(kObject + cm::kCountdown, 0x8001);
        // The first answer is 0, so this frame asks and stays. The next one gets 1 and changes
        // state, which makes two requests in all.
        run_copy(c.file, c.vram);
        expect_set_state(0, 0, w);
        run_copy(c.file, c.vram);
        expect_set_state(1, c.next, w);
        ASSERT_EQ(load_kind.count(), 2u) << w;
        // The release routine passed here is not the one the files waits pass. They give
        // release_kind_actor, this form gives kind_release_routine.
        EXPECT_EQ(load_kind.calls()[1].a[1], gv::kind_release_routine) << w;
        EXPECT_EQ(load_kind.calls()[1].a[2], 5u) << w;
        EXPECT_EQ(load_kind.calls()[1].a[3], 9u) << w;
        // The state installed next therefore starts with the signal still in its countdown.
        // Clearing it here would change what that state sees in its first frame.
        EXPECT_EQ(mem().u16(kObject + cm::kCountdown), 0x8001) << w << ": not cleared";
    }
}

// Only the object of the copy's own signal word is woken, with exactly the
// halfword 1.
TEST_F(CommonForms, ScriptObjectSignalStores1InTheCountdownOfItsOwnSignalWordsObjectOnly) {
    for (const Signal& c : kObjectSignal) {
        SetUp();
        // Whichever word the row names, the remaining one gets the second object. A copy that
        // reads the wrong word then wakes kOther, and the last check of the loop reports it.
        const uint32_t other_word = c.word == cm::kSignalA ? cm::kSignalB : cm::kSignalA;
        mem().u32(c.word, kObject).u32(other_word, kOther);
        // The patterns show the width of the store. A halfword 1 at 0x92 turns 0xAAAAAAAA into
        // 0xAAAA0001; a wider store would disturb the upper half or the word at 0x94.
        mem().u32(kObject + 0x90, 0xAAAAAAAA).u32(kOther + 0x90, 0xAAAAAAAA).u32(kObject + 0x94, 0xBBBBBBBB);
        const std::string w = where(c.file, c.vram);
        run_copy(c.file, c.vram);
        EXPECT_EQ(mem().u32(kObject + 0x90), 0xAAAA0001u) << w;
        EXPECT_EQ(mem().u32(kObject + 0x94), 0xBBBBBBBBu) << w;
        EXPECT_EQ(mem().u32(kOther + 0x90), 0xAAAAAAAAu) << w << ": the other signal word's object";
    }
}

TEST_F(CommonForms, CastFadeBeginFadesUnderItsOwnCastSlotsObject) {
    for (const Fade& c : kFade) {
        SetUp();
        auto& fade = fake(gv::screen_fade_begin);
        // With two slots in play, 1 - slot picks the other: slot 0 puts kOther in 1, and slot 1
        // puts it in 0.
        mem().u32(cm::cast_slot(c.slot), kObject).u32(cm::cast_slot(1 - c.slot), kOther);
        const std::string w = where(c.file, c.vram);
        load(c.file);
        // The arguments are rubbish on purpose: if the copy passed its own a0 on as the fade's
        // object, the check of a[0] would see 0x12345678.
        run(c.vram, 0x12345678, 0x9ABCDEF0);  // a0 and a1 are not read
        ASSERT_EQ(fade.count(), 1u) << w;
        const auto& call = fade.calls()[0];
        EXPECT_EQ(call.a[0], kObject) << w;
        // The three arguments are joined with OR, so the result is 0 exactly when all of them are
        // 0.
        EXPECT_EQ(call.a[1] | call.a[2] | call.a[3], 0u) << w;
        // The remaining four arguments are read from the stack in order: 15, 0, 2, 0. All copies
        // share them; the slot is the one thing that varies.
        EXPECT_EQ(call.stack[0], 15u) << w;
        EXPECT_EQ(call.stack[1], 0u) << w;
        EXPECT_EQ(call.stack[2], 2u) << w;
        EXPECT_EQ(call.stack[3], 0u) << w;
    }
}

// The host's guard: an empty signal word or cast slot is reported and nothing
// is written or begun; the game's code would write at 0x92 or fade under 0.
TEST_F(CommonForms, AnEmptySignalWordOrCastSlotWritesNothingAndBeginsNoFade) {
    auto& fade = fake(gv::screen_fade_begin);
    mem().u32(cm::kSignalA, 0).u32(cm::kSignalB, 0).u32(cm::cast_slot(0), 0).u32(cm::cast_slot(1), 0);
    // This word covers the halfword at offset 0x92 from address 0, where a signal through an empty
    // word would land. An unchanged pattern shows that nothing was stored there.
    mem().u32(0x80000090, 0x77777777);
    // SetUp is not repeated, so the emptied words and slots hold for all four signal copies and
    // all three fade copies.
    for (const Signal& c : kObjectSignal) run_copy(c.file, c.vram);
    for (const Fade& c : kFade) run_copy(c.file, c.vram);
    EXPECT_EQ(mem().u32(0x80000090), 0x77777777u);
    EXPECT_EQ(fade.count(), 0u);
}

TEST_F(CommonForms, FlagSoundWaitPlaysItsSoundAndMovesOnOnceItsFlagIsSet) {
    for (const FlagSound& c : kFlagSound) {
        SetUp();
        // The flag is clear in the first frame and set in the second, which separates waiting from
        // moving on: no sound and no state in the first, one of each in the second.
        auto& flag = fake(gv::event_flag_test).returns({0, 1});
        auto& sound = fake(gv::sound_play_twin);
        const std::string w = where(c.file, c.vram);
        run_copy(c.file, c.vram);
        EXPECT_EQ(sound.count(), 0u) << w;
        expect_set_state(0, 0, w);
        run_copy(c.file, c.vram);
        ASSERT_EQ(flag.count(), 2u) << w;
        // The flag number is taken from the second call, the one that was answered with 1, so it
        // is the flag that let the sound through.
        EXPECT_EQ(flag.calls()[1].a[0], c.flag) << w;
        ASSERT_EQ(sound.count(), 1u) << w;
        EXPECT_EQ(sound.calls()[0].a[0], c.sound) << w;
        expect_set_state(1, c.next, w);
    }
}

// File 22's own routines, in address order.
constexpr uint32_t kFile22Own[] = {
    0x8024090C, 0x8024096C, 0x80240B0C, 0x8024167C, 0x80241708, 0x802417D0, 0x8024180C, 0x802418B4,  // events A-C
    0x802419B4, 0x80241A34, 0x80241B30, 0x80241B8C, 0x80241CB4, 0x80241DCC, 0x80241E1C, 0x80241F2C,  // exit, D-F
    0x80240FC8, 0x80241518,                                                                          // beacon
    0x80242034, 0x802422D4, 0x802424F8,                                                              // their set-ups
    0x80242140, 0x8024217C, 0x80242220, 0x8024225C, 0x80242414, 0x8024247C, 0x80242690, 0x802426D8,  // lift, gate, glow
    0x802427CC, 0x802428B8, 0x802428F8, 0x8024294C,                                                  // storm
    0x802429C0,                                                                                      // flame spawner
    0x80242A20, 0x80242A68, 0x80242AB8, 0x80242B3C,                                                  // collapse: shared
    0x80242C38, 0x802432FC, 0x8024341C, 0x80243880, 0x80244218, 0x80244444,  // scene A, flames
    0x802444B0, 0x8024569C, 0x80245B04,                                      // scene B
};

// The listings of files 18-22: every copy of the tables above, of the timed
// effect states (their runs: test_common_effects.cpp), file 18's event scene
// (area_50/test_event_scene.cpp), kind-9 object and glow (area_50/test_kind9_and_glow.cpp),
// triggers (area_50/test_triggers.cpp), arena (the other tests of area_50/) and file 19's own three routines, each once, in address order, inside the file's code; nothing else yet.
TEST(AreaModuleListing, Files18To22HoldEveryCopyOfTheCommonRoutinesAndFile19ItsOwnThree) {
    // The expected addresses are collected by file in whatever order the tables give them and
    // sorted later. An address that gets into two lists stays in twice and makes the comparison
    // fail.
    std::map<uint32_t, std::vector<uint32_t>> expected;
    // The name is not used by the function; it labels the calls below for the reader.
    const auto add = [&](const char*, uint32_t file, uint32_t at) { expected[file].push_back(at); };
    for (const At& c : kIdle) add("idle", c.file, c.vram);
    for (const At& c : kEmpty) add("empty", c.file, c.vram);
    for (const Next& c : kCastWait) add("cast_wait", c.file, c.vram);
    for (const Next& c : kScriptRun) add("script_run", c.file, c.vram);
    for (const ScriptStart& c : kScriptStart) add("script_start", c.file, c.vram);
    for (const Next& c : kHandover) add("handover", c.file, c.vram);
    for (const Kind& c : kFilesWait) add("files_wait", c.file, c.vram);
    for (const Kind& c : kActorCreate) add("actor_create", c.file, c.vram);
    for (const Next& c : kSignalKindLoad) add("signal_kind_load", c.file, c.vram);
    for (const Signal& c : kObjectSignal) add("object_signal", c.file, c.vram);
    for (const Fade& c : kFade) add("fade", c.file, c.vram);
    for (const FlagSound& c : kFlagSound) add("flag_sound", c.file, c.vram);
    // The table sizes are pinned as well as the addresses, so a row dropped from a table is
    // reported here by its form before the long comparison of addresses.
    EXPECT_EQ(std::size(kIdle), 23u);
    EXPECT_EQ(std::size(kEmpty), 8u);
    EXPECT_EQ(std::size(kCastWait), 9u);
    EXPECT_EQ(std::size(kScriptRun), 8u);
    std::size_t copies = 0;
    for (const auto& [file, v] : expected) copies += v.size();
    // The twelve tables add up as 23 + 8 + 9 + 8 + 2 + 2 + 5 + 5 + 3 + 4 + 3 + 2 = 74. The effect
    // states and the files' own routines are added after this and do not count.
    EXPECT_EQ(copies, 74u);
    // The timed effect states: 7 copies in file 18, 9 in 21 and in 22.
    const At effects[] = {{18, 0x80240E10}, {18, 0x80240F94}, {18, 0x80240FFC}, {18, 0x80241078}, {18, 0x802415DC},
                          {18, 0x80241630}, {18, 0x802416A8}, {21, 0x80241544}, {21, 0x802416C8}, {21, 0x80241730},
                          {21, 0x802417AC}, {21, 0x802417F0}, {21, 0x80241C8C}, {21, 0x80241CE0}, {21, 0x80241D58},
                          {21, 0x80241F00}, {22, 0x80240C68}, {22, 0x80240DEC}, {22, 0x80240E54}, {22, 0x80240ED0},
                          {22, 0x80240F14}, {22, 0x802413B8}, {22, 0x8024140C}, {22, 0x80241484}, {22, 0x8024162C}};
    // These addresses repeat the tables of test_common_effects.cpp, which this file does not
    // include. A copy added there has to be added here too.
    for (const At& c : effects) expected[c.file].push_back(c.vram);
    // With the two idle copies of file 19 these three make its five rows.
    for (uint32_t at : {0x802408F0u, 0x802409A0u, 0x802409DCu}) expected[19].push_back(at);
    // File 18's event scene: set-up, cast, the two respawn countdowns, the shrink and five callbacks.
    for (uint32_t at : {0x80240918u, 0x80240928u, 0x80240964u, 0x802409B4u, 0x80240B80u, 0x80240CE8u, 0x80240D34u,
                        0x802410BCu, 0x8024114Cu, 0x80241D84u, 0x80241DA4u, 0x80241DB8u})
        expected[18].push_back(at);
    // File 18's kind-9 object (set-up, rise, fade-out) and glow (start, brighten, flicker).
    for (uint32_t at : {0x802411D4u, 0x8024173Cu, 0x80241854u, 0x802418C4u, 0x80241A54u, 0x80241AD4u})
        expected[18].push_back(at);
    // File 18's triggers A-D, exit pair, proximity trigger and encounter sounds.
    for (uint32_t at : {0x80241BB8u, 0x80241C18u, 0x80241CA0u, 0x80241CD4u, 0x80241DE0u, 0x80241EB0u, 0x80241F48u,
                        0x80242048u, 0x80242080u, 0x802420FCu, 0x802421D8u, 0x80242240u, 0x80242310u, 0x80242344u,
                        0x80242364u, 0x80242494u, 0x80242524u, 0x80242560u, 0x802425ACu})
        expected[18].push_back(at);
    // File 18's arena: the beast, the room objects, the second actor's contact,
    // set-up and intro, finale and release, the marker, the standing effect's
    // low camera and sound (area_50/).
    for (uint32_t at : {0x80242620u, 0x80242714u, 0x80242868u, 0x802429C0u, 0x80242A5Cu, 0x80242B30u, 0x80242BC4u,
                        0x80242C60u, 0x80242D98u, 0x80242E5Cu, 0x80242FE0u, 0x8024312Cu, 0x802431FCu, 0x8024339Cu,
                        0x8024368Cu, 0x802437C4u, 0x802438BCu, 0x80243AF0u, 0x80243B94u, 0x80243C54u, 0x80243D20u,
                        0x80243E0Cu, 0x80243F08u, 0x80243F68u, 0x802442FCu, 0x80244418u, 0x80244458u, 0x802444DCu,
                        0x802445BCu, 0x80244600u, 0x80244714u, 0x80244788u, 0x802447F0u, 0x802448BCu, 0x8024490Cu,
                        0x8024495Cu, 0x802449ACu, 0x802449FCu, 0x80244AB0u, 0x80244CECu, 0x80244F28u, 0x80245010u, 0x802450F8u, 0x802451ECu, 0x80245360u, 0x802453E0u,
                        0x802454C4u, 0x8024557Cu, 0x8024564Cu, 0x80245A4Cu, 0x80245B90u, 0x80245C58u, 0x80245D78u, 0x80245EBCu,
                        0x80245F84u, 0x802462CCu, 0x80246410u, 0x80246488u,
                        0x80246814u, 0x80246964u, 0x80246AA8u, 0x80246B68u, 0x80246C5Cu, 0x80246DA0u,
                        0x80246E60u, 0x80246F24u, 0x8024700Cu, 0x80247224u, 0x802472C8u, 0x80247420u, 0x802474E4u, 0x802475F0u, 0x80247754u, 0x8024786Cu,
                        0x80247A1Cu, 0x80247B20u, 0x80247FA8u, 0x802488D0u, 0x80248938u, 0x80248998u, 0x80248AD0u, 0x80248B4Cu, 0x80248E34u})
        expected[18].push_back(at);
    // File 18's drop and volley sequence, thrown objects and standing effect:
    // with these the file is complete.
    for (uint32_t at : {0x80247C54u, 0x80247EB0u, 0x80247FECu, 0x80248280u, 0x80248484u, 0x80248738u, 0x802487ACu,
                        0x80248860u, 0x80248D10u, 0x80248D34u, 0x80248FA0u, 0x802490C4u, 0x802491C4u, 0x802492E8u,
                        0x8024951Cu, 0x80249704u, 0x80249A58u, 0x8024A168u, 0x8024AAECu, 0x8024AF84u, 0x8024B2FCu,
                        0x8024B5B0u, 0x8024BCE4u, 0x8024C58Cu, 0x8024CA4Cu})
        expected[18].push_back(at);
    // File 20's room objects (area_70/test_listing.cpp).
    for (uint32_t at : {0x802435B8u, 0x8024363Cu, 0x802436C0u, 0x80243724u, 0x802437F0u, 0x802438F8u, 0x802439B4u,
                        0x80243A74u, 0x802408F0u, 0x8024092Cu, 0x80241FE0u, 0x80242BE0u, 0x80243260u, 0x802432C0u, 0x8024332Cu,
                        0x80240950u, 0x80240CF8u, 0x80240DF4u, 0x80240E8Cu, 0x80240EF8u, 0x80240F7Cu, 0x80241068u,
                        0x80241220u, 0x802413A0u, 0x80241420u, 0x802414B8u, 0x80241524u, 0x802415B4u, 0x802416ECu,
                        0x802418E0u, 0x80241A68u, 0x80241AE8u, 0x80241B80u, 0x80241BECu, 0x80241C7Cu, 0x80241DB4u,
                        0x802430FCu, 0x80243224u, 0x80243B10u, 0x80243B3Cu, 0x80243B88u, 0x80243C84u, 0x80243D1Cu,
                        0x80243D94u, 0x80243F38u, 0x80244074u, 0x802440D8u})
        expected[20].push_back(at);
    // File 22's own routines (area_90/).
    for (uint32_t at : kFile22Own) expected[22].push_back(at);
    // File 21's own routines: the humming light and lamp, the look, the lift, the alarm light, the floors, the spiral risers, the moving pieces, the pulsing glow, the area light and
    // the scenery set-ups and the kind-9 effect object (area_80/).
    for (uint32_t at : {0x80242200u, 0x802423B4u, 0x80242688u, 0x802427B4u, 0x80242810u, 0x8024286Cu, 0x80242A24u, 0x80242A6Cu, 0x80242BE8u, 0x80242C38u, 0x80242CB8u,
                        0x80242D08u, 0x80242D88u, 0x80242DD8u, 0x80242DF8u, 0x80242E40u, 0x80242FE8u, 0x802432D4u,
                        0x8024345Cu, 0x802434C4u, 0x8024358Cu, 0x802436A8u, 0x802436C8u, 0x80243A2Cu, 0x802440B4u,
                        0x80244110u, 0x80244458u, 0x8024386Cu, 0x802438E0u, 0x80243958u,
                        0x80243990u, 0x80243A00u, 0x80244478u, 0x8024475Cu, 0x802445E8u, 0x80244644u, 0x80244720u, 0x80244904u, 0x8024495Cu,
                        0x802449E0u, 0x80244A54u, 0x80244AC4u, 0x80244AF0u, 0x80244C14u, 0x80244C80u, 0x80244DA0u, 0x80244E28u,
                        0x80244E9Cu, 0x80244FD8u, 0x8024522Cu, 0x802453E0u, 0x80245588u, 0x802455F0u, 0x80245680u, 0x802457A8u, 0x8024580Cu,
                        0x8024593Cu, 0x802418A4u, 0x80241DECu})
        expected[21].push_back(at);
    // File 21's arrival cut-in, triggers and kind-actor creators (area_80/test_arrival_and_triggers.cpp).
    for (uint32_t at : {0x802408F0u, 0x80240968u, 0x80240B24u, 0x80240BA0u, 0x80240C80u, 0x80240CF8u, 0x80240E30u,
                        0x80240F0Cu, 0x80241020u, 0x80241070u, 0x8024115Cu, 0x80241F50u})
        expected[21].push_back(at);
    // File 21's cast scene and exit script (area_80/test_cast_scene.cpp); with these the file is complete.
    for (uint32_t at : {0x802411D0u, 0x802413A8u, 0x80242044u, 0x802421B0u}) expected[21].push_back(at);
    // Each address is the first one past the file's code: a routine may start below it but not on
    // it.
    const std::map<uint32_t, uint32_t> code_end = {{18, 0x8025C6E0}, {19, 0x80242A90}, {20, 0x80246C60},
                                                   {21, 0x80257150}, {22, 0x802528A0}};
    // The sums follow the groups that are listed above. File 22 has 18 copies from the common
    // tables and 9 effect states, which make the 27, plus its own routines.
    const std::map<uint32_t, std::size_t> rows_per_file = {{18, 177}, {19, 5}, {20, 54}, {21, 90 + 12 + 4}, {22, 27 + std::size(kFile22Own)}};
    for (auto& [file, v] : expected) {
        // Just the expected list is sorted. The registered rows are left in the order in which the
        // file's parts give them, so the comparison also demands that they ascend from part to
        // part.
        std::sort(v.begin(), v.end());
        std::vector<uint32_t> rows;
        for (auto part : game::code_file_rows(file))
            for (const auto& r : part) {
                // A row without a function would still match by address, so this has to be checked
                // separately.
                EXPECT_NE(r.func, nullptr) << file;
                rows.push_back(r.vram);
            }
        // One comparison catches a missing row, an extra row, a repeated row and a row out of
        // order.
        EXPECT_EQ(rows, v) << "file " << file;
        // The number is kept apart from the lists, so a routine removed from both the file and the
        // expected addresses still fails here.
        EXPECT_EQ(rows.size(), rows_per_file.at(file)) << "file " << file;
        for (uint32_t at : rows) {
            // All five files are checked against the same lowest address, 0x802408F0, while the
            // upper bound depends on the file.
            EXPECT_GE(at, 0x802408F0u);
            EXPECT_LT(at, code_end.at(file)) << "file " << file;
        }
        // The rows are looked at from the other side here, by how often each address is
        // registered. The number must be 1 for each.
        const auto counts = gametest::code_file_row_counts(file);
        for (const auto& [at, n] : counts) EXPECT_EQ(n, 1) << "file " << file << " registers 0x" << std::hex << at << " once";
    }
    namespace a60 = game::area_60::vram;
    // The listing above uses bare numbers. These lines tie the named constants to the same
    // numbers, so a name moved to another address fails here.
    EXPECT_EQ(a60::file19_flags_wait, 0x802408F0u);
    EXPECT_EQ(a60::file19_player_ready_wait, 0x802409A0u);
    EXPECT_EQ(a60::file19_exit_trigger, 0x802409DCu);
    // The five section offsets rise with the area number, and each is compared with its literal
    // value, so a changed constant is caught without loading a section.
    EXPECT_EQ(game::area_50::kSectionRom, 0x116C160u);
    EXPECT_EQ(game::area_60::kSectionRom, 0x1187F50u);
    EXPECT_EQ(game::area_70::kSectionRom, 0x118A0F0u);
    EXPECT_EQ(game::area_80::kSectionRom, 0x1190460u);
    EXPECT_EQ(game::area_90::kSectionRom, 0x11A6CC0u);
}

}  // namespace common_forms_test
