// The kind modules' frame: the kind table against the module listings, the
// loader's kind-to-file edges and destination, the hook call for both sides,
// the standard hooks, the parked planner, and the host's stick, facing and
// class-button services.
#include <tuple>

#include "game/kind_modules/kind_frame.h"
#include "game/kind_modules/kind_modules.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/kind_fixture.h"
#include "tests/support/fresh_process.h"

namespace kind_frame_test {

namespace ev = game::encounter::vram;
namespace km = game::kind_modules;
namespace kinds = game::kinds;
namespace enc = game::encounter;
namespace m_default = game::kind_modules::default_module::vram;
using gametest::Fake;

class KindFrame : public gametest::KindTest {};

// Each module's routine sizes in its listing's order, its kind and its code file.
struct ModuleListing {
    uint16_t file, kind;
    // Sizes are in bytes. They are typed in here rather than taken from the rows, so that the row
    // addresses are checked against an independent sum.
    std::vector<uint32_t> sizes;
    // A view and not a copy, because the test also compares the address of the table itself.
    std::span<const game::RoutineRow> rows;
};

TEST_F(KindFrame, EachModulesRoutinesAreContiguousItsBlockBehindThemAndItsHookInSlotFive) {
    // The files run from 58 to 98 without a gap, but the kinds do not follow them: kind 246 is in
    // file 65, between kinds 86 and 87. Kind 285 is the one entry with seven routines.
    const ModuleListing listings[] = {
        {58, 80, {52, 2108, 284, 144, 456, 132}, game::kind_modules::default_module::default_routines()},
        {59, 81, {52, 1692, 188, 136, 360, 32}, game::kind_modules::kind81::kind81_routines()},
        {60, 82, {52, 1280, 228, 136, 344, 60}, game::kind_modules::kind82::kind82_routines()},
        {61, 83, {52, 1572, 208, 136, 400, 164}, game::kind_modules::kind83::kind83_routines()},
        {62, 84, {60, 1480, 312, 136, 700, 144}, game::kind_modules::kind84::kind84_routines()},
        {63, 85, {52, 1352, 328, 128, 572, 144}, game::kind_modules::kind85::kind85_routines()},
        {64, 86, {64, 1916, 316, 144, 636, 32}, game::kind_modules::kind86::kind86_routines()},
        {65, 246, {52, 1116, 196, 136, 344, 32}, game::kind_modules::kind246::kind246_routines()},
        {66, 87, {52, 1648, 272, 124, 660, 144}, game::kind_modules::kind87::kind87_routines()},
        {67, 88, {52, 2112, 412, 132, 460, 132}, game::kind_modules::kind88::kind88_routines()},
        {68, 89, {60, 2308, 212, 120, 476, 144}, game::kind_modules::kind89::kind89_routines()},
        {69, 90, {52, 1448, 332, 136, 616, 76}, game::kind_modules::kind90::kind90_routines()},
        {70, 91, {52, 2036, 304, 120, 668, 64}, game::kind_modules::kind91::kind91_routines()},
        {71, 92, {52, 1652, 228, 136, 516, 60}, game::kind_modules::kind92::kind92_routines()},
        {72, 93, {52, 1660, 228, 136, 532, 60}, game::kind_modules::kind93::kind93_routines()},
        {73, 240, {52, 2020, 292, 144, 640, 32}, game::kind_modules::kind240::kind240_routines()},
        {74, 241, {136, 2076, 228, 136, 464, 32}, game::kind_modules::kind241::kind241_routines()},
        {75, 242, {52, 1676, 208, 136, 524, 12}, game::kind_modules::kind242::kind242_routines()},
        {76, 243, {52, 1508, 304, 136, 620, 32}, game::kind_modules::kind243::kind243_routines()},
        {77, 244, {52, 1596, 312, 136, 636, 32}, game::kind_modules::kind244::kind244_routines()},
        {78, 245, {64, 1136, 196, 136, 536, 32}, game::kind_modules::kind245::kind245_routines()},
        {79, 249, {52, 1604, 384, 120, 540, 32}, game::kind_modules::kind249::kind249_routines()},
        {80, 250, {52, 1092, 272, 136, 468, 32}, game::kind_modules::kind250::kind250_routines()},
        {81, 251, {52, 1128, 236, 120, 500, 60}, game::kind_modules::kind251::kind251_routines()},
        {82, 252, {52, 1540, 228, 144, 484, 32}, game::kind_modules::kind252::kind252_routines()},
        {83, 253, {52, 1448, 236, 144, 420, 32}, game::kind_modules::kind253::kind253_routines()},
        {84, 281, {52, 1856, 300, 120, 668, 144}, game::kind_modules::kind281::kind281_routines()},
        {85, 282, {52, 1872, 236, 120, 516, 144}, game::kind_modules::kind282::kind282_routines()},
        {86, 283, {60, 2032, 300, 144, 588, 32}, game::kind_modules::kind283::kind283_routines()},
        {87, 323, {52, 2220, 468, 132, 732, 76}, game::kind_modules::kind323::kind323_routines()},
        {88, 324, {52, 1540, 180, 120, 456, 144}, game::kind_modules::kind324::kind324_routines()},
        {89, 325, {52, 2340, 252, 120, 524, 144}, game::kind_modules::kind325::kind325_routines()},
        {90, 326, {52, 1248, 300, 128, 608, 144}, game::kind_modules::kind326::kind326_routines()},
        {91, 327, {52, 1872, 204, 144, 480, 60}, game::kind_modules::kind327::kind327_routines()},
        {92, 328, {56, 1592, 272, 144, 348, 32}, game::kind_modules::kind328::kind328_routines()},
        {93, 329, {52, 2824, 472, 128, 588, 144}, game::kind_modules::kind329::kind329_routines()},
        {94, 46, {52, 2588, 636, 132, 716, 172}, game::kind_modules::kind46::kind46_routines()},
        {95, 49, {52, 2968, 564, 144, 688, 32}, game::kind_modules::kind49::kind49_routines()},
        {96, 50, {52, 1696, 460, 144, 688, 32}, game::kind_modules::kind50::kind50_routines()},
        {97, 285, {52, 664, 52, 352, 184, 172, 228}, game::kind_modules::kind285::kind285_routines()},
        {98, 286, {52, 2060, 380, 144, 560, 40}, game::kind_modules::kind286::kind286_routines()},
    };
    for (const auto& l : listings) {
        // The loop below indexes the sizes by the row count, and the hook check takes the last
        // row, so a difference in length has to stop the test here.
        ASSERT_EQ(l.rows.size(), l.sizes.size()) << l.file;
        // The sum restarts for each listing because the modules share one load address and replace
        // one another there.
        uint32_t at = kinds::kModuleBase;
        for (std::size_t i = 0; i < l.rows.size(); ++i) {
            EXPECT_EQ(l.rows[i].vram, at) << "file " << l.file << " routine " << i;
            // The next start has to equal this end, so a gap or an overlap between two routines
            // shows up at the following row.
            at += l.sizes[i];
        }
        const kinds::ModuleRow& row = kinds::module_row(l.kind);
        EXPECT_EQ(row.file, l.file);
        // The block begins at the first 16-byte boundary at or after the last routine. For file 58
        // the sizes add up to 3176 bytes, so the code ends at 0x8038DC28 and the block is at
        // 0x8038DC30.
        EXPECT_EQ(row.block, (at + 15) & ~15u) << l.file;
        EXPECT_EQ(row.hook, l.rows.back().vram) << l.file;  // slot 5, or 6 of kind 285's seven
        EXPECT_EQ(row.routines, l.rows.size());
        // The code file's rows are that listing's.
        ASSERT_EQ(game::code_file_rows(l.file).size(), 1u);
        // Equal pointers show that the code file registers this very table, not another one with
        // the same contents.
        EXPECT_EQ(game::code_file_rows(l.file)[0].data(), l.rows.data());
    }
}

TEST_F(KindFrame, TheTableHoldsEveryModuleOnceAndKind41InFile12) {
    std::vector<uint16_t> files;
    for (const kinds::ModuleRow& row : kinds::kModuleRows) {
        // The lookup has to return this same row by address. If a kind stood in the table twice,
        // one of its two rows would fail here.
        EXPECT_EQ(&kinds::module_row(row.kind), &row) << row.kind;
        // Kind 41 has its code in file 12, outside the shared module area, so the address checks
        // and the file list below do not apply to it.
        if (row.kind == 41) {
            EXPECT_EQ(row.file, 12u);
            continue;
        }
        EXPECT_GE(row.hook, kinds::kModuleBase) << row.kind;
        EXPECT_GT(row.block, row.hook) << row.kind;
        EXPECT_EQ(row.block % 16, 0u) << row.kind;
        EXPECT_EQ(row.routines, row.file == 97 ? 7 : 6) << row.kind;
        files.push_back(row.file);
    }
    std::sort(files.begin(), files.end());
    // The 41 numbers from 58 to 98. Comparing the sorted vectors whole catches a missing file, a
    // doubled one and a stray one, whatever the order of the table.
    std::vector<uint16_t> all(41);
    std::iota(all.begin(), all.end(), uint16_t{58});
    EXPECT_EQ(files, all);
}

TEST_F(KindFrame, TheLoaderMapsEachRangeEdgeToItsFileBehindFile57) {
    // The warning checked at the end is printed once per process, so an earlier test that caused
    // it would leave nothing here to capture.
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    // File 57 from 0x80358820 to 0x8038CFC0 in the extent table; its load area at 0x80358820.
    mem().u32(0x80037C5C + 8 * 56, 0x01000000).u32(0x80037C5C + 8 * 56 + 4, 0x01000000 + 0x347A0);  // its memory size
    mem().u32(0x801BBC10, 0x80358820);
    // Each module is given a size of 0xD00, which the last part of this test needs for its
    // overrun.
    for (uint32_t f = 58; f <= 98; ++f) mem().u32(0x80037C5C + 8 * (f - 1), 0).u32(0x80037C5C + 8 * (f - 1) + 4, 0xD00);
    Fake& load = fake(game::vram::file_load);
    // The kinds at the edges of the mapped ranges come first, then kinds outside them or in their
    // gaps, such as 247, 248 and 284, which fall back to file 58. Kind 41 gets file 58 here as
    // well, although its table row names file 12.
    const std::pair<uint16_t, uint16_t> cases[] = {
        {46, 94},  {49, 95},  {50, 96},  {80, 58},  {86, 64},  {87, 66},  {93, 72},  {240, 73}, {245, 78},
        {246, 65}, {249, 79}, {253, 83}, {281, 84}, {283, 86}, {285, 97}, {286, 98}, {323, 87}, {329, 93},
        {41, 58},  {47, 58},  {79, 58},  {94, 58},  {239, 58}, {247, 58}, {248, 58}, {284, 58}, {322, 58},
        {330, 58}, {0, 58},
    };
    for (const auto& [kind, file] : cases) {
        mem().u16(other() + 0x36, kind);
        run(ev::kind_module_load, other());
        ASSERT_FALSE(load.calls().empty());
        EXPECT_EQ(load.calls().back().a[0], file) << kind;
        EXPECT_EQ(load.calls().back().a[1], 0x8038CFC0u) << kind;
    }
    // A destination the module would not fit below the end of RDRAM: nothing is loaded.
    const std::size_t before = load.count();
    // File 57's size puts the destination at 0x807FF7A0, still inside RDRAM, but 0xD00 more bytes
    // end at 0x808004A0, past the limit of 0x80800000.
    mem().u32(0x801BBC10, 0x807CB000);
    ::testing::internal::CaptureStderr();
    run(ev::kind_module_load, other());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("would run past the 8 MB of RDRAM"), std::string::npos);
    EXPECT_EQ(load.count(), before);
}

TEST_F(KindFrame, TheHookCallTakesTheKindOfThatSidesCombatant) {
    constexpr uint32_t kMenu = 0x80330000;
    struct Case {
        uint16_t player_kind, other_kind;
        uint32_t side, hook;
    };
    // The hook addresses follow from the sizes in the listings. Kinds 92 and 90 share 0x8038D9D8
    // because the first five routines of both add up to 2584 bytes. Kind 41's hook lies outside
    // the module area, kinds 247 and 284 get file 58's, and kind 285's is its seventh routine.
    const Case cases[] = {
        {80, 92, kOpponentSide, 0x8038D9D8}, {80, 90, kOpponentSide, 0x8038D9D8}, {92, 41, kOpponentSide, 0x80242B2C},
        {245, 80, kPlayerSide, 0x8038D7D4},  {247, 81, kPlayerSide, 0x8038DBA4},  {81, 284, kOpponentSide, 0x8038DBA4},
        {285, 0, kPlayerSide, 0x8038D584},
    };
    for (const Case& k : cases) {
        // Both combatants get a kind, and the two kinds of a row have different hooks, so taking
        // the kind from the wrong side would miss the fake.
        mem().u16(player() + 0x36, k.player_kind).u16(other() + 0x36, k.other_kind);
        // The fake is set up again for each row, and a count of 1 is expected even where two rows
        // use the same address.
        Fake& hook = fake(k.hook);
        run(ev::kind_module_hook_call, kMenu, k.side);
        ASSERT_EQ(hook.count(), 1u) << k.player_kind << " " << k.other_kind;
        EXPECT_EQ(hook.calls()[0].a[0], kMenu);
        EXPECT_EQ(hook.calls()[0].a[1], k.side);
    }
}

// The standard hooks through a counter and the gauge: the answer byte and the
// counter after one call, 2 in the answer byte marking the evade chooser.
TEST_F(KindFrame, TheStandardHooksByCounterAndGauge) {
    constexpr uint32_t kMenu = 0x80330000;
    struct Case {
        // The name serves the failure message; the function to run is in call.
        const char* hook;
        std::function<void(uint8_t*, vuderu_context*)> call;
        uint8_t counter;
        int16_t gauge;
        uint8_t answer, counter_after;
    };
    // The wrappers fix the extra argument of each hook so that the table can hold them under one
    // signature. With false, the counted hook's third call on a full gauge leaves 2 in the answer
    // byte.
    const auto counted = [](uint8_t* r, vuderu_context* c) { km::counted_evade_hook(r, c, false); };
    const auto gauge1 = [](uint8_t* r, vuderu_context* c) { km::gauge_evade_hook(r, c, 1); };
    const auto gauge2 = [](uint8_t* r, vuderu_context* c) { km::gauge_evade_hook(r, c, 2); };
    const auto twice = [](uint8_t* r, vuderu_context* c) { km::twice_evade_hook(r, c); };
    // The counted and twice hooks work in threes: counters 0 and 1 go up by one, and 2 returns to
    // 0 with an answer that depends on whether the gauge is 100. A counter of 3 is outside the
    // cycle, and neither byte changes. The gauge hooks leave the counter alone.
    const Case cases[] = {
        {"counted", counted, 0, 100, 0, 1},    {"counted", counted, 1, 100, 2, 2},  {"counted", counted, 2, 99, 0, 0},
        {"counted", counted, 2, 100, 2, 0},    {"counted", counted, 3, 100, 0xEE, 3},
        {"gauge 1", gauge1, 0, 100, 1, 0},     {"gauge 1", gauge1, 0, 99, 2, 0},    {"gauge 2", gauge2, 5, 100, 2, 5},
        {"twice", twice, 0, 100, 2, 1},        {"twice", twice, 1, 100, 2, 2},      {"twice", twice, 2, 100, 1, 0},
        {"twice", twice, 2, 99, 2, 0},         {"twice", twice, 3, 100, 0xEE, 3},
    };
    for (const Case& k : cases) {
        // 0xEE is not an answer these hooks give, so finding it afterwards means that the hook
        // wrote nothing.
        mem().u8(kMenu + 0xA5, 0xEE).u8(kOpponentSide + 0x333, k.counter);
        set_gauge(kOpponentSide, k.gauge);
        // The hooks are called directly here, so the two arguments are put by hand into r4 and r5,
        // the first argument registers of the MIPS calling convention.
        ctx().r4 = kMenu;
        ctx().r5 = kOpponentSide;
        k.call(rdram(), &ctx());
        const std::string at = std::string(k.hook) + " c " + std::to_string(k.counter) + " g " + std::to_string(k.gauge);
        EXPECT_EQ(mem().u8(kMenu + 0xA5), k.answer) << at;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x333), k.counter_after) << at;
    }
    // File 58's hook is the twice evade hook, reached through the hook call.
    map_module(58);
    mem().u16(other() + 0x36, 80).u8(kOpponentSide + 0x333, 2).u8(kMenu + 0xA5, 0);
    set_gauge(kOpponentSide, 100);
    run(ev::kind_module_hook_call, kMenu, kOpponentSide);
    EXPECT_EQ(mem().u8(kMenu + 0xA5), 1u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x333), 0u);
    // Kind 83's counted hook calls the evade chooser on its third call with a
    // full gauge; kind 84's standard one answers 2 itself. Both with the counter back at 0.
    Fake& evade = fake(ev::ai_choose_evade_move);
    for (const auto& [kind, file, evades] : {std::tuple{83, 61u, 1u}, std::tuple{84, 62u, 0u}}) {
        // The files are mapped one after the other, since both occupy the same addresses.
        map_module(file);
        // One fake serves both kinds and its count carries over, so the calls are measured as a
        // difference.
        const std::size_t before = evade.count();
        mem().u16(other() + 0x36, static_cast<uint16_t>(kind)).u8(kOpponentSide + 0x333, 2).u8(kMenu + 0xA5, 0);
        run(ev::kind_module_hook_call, kMenu, kOpponentSide);
        EXPECT_EQ(evade.count() - before, evades) << kind;
        // The faked chooser writes no answer, so kind 83 leaves the planted 0, while kind 84
        // writes its own 2.
        EXPECT_EQ(mem().u8(kMenu + 0xA5), evades ? 0u : 2u) << kind;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x333), 0u) << kind;
    }
}

TEST_F(KindFrame, TheSecondEntrysFormsResetOrClearAndPreset) {
    constexpr uint32_t kChooser = 0x80390100, kState = 0x80390200;
    Fake& chooser = fake(kChooser);
    fake(kState);
    plant_block(0x80392000, 0, 0);
    struct Case {
        // The fields are the reset switch, the preset and its value, then the chooser to call and
        // the state to install.
        km::SecondEntry p;
        uint8_t b92, countdown;
        uint16_t h98, h9a;
    };
    // With the switch on, the halfwords at +0x98 and +0x9A are cleared; with it off they keep
    // 0x5555. The preset then overrides one field: countdown puts 3 into +0xA0, halfword_98 puts 9
    // into +0x98.
    const Case cases[] = {
        {{true, km::Preset::none, 0, kChooser, kState}, 0, 0x77, 0, 0},
        {{true, km::Preset::countdown, 3, kChooser, kState}, 0, 3, 0, 0},
        {{false, km::Preset::none, 0, kChooser, kState}, 0, 0x77, 0x5555, 0x5555},
        {{false, km::Preset::halfword_98, 9, kChooser, kState}, 0, 0x77, 9, 0x5555},
    };
    for (const Case& k : cases) {
        make_objects(other(), 0x80392000);
        // The fields start with values other than the expected ones where a write is due, so a
        // skipped clear shows as 5 or 0x5555 and an untouched countdown as 0x77.
        mem().u8(planner_ + 0x92, 5).u8(planner_ + 0x93, 5).u16(planner_ + 0x98, 0x5555).u16(planner_ + 0x9A, 0x5555);
        mem().u8(planner_ + 0xA0, 0x77);
        ctx().r4 = planner_;
        km::second_entry(rdram(), &ctx(), k.p);
        EXPECT_EQ(mem().u8(planner_ + 0x92), k.b92);
        EXPECT_EQ(mem().u8(planner_ + 0x93), 0u);
        EXPECT_EQ(mem().u8(planner_ + 0xA0), k.countdown);
        EXPECT_EQ(mem().u16(planner_ + 0x98), k.h98);
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.h9a);
        EXPECT_EQ(chooser.calls().back().a[0], planner_);
        EXPECT_EQ(chooser.calls().back().a[1], kOpponentSide);
        EXPECT_EQ(chooser.calls().back().a[2], kPlayerSide);
        EXPECT_EQ(state_of(planner_), kState);
    }
}

// A planner parked in phase 7 comes back at phase 5: its choice stands, or it
// is asked to choose again when its side acts or the foe is marked.
TEST_F(KindFrame, AParkedPlannerKeepsItsChoiceUnlessItsSideActs) {
    map_module(58);
    plant_block(kinds::kDefaultModule.block, 0, 0);
    struct Case {
        bool player_side;
        // An acting value of 0 means the player's side and 1 the opponent's. The foe's mark is
        // planted at +0x2DD of the other side.
        uint8_t acting, foe_marked;
        uint8_t replan, category, move;
        uint16_t flags;
    };
    const Case cases[] = {
        {false, 0, 0, 0, 4, 9, 0x28},  // the player acts: the opponent's choice stands
        {false, 1, 0, 2, 0, 0, 0},     // its own side acts: choose again
        {false, 0, 1, 2, 0, 0, 0},     // the foe marked
        {true, 1, 0, 0, 4, 9, 0x28},   // a player-side planner while the opponent acts
        {true, 0, 0, 2, 0, 0, 0},
    };
    for (const Case& k : cases) {
        // The same planner code is tested from both sides, so own and foe are swapped for a
        // player-side planner.
        const uint32_t own = k.player_side ? kPlayerSide : kOpponentSide, foe = k.player_side ? kOpponentSide : kPlayerSide;
        make_objects(k.player_side ? player() : other(), kinds::kDefaultModule.block);
        mem().u32(planner_ + 0x1C, m_default::func_8038D9DC_13482AC);
        // The choice is planted in the planner, category 4 and move 9 with flags 0x28, while the
        // side's own two bytes are zeroed below. Finding 4 and 9 there later shows that the
        // planner restored them.
        mem().u8(enc::kPhase, 7).u8(planner_ + 0xA1, 4).u8(planner_ + 0xA2, 9).u16(planner_ + 0x9A, 0x28);
        mem().u8(own + 0x2D8, 0).u8(own + 0x2D9, 0).u8(foe + 0x2DD, k.foe_marked).u8(enc::kActingSide, k.acting);
        set_status(own, 0);
        run(m_default::func_8038D9DC_13482AC, planner_);
        // Parking replaces the state routine and keeps the old one in the planner, which is how
        // the wait knows where to return.
        ASSERT_EQ(state_of(planner_), ev::planner_wait_for_turn);
        EXPECT_EQ(mem().u32(planner_ + 0xAC), m_default::func_8038D9DC_13482AC);
        EXPECT_EQ(mem().u32(planner_ + 0xB0), m_default::func_8038D9DC_13482AC);
        run(ev::planner_wait_for_turn, planner_);  // still phase 7: waits
        EXPECT_EQ(state_of(planner_), ev::planner_wait_for_turn);
        // The byte at +0xA8 is set to 1 because both outcomes differ from it: 0 when the choice
        // stands, 2 when a new one is asked for.
        mem().u8(enc::kPhase, 5).u8(planner_ + 0xA8, 1);
        run(ev::planner_wait_for_turn, planner_);
        EXPECT_EQ(state_of(planner_), m_default::func_8038D9DC_13482AC);
        EXPECT_EQ(mem().u8(planner_ + 0xA8), k.replan);
        EXPECT_EQ(mem().u8(own + 0x2D8), k.category);
        EXPECT_EQ(mem().u8(own + 0x2D9), k.move);
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags);
    }
}

TEST_F(KindFrame, TheMovesClassButtons) {
    struct Case {
        uint8_t move, byte9, mode;
        uint16_t held;
    };
    // A mode of 0 takes the buttons from the move and its byte 9; modes 1 to 3 change the result,
    // as move 3 with byte 1 goes from 0x28 to 0x21, 0x22 and 0x24. Moves 37 and 255 lie past the
    // last row, so the pad keeps 0x5555.
    const Case cases[] = {
        {3, 1, 0, 0x28},  {3, 3, 0, 0x28},  {3, 2, 0, 0x21}, {14, 1, 0, 0x22}, {14, 0, 0, 0x24}, {13, 0, 0, 0x21},
        {3, 1, 1, 0x21},  {3, 1, 2, 0x22},  {3, 1, 3, 0x24}, {20, 0, 3, 0x28}, {36, 0, 0, 0x24}, {37, 1, 0, 0x5555},
        {255, 1, 0, 0x5555},
    };
    for (const Case& k : cases) {
        mem().u16(enc::kOpponentPad + 0x02, 0x5555).u8(kOpponentSide + 0x2D9, k.move).u8(kOpponentSide + 0x332, k.mode);
        // Rows are 28 bytes long and numbered from 0. The guard keeps the test from writing past
        // row 36 for the two moves without a row.
        if (k.move < 37) mem().u8(0x801842A0 + 28 * k.move + 9, k.byte9);
        run(ev::move_class_flags, enc::kOpponentPad, kOpponentSide);
        EXPECT_EQ(mem().u16(enc::kOpponentPad + 0x02), k.held) << int(k.move) << " " << int(k.mode);
    }
}

TEST_F(KindFrame, TheDirectionMaskAnswersOnlyANewMaskOtherThanZero) {
    constexpr uint32_t k = 0x80330000;
    struct Case {
        int16_t v[4];
        uint8_t before, mask, changed;
    };
    // A negative halfword at index i sets bit i, so -5 at indexes 1 and 3 gives 2 + 8 = 10. Zero
    // and positive values set nothing. The answer is 1 when the mask is nonzero and differs from
    // the stored one.
    const Case cases[] = {
        {{-1, 0, 0, 0}, 0, 1, 1}, {{-1, 0, 0, 0}, 1, 1, 0}, {{0, -5, 0, -5}, 1, 10, 1},
        {{0, 0, 0, 0}, 3, 0, 0},  {{1, 1, 1, -1}, 8, 8, 0}, {{-1, -1, -1, -1}, 0, 15, 1},
    };
    for (const Case& c : cases) {
        for (uint32_t i = 0; i < 4; ++i) mem().u16(kOpponentSide + 0x2BC + 2 * i, static_cast<uint16_t>(c.v[i]));
        mem().u8(k + 0xA3, c.before);
        EXPECT_EQ(run(ev::ai_direction_mask_changed, k, kOpponentSide), c.changed);
        // The stored mask is replaced even when the answer is 0: a 3 followed by four zeros leaves
        // 0 behind, so the same direction would count as new again later.
        EXPECT_EQ(mem().u8(k + 0xA3), c.mask);
    }
}

// Facing against the axis (a half turn on for the opponent) within the side's tolerance.
TEST_F(KindFrame, FacingWithinTheSidesTolerance) {
    plant_block(0x80392000, 0, 0);
    struct Case {
        bool player_side;
        uint16_t axis, heading;
        int16_t tolerance;
        uint32_t within;
    };
    // The limit is strict: a difference of 0x100 fails a tolerance of 0x100 and passes 0x101, in
    // either direction. For the opponent the axis is turned by 0x1000 and wrapped at 0x2000, so
    // 0x1F00 becomes 0x0F00 and matches that heading exactly.
    const Case cases[] = {
        {true, 0x100, 0x100, 1, 1},   {true, 0x100, 0x100, 0, 0},   {true, 0x200, 0x100, 0x100, 0},
        {true, 0x200, 0x100, 0x101, 1}, {true, 0x100, 0x200, 0x101, 1}, {true, 0x0, 0x1000, 0x1000, 0},
        {false, 0x100, 0x1100, 1, 1}, {false, 0x100, 0x100, 0x1000, 0}, {false, 0x1F00, 0x0F00, 5, 1},
    };
    for (const Case& c : cases) {
        const uint32_t combatant = c.player_side ? player() : other();
        make_objects(combatant, 0x80392000);
        const uint32_t st = c.player_side ? kPlayerState : kOtherState;
        mem().u16(st + 0x12, c.heading).u16(game::gs::at(0xB98), c.axis);
        mem().u16((c.player_side ? kPlayerSide : kOpponentSide) + 0x310, static_cast<uint16_t>(c.tolerance));
        const std::string at = std::to_string(c.axis) + " " + std::to_string(c.heading);
        // One routine starts from the driver and the other from the combatant, and both must give
        // the same answer.
        EXPECT_EQ(run(ev::side_facing_within_tolerance, driver_), c.within) << at;
        EXPECT_EQ(run(ev::combatant_facing_axis, combatant), c.within) << at;
    }
}

// The retreat-approach cycle by the counter (which nothing counts up), the
// circle turned back inside the radius, the pad clear.
TEST_F(KindFrame, SticksOfTheHostsServices) {
    plant_block(0x80392000, 0, 0);
    make_objects(other(), 0x80392000);
    place(kPlayerState, 0.0f, 0.0f);
    place(kOtherState, 0.0f, 40.0f);  // the foe straight along -z from the opponent
    mem().u16(enc::kViewHeading, 0x2800);  // no view offset
    // The two places stay fixed for the whole test, so this one angle is the reference for the
    // stick checks below.
    const uint32_t toward = run(ev::side_angle_to_foe, driver_);
    const auto expect_stick = [&](uint32_t heading, const std::string& at) {
        // A full turn is 8192 units, so adding 2048 turns the sine into a cosine. The product is
        // cut toward zero before it is stored as a signed halfword.
        EXPECT_EQ(pad_s16(enc::kOpponentPad, 6), static_cast<int16_t>(std::trunc(gametest::table_sine((heading + 2048) & 0x1FFF) * -40.0f))) << at;
        EXPECT_EQ(pad_s16(enc::kOpponentPad, 8), static_cast<int16_t>(std::trunc(gametest::table_sine(heading) * 40.0f))) << at;
    };
    struct Case {
        uint8_t counter, counter_after;
        int written;  // 0 none, 1 away, 2 toward
    };
    // With the argument 5 the stick points away below 5, is left alone from 5 to 14, and points
    // toward the foe from 15 to 19. From 20 on the counter is set to 0 and no stick is written in
    // that call.
    for (const Case& c : {Case{0, 0, 1}, Case{4, 4, 1}, Case{5, 5, 0}, Case{14, 14, 0}, Case{15, 15, 2}, Case{19, 19, 2},
                          Case{20, 0, 0}, Case{200, 0, 0}}) {
        mem().u8(driver_ + 0xA4, c.counter).u16(enc::kOpponentPad + 6, 0x7777).u16(enc::kOpponentPad + 8, 0x7777);
        run(ev::ai_stick_approach_retreat, driver_, enc::kOpponentPad, 5);
        EXPECT_EQ(mem().u8(driver_ + 0xA4), c.counter_after);
        const std::string at = "counter " + std::to_string(c.counter);
        if (c.written == 0) {
            EXPECT_EQ(mem().u16(enc::kOpponentPad + 6), 0x7777u) << at;
        } else {
            // Flipping bit 0x1000 of a heading masked to 0x1FFF adds half a turn without leaving
            // the range.
            expect_stick(c.written == 1 ? (toward & 0x1FFF) ^ 0x1000 : toward & 0x1FFF, at);
        }
    }
    // The circle: across the foe, a half turn more without the mask's bit, and again inside the radius.
    for (const auto& [clock, radius, turn] : {std::tuple{4u, 10.0f, 0u}, std::tuple{0u, 10.0f, 0x1000u},
                                             std::tuple{4u, 50.0f, 0x1000u}, std::tuple{0u, 50.0f, 0x2000u}}) {
        mem().u32(driver_ + 0x9C, clock);
        // A distance of 40 lies outside the radius of 10 and inside the radius of 50.
        set_ground_distance(40.0f);
        // The mask is 4, so clock 4 has the bit and clock 0 does not. The radius travels as the
        // bit pattern of the float in an integer argument.
        run(ev::ai_stick_circle_foe_flip, driver_, enc::kOpponentPad, 4, std::bit_cast<uint32_t>(radius));
        // The two half turns add up: clock 0 inside the radius gives 0x2000, a full turn, which is
        // the same heading as clock 4 outside it.
        expect_stick((toward + 0x800 + turn) & 0x1FFF, "circle " + std::to_string(clock) + " " + std::to_string(radius));
    }
    // The pad clear: held, pressed and stick of the driver's own side only.
    mem().words(enc::kOpponentPad, {0x11112222, 0x33334444, 0x55556666}).words(enc::kPlayerPad, {0x11112222, 0x33334444, 0x55556666});
    run(ev::side_pad_clear, driver_);
    EXPECT_EQ(mem().u32(enc::kOpponentPad), 0x11110000u);
    EXPECT_EQ(mem().u32(enc::kOpponentPad + 4), 0u);
    EXPECT_EQ(mem().u32(enc::kOpponentPad + 8), 0x00006666u);
    EXPECT_EQ(mem().u32(enc::kPlayerPad + 4), 0x33334444u);
}

}  // namespace kind_frame_test
