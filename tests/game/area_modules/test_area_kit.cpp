// The kit every area module shares: the countdown, the camera request row, the
// player action record, the player script request, the kind-actor creator and
// the listing of code file 13.
#include <bit>
#include <cstdio>
#include <span>
#include <string>

#include "game/area_00/area_00.h"
#include "game/vram/area_00.h"
#include "game/vram/area_10.h"
#include "game/vram/area_20.h"
#include "game/vram/field_control.h"
#include "game/vram/shared.h"
#include "game/area_10/area_10.h"
#include "game/area_20/area_20.h"
#include "game/area_modules/area_kit.h"
#include "tests/game/listing_check.h"
#include "tests/game/area_00/area_00_fixture.h"
#include "tests/game/main_fixture.h"

namespace area_kit_test {

namespace am = game::area_modules;
namespace a0 = game::area_00::vram;
namespace a10 = game::area_10::vram;
namespace a20 = game::area_20::vram;
namespace gv = game::vram;

// The fixture for the kit's helpers that work on the register context or on memory alone. It
// places no objects and loads no code file, so each test writes the few words it needs and
// replaces the routine a helper ends in with a fake.
class AreaKit : public gametest::MainTest {
protected:
    // Register r29 is the MIPS stack pointer. The camera request and the action record take stack
    // room below it, so it has to point into memory before either runs. The cast to int32_t is the
    // same one the camera test uses when it compares the register afterwards.
    AreaKit() { ctx().r29 = static_cast<int32_t>(kStackTop); }
};

// The helper tests the value it reads, not the one it stores. It answers true for a stored 0 and
// writes back the value less one whether it acted or not. After acting it leaves -1, so the next
// call answers false and a state that stays installed does not act twice in a row.
TEST_F(AreaKit, TheCountdownActsOnTheFrameItReads0AndStoresMinus1) {
    // One call to the helper: the halfword before it, the answer expected from it, and the
    // halfword it leaves behind.
    struct Case {
        int16_t stored;
        bool acts;
        int16_t after;
    };
    // The rows stand on both sides of 0 and at the end of the range. A stored 1 answers false and
    // becomes 0, so acting comes one call later. The last row takes one from -32768, which wraps
    // to 32767 in 16 bits and still counts as not done.
    for (const Case c : {Case{3, false, 2}, Case{1, false, 0}, Case{0, true, -1}, Case{-1, false, -2},
                         Case{-32768, false, 32767}}) {
        // The memory helper takes an unsigned halfword, so a negative count goes in as its bit
        // pattern: -1 is stored as 0xFFFF. The check two lines down casts back to int16_t for the
        // same reason, as 0xFFFF would otherwise compare as 65535.
        mem().u16(0x80300090, static_cast<uint16_t>(c.stored));
        EXPECT_EQ(am::countdown_done(rdram(), 0x80300090), c.acts) << c.stored;
        // The stored value is checked for rows that act and rows that do not, because the step
        // down must not depend on the answer.
        EXPECT_EQ(static_cast<int16_t>(mem().u16(0x80300090)), c.after) << c.stored;
    }
    // A count of N makes the state act on its (N+1)-th frame.
    mem().u16(0x80300090, 4);
    // Counting starts at 1 because the loop body runs only after a call that answered false, while
    // the call that answers true is a frame too. From 4 the calls read 4, 3, 2 and 1, which makes
    // four increments, and the fifth call reads 0 and ends the loop.
    int frames = 1;
    while (!am::countdown_done(rdram(), 0x80300090)) ++frames;
    // Anyone choosing a start value must allow for the extra frame: storing 4 gives four waiting
    // frames and acts on the fifth, so a wait of N frames in all, the acting one included, needs N
    // - 1.
    EXPECT_EQ(frames, 5);
}

// The request takes 17 words in all: four in registers and thirteen on the stack. The fake records
// them in that order, so one vector comparison covers the values as well as their positions.
TEST_F(AreaKit, TheCameraRowGoesOutAsA0ToA3AndThirteenStackWords) {
    std::vector<uint32_t> words;
    // The words are copied while the fake is running, because the helper gives its stack room back
    // before it returns and the arguments are only certain to be there during the call.
    fake(gv::camera_move_request).returns({1}).does([&](uint8_t* r, vuderu_context* c) {
        words = {static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                 static_cast<uint32_t>(c->r7)};
        // In the 32-bit MIPS calling convention the first 16 bytes above the stack pointer are
        // kept as home room for a0 to a3, even though those travel in registers. The fifth
        // argument therefore starts at +0x10, and the thirteenth stack word lies at +0x40.
        for (uint32_t i = 0; i < 13; ++i) words.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
        c->r2 = 2;
    });
    // The row holds 16 of the 17 words. The object is not among them, since it differs from call
    // to call, and is handed to the helper separately. The values differ enough from one another
    // that most swaps of two fields would show up in the comparison.
    const am::CameraRow row{0x802498E8, 230, 2, 1, 1.0f, {668.0f, 35.0f, 179.0f}, 1.5f, {680.0f, 18.0f, 249.0f},
                            0.0f, 35.0f, -1, -3};
    // The answer has to be the 2 that the fake's body puts in r2, not the 1 configured with it, so
    // the helper is shown to hand back what the routine left in the register.
    EXPECT_EQ(am::camera_request(rdram(), &ctx(), 0x80301000, row), 2u);
    // Floats are passed here as raw words in integer registers and stack slots, so the expected
    // side needs their bit patterns: 1.0f becomes 0x3F800000. A plain conversion to an integer
    // would give 1 and never match.
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    // The object's address sits third, between the row's second and third values: 0x802498E8 and
    // 230 go to a0 and a1, the object to a2, the row's 2 to a3, and everything from the 1 onward
    // to the stack. The closing -1 and -3 are widened to full words with their sign, hence
    // 0xFFFFFFFF and 0xFFFFFFFD.
    EXPECT_EQ(words, (std::vector<uint32_t>{0x802498E8, 230, 0x80301000, 2, 1, b(1.0f), b(668.0f), b(35.0f), b(179.0f),
                                            b(1.5f), b(680.0f), b(18.0f), b(249.0f), b(0.0f), b(35.0f), 0xFFFFFFFF,
                                            0xFFFFFFFD}));
    // The helper lowers r29 to make room for its arguments and must raise it by the same amount. A
    // difference left here would add up with every request and shift the stack of whatever the
    // caller runs next.
    EXPECT_EQ(ctx().r29, static_cast<int32_t>(kStackTop)) << "the stack is given back";
}

// The record is a 32-byte block in emulated memory. Callers write only the fields they need, and
// the routine that receives it can read all 32 bytes, so the ones nobody wrote must hold a known
// value.
TEST_F(AreaKit, TheActionRecordIsThirtyTwoBytesWithUnwrittenBytes0) {
    // Without this pattern, memory that happened to be 0 already would hide a record that was
    // never cleared. With it, a byte the helper forgets reads as 0xAA and the comparison at the
    // end fails.
    mem().fill(kStackTop - 0x100, 0x100, 0xAA);  // what earlier calls left on the stack
    std::vector<uint8_t> record;
    uint32_t code = 0;
    // The record's address arrives in a1. Its bytes are read one at a time inside the call, while
    // the record is alive, so the comparison sees the exact layout including the gaps between
    // fields.
    fake(game::field_control::vram::player_request_action).does([&](uint8_t* r, vuderu_context* c) {
        code = static_cast<uint32_t>(c->r4);
        for (uint32_t i = 0; i < 32; ++i) record.push_back(vuderu::load_u8(r, static_cast<uint32_t>(c->r5) + i));
        c->r2 = 1;
    });
    // The record is given the context as well as the memory, since it needs the stack pointer to
    // find its place and the argument registers to make the request.
    am::ActionRecord rec(rdram(), &ctx());
    // The setters take a byte offset first and can be chained. The offsets used are 0, 4 and 8,
    // which leaves bytes 2 and 3 as a gap after the halfword and bytes 12 to 31 untouched.
    rec.u16(0x00, 0x0102).u32(0x04, 0x03480017).f32(0x08, 1.0f);
    // The action code goes in a0 beside the record's address in a1, and the result is the value
    // the routine left in r2, here the fake's 1.
    EXPECT_EQ(rec.request(3), 1u);
    EXPECT_EQ(code, 3u);
    std::vector<uint8_t> want(32, 0);
    // Emulated memory is big-endian, so the high byte comes first: 0x0102 gives 1, 2 and
    // 0x03480017 gives 3, 0x48, 0, 0x17. The float 1.0 is 0x3F800000, of which only 0x3F and 0x80
    // need setting, since the rest of the expected vector is 0 already.
    want[0] = 1, want[1] = 2, want[4] = 3, want[5] = 0x48, want[6] = 0, want[7] = 0x17, want[8] = 0x3F, want[9] = 0x80;
    EXPECT_EQ(record, want);
}

// Two neighbouring halfwords carry the request: the code at 0x801BBD82 and the go value at
// 0x801BBD84. Making a request writes both, with 1 as the go value. Ending it writes 2 over the go
// value alone.
TEST_F(AreaKit, TheScriptRequestWritesItsCodeAndGoAndTheEndStores2) {
    am::player_script_request(rdram(), 4);
    EXPECT_EQ(mem().u16(0x801BBD82), 4u);
    EXPECT_EQ(mem().u16(0x801BBD84), 1u);
    am::player_script_end(rdram());
    EXPECT_EQ(mem().u16(0x801BBD84), 2u);
    // The code outlives the end of the script, so a reader must look at the go halfword to tell
    // whether a request is running. A code other than 0 does not say so.
    EXPECT_EQ(mem().u16(0x801BBD82), 4u);
}

// Two helpers lead to the same routine and differ in where the object comes from. The first takes
// it from a0 as the caller left it, and the second is given the object and loads a0 itself.
TEST_F(AreaKit, TheKindActorCreatorPassesTheObjectKindFlagsSideAndRoutine) {
    gametest::Fake& create = fake(gv::create_kind_actor_default);
    // Kept by reference so that the calls recorded later can be read through it once both helpers
    // have run.
    ctx().r4 = 0x80301000;
    // This form has no object parameter, so it must run while a0 still holds the object. A call in
    // between that changes a0 would hand the routine a wrong object.
    am::kind_actor_creator(rdram(), &ctx(), am::KindActor{81, 2, 3, 0x80242958});
    ctx().r4 = 7;  // what an earlier call left in a0
    // With 7 left in a0, only a helper that writes the register itself can deliver 0x80301000,
    // which is what the check on the second recorded call looks for.
    am::create_kind_actor(rdram(), &ctx(), 0x80301000, am::KindActor{81, 2, 3, 0x80242958});
    ASSERT_EQ(create.count(), 2u);
    EXPECT_EQ(create.calls()[1].a[0], 0x80301000u);
    // The remaining checks use the first call, the one without an object parameter. Kind, flags
    // and side follow the object in a1 to a3.
    const gametest::FakeCall& c = create.calls()[0];
    EXPECT_EQ(c.a[0], 0x80301000u);
    EXPECT_EQ(c.a[1], 81u);
    EXPECT_EQ(c.a[2], 2u);
    EXPECT_EQ(c.a[3], 3u);
    // The routine is the fifth argument, so it no longer fits in a register and goes out as the
    // first stack word.
    EXPECT_EQ(c.stack[0], 0x80242958u);
}

// A module's rows against the Parts' tables: address, generator name (ROM
// offset = section rom + vram - 0x802408F0), each registered once, in the code
// range, in address order, and no other row in the file.
struct Row {
    // The constant is the value the area's header gives the name, while the address is written out
    // again in the table. Keeping both lets the check catch a header constant whose value has
    // drifted away from its name.
    uint32_t constant, address;
    const char* name;
};
// The one token n supplies both the value and, through the # operator, the text of the name, so
// the two cannot be typed differently. The three macros differ only in the namespace they read,
// because each code file has its own set of names for the same slot addresses.
#define ROW(n, a) Row{a0::n, a, #n}
#define ROW14(n, a) Row{a10::n, a, #n}
#define ROW15(n, a) Row{a20::n, a, #n}
// Compares a table with the registered rows in both directions. Strictly rising addresses rule out
// duplicates in the table. With equal sizes and a count of 1 for each table row, the two sets must
// then be the same, so an extra registration fails just as a forgotten one does.
void expect_module_rows(uint32_t file, uint32_t section_rom, uint32_t code_end, std::span<const Row> rows) {
    std::map<uint32_t, int> registered = gametest::code_file_row_counts(file);
    // This has to come before the loop: looking up an address in the map with square brackets adds
    // it with a count of 0 when it is not there, which would change the size being compared.
    EXPECT_EQ(registered.size(), rows.size()) << "every row of the file is in the table";
    // Starts below every possible address, so the first row passes the order check without a
    // special case.
    uint32_t last = 0;
    for (const Row& r : rows) {
        char name[32];
        // The ROM part of the name moves in step with the address. For 0x802409AC in file 13 the
        // distance from 0x802408F0 is 0xBC, and 0x1113260 + 0xBC gives 0x111331C, as in
        // func_802409AC_111331C. The longest name this format makes, with its closing zero, is 23
        // bytes and fits the buffer.
        std::snprintf(name, sizeof name, "func_%08X_%X", r.address, am::rom_offset(section_rom, r.address));
        EXPECT_EQ(std::string(r.name), name);
        EXPECT_EQ(r.constant, r.address) << r.name;
        // A count of 0 means the routine was never registered for this file, and 2 or more means
        // that it was registered repeatedly.
        EXPECT_EQ(registered[r.address], 1) << r.name;
        EXPECT_GE(r.address, 0x802408F0u);
        // The end is inclusive: callers pass the last byte of the code, such as 0x80243CDF, not
        // the first address after it.
        EXPECT_LE(r.address, code_end);
        // Strictly greater, so a row entered twice fails here as well as one out of place.
        EXPECT_GT(r.address, last) << r.name;
        last = r.address;
    }
}

// Address 0x802408F0 opens the tables of files 13, 14 and 15 alike, with ROM offsets 0x1113260,
// 0x111C4E0 and 0x1126730. An address alone therefore does not identify a routine, and the counts
// have to be taken per file.
TEST(AreaModuleListing, File13RowsCarryTheGeneratorNamesAndLieInTheCodeRange) {
    // A new routine goes in at its place by address, not at the end. It also needs its
    // registration and a higher total below, or one of the checks fails.
    const Row rows[] = {
        ROW(func_802408F0_1113260, 0x802408F0), ROW(func_802409AC_111331C, 0x802409AC),
        ROW(func_80240B84_11134F4, 0x80240B84), ROW(func_80240BE8_1113558, 0x80240BE8),
        ROW(func_80240D00_1113670, 0x80240D00), ROW(func_80240D94_1113704, 0x80240D94),
        ROW(func_80240DF4_1113764, 0x80240DF4), ROW(func_80240E7C_11137EC, 0x80240E7C),
        ROW(func_80240F00_1113870, 0x80240F00), ROW(func_80240F0C_111387C, 0x80240F0C),
        ROW(func_80240F4C_11138BC, 0x80240F4C), ROW(func_80240FE8_1113958, 0x80240FE8),
        ROW(func_802410F4_1113A64, 0x802410F4), ROW(func_802411A8_1113B18, 0x802411A8),
        ROW(func_80241200_1113B70, 0x80241200), ROW(func_80241264_1113BD4, 0x80241264),
        ROW(func_802412A8_1113C18, 0x802412A8), ROW(func_802412FC_1113C6C, 0x802412FC),
        ROW(func_80241428_1113D98, 0x80241428), ROW(func_802414F8_1113E68, 0x802414F8),
        ROW(func_802415D8_1113F48, 0x802415D8),
        ROW(func_8024160C_1113F7C, 0x8024160C), ROW(func_80241948_11142B8, 0x80241948),
        ROW(func_80241984_11142F4, 0x80241984), ROW(func_802419B4_1114324, 0x802419B4),
        ROW(func_80241A30_11143A0, 0x80241A30), ROW(func_80241A38_11143A8, 0x80241A38),
        ROW(func_80241AF0_1114460, 0x80241AF0), ROW(func_80241B88_11144F8, 0x80241B88),
        ROW(func_80241CC8_1114638, 0x80241CC8), ROW(func_80241D7C_11146EC, 0x80241D7C),
        ROW(func_80241E64_11147D4, 0x80241E64), ROW(func_80241F18_1114888, 0x80241F18),
        ROW(func_80241F88_11148F8, 0x80241F88), ROW(func_80241FEC_111495C, 0x80241FEC),
        ROW(func_80242064_11149D4, 0x80242064), ROW(func_802420C4_1114A34, 0x802420C4),
        ROW(func_80242164_1114AD4, 0x80242164), ROW(func_802421DC_1114B4C, 0x802421DC),
        ROW(func_8024224C_1114BBC, 0x8024224C), ROW(func_802422EC_1114C5C, 0x802422EC),
        ROW(func_80242364_1114CD4, 0x80242364), ROW(func_802423C0_1114D30, 0x802423C0),
        ROW(func_802424D8_1114E48, 0x802424D8), ROW(func_802425F4_1114F64, 0x802425F4),
        ROW(func_80242780_11150F0, 0x80242780),
        ROW(func_80242840_11151B0, 0x80242840), ROW(func_802428C0_1115230, 0x802428C0),
        ROW(func_802428E8_1115258, 0x802428E8), ROW(func_80242958_11152C8, 0x80242958),
        ROW(func_802429A8_1115318, 0x802429A8), ROW(func_80242A3C_11153AC, 0x80242A3C),
        ROW(func_80242B00_1115470, 0x80242B00), ROW(func_80242BAC_111551C, 0x80242BAC),
        ROW(func_80242C58_11155C8, 0x80242C58), ROW(func_80242CF0_1115660, 0x80242CF0),
        ROW(func_80242D00_1115670, 0x80242D00), ROW(func_80242D50_11156C0, 0x80242D50),
        ROW(func_80242D7C_11156EC, 0x80242D7C), ROW(func_80242DB4_1115724, 0x80242DB4),
        ROW(func_80242E44_11157B4, 0x80242E44), ROW(func_80242E90_1115800, 0x80242E90),
        ROW(func_80242F60_11158D0, 0x80242F60), ROW(func_80242F70_11158E0, 0x80242F70),
        ROW(func_80242F80_11158F0, 0x80242F80), ROW(func_80242FC0_1115930, 0x80242FC0),
        ROW(func_80242FC8_1115938, 0x80242FC8), ROW(func_80242FD0_1115940, 0x80242FD0),
        ROW(func_80243070_11159E0, 0x80243070), ROW(func_8024310C_1115A7C, 0x8024310C),
        ROW(func_802431C4_1115B34, 0x802431C4), ROW(func_8024342C_1115D9C, 0x8024342C),
        ROW(func_80243578_1115EE8, 0x80243578), ROW(func_80243688_1115FF8, 0x80243688),
        ROW(func_8024373C_11160AC, 0x8024373C), ROW(func_8024388C_11161FC, 0x8024388C),
        ROW(func_80243930_11162A0, 0x80243930), ROW(func_80243A70_11163E0, 0x80243A70),
        ROW(func_80243B70_11164E0, 0x80243B70), ROW(func_80243C6C_11165DC, 0x80243C6C),
    };
    // The helper only compares the table with the registration, so a routine dropped from both
    // would go unnoticed there. The fixed total catches that.
    EXPECT_EQ(std::size(rows), 80u) << "the file's 80 routines";
    expect_module_rows(game::area_00::kFile, game::area_00::kSectionRom, 0x80243CDF, rows);
}

// File 14, all 90 routines: the platforms and lifts, small objects, toppling
// structure and the kind-248 actor.
TEST(AreaModuleListing, File14RowsCarryTheGeneratorNamesAndLieInTheCodeRange) {
    // Some addresses return from file 13's table with another ROM offset: 0x80241200 is
    // func_80241200_1113B70 there and func_80241200_111CDF0 here. Each row must therefore use the
    // macro of its own file.
    const Row rows[] = {
        ROW14(func_802408F0_111C4E0, 0x802408F0), ROW14(func_80240A68_111C658, 0x80240A68),
        ROW14(func_80240B24_111C714, 0x80240B24), ROW14(func_80240BD8_111C7C8, 0x80240BD8),
        ROW14(func_80240BE4_111C7D4, 0x80240BE4), ROW14(func_80240CD4_111C8C4, 0x80240CD4),
        ROW14(func_80240CE0_111C8D0, 0x80240CE0), ROW14(func_80240D74_111C964, 0x80240D74),
        ROW14(func_80240E38_111CA28, 0x80240E38), ROW14(func_80240F48_111CB38, 0x80240F48),
        ROW14(func_80240F54_111CB44, 0x80240F54), ROW14(func_8024101C_111CC0C, 0x8024101C),
        ROW14(func_80241064_111CC54, 0x80241064), ROW14(func_80241144_111CD34, 0x80241144),
        ROW14(func_8024118C_111CD7C, 0x8024118C), ROW14(func_80241200_111CDF0, 0x80241200),
        ROW14(func_8024120C_111CDFC, 0x8024120C), ROW14(func_802412A0_111CE90, 0x802412A0),
        ROW14(func_802412F4_111CEE4, 0x802412F4), ROW14(func_80241320_111CF10, 0x80241320),
        ROW14(func_8024134C_111CF3C, 0x8024134C), ROW14(func_80241420_111D010, 0x80241420),
        ROW14(func_80241534_111D124, 0x80241534), ROW14(func_80241580_111D170, 0x80241580),
        ROW14(func_802416D4_111D2C4, 0x802416D4), ROW14(func_80241834_111D424, 0x80241834),
        ROW14(func_802418D8_111D4C8, 0x802418D8), ROW14(func_80241960_111D550, 0x80241960),
        ROW14(func_802419CC_111D5BC, 0x802419CC), ROW14(func_80241D64_111D954, 0x80241D64),
        ROW14(func_802420B0_111DCA0, 0x802420B0), ROW14(func_802422C0_111DEB0, 0x802422C0),
        ROW14(func_80242390_111DF80, 0x80242390), ROW14(func_802424C0_111E0B0, 0x802424C0),
        ROW14(func_8024252C_111E11C, 0x8024252C), ROW14(func_802426D0_111E2C0, 0x802426D0),
        ROW14(func_802426DC_111E2CC, 0x802426DC), ROW14(func_8024276C_111E35C, 0x8024276C),
        ROW14(func_80242778_111E368, 0x80242778),
        ROW14(func_80242890_111E480, 0x80242890),
        ROW14(func_80242A90_111E680, 0x80242A90), ROW14(func_802433E0_111EFD0, 0x802433E0),
        ROW14(func_802433EC_111EFDC, 0x802433EC), ROW14(func_80243488_111F078, 0x80243488),
        ROW14(func_80243510_111F100, 0x80243510), ROW14(func_80243564_111F154, 0x80243564),
        ROW14(func_802435AC_111F19C, 0x802435AC), ROW14(func_802436F0_111F2E0, 0x802436F0),
        ROW14(func_80243820_111F410, 0x80243820), ROW14(func_802438E4_111F4D4, 0x802438E4),
        ROW14(func_80243A4C_111F63C, 0x80243A4C), ROW14(func_80243B88_111F778, 0x80243B88),
        ROW14(func_80243C48_111F838, 0x80243C48), ROW14(func_80243E38_111FA28, 0x80243E38),
        ROW14(func_8024412C_111FD1C, 0x8024412C), ROW14(func_80244248_111FE38, 0x80244248),
        ROW14(func_80244328_111FF18, 0x80244328), ROW14(func_80244518_1120108, 0x80244518),
        ROW14(func_802445F8_11201E8, 0x802445F8), ROW14(func_80244714_1120304, 0x80244714),
        ROW14(func_8024476C_112035C, 0x8024476C), ROW14(func_802448C8_11204B8, 0x802448C8),
        ROW14(func_80244988_1120578, 0x80244988), ROW14(func_80244A54_1120644, 0x80244A54),
        ROW14(func_80244B3C_112072C, 0x80244B3C), ROW14(func_80244C38_1120828, 0x80244C38),
        ROW14(func_80244CE0_11208D0, 0x80244CE0), ROW14(func_80244F98_1120B88, 0x80244F98),
        ROW14(func_80244FDC_1120BCC, 0x80244FDC),
        ROW14(func_80245048_1120C38, 0x80245048), ROW14(func_80245144_1120D34, 0x80245144),
        ROW14(func_80245244_1120E34, 0x80245244), ROW14(func_80245290_1120E80, 0x80245290),
        ROW14(func_8024541C_112100C, 0x8024541C), ROW14(func_802455D8_11211C8, 0x802455D8),
        ROW14(func_80245AFC_11216EC, 0x80245AFC), ROW14(func_80245B2C_112171C, 0x80245B2C),
        ROW14(func_80245BF8_11217E8, 0x80245BF8), ROW14(func_80245D74_1121964, 0x80245D74),
        ROW14(func_80245E80_1121A70, 0x80245E80), ROW14(func_80245F30_1121B20, 0x80245F30),
        ROW14(func_80245FE4_1121BD4, 0x80245FE4), ROW14(func_802460F0_1121CE0, 0x802460F0),
        ROW14(func_80246280_1121E70, 0x80246280), ROW14(func_802463CC_1121FBC, 0x802463CC),
        ROW14(func_80246478_1122068, 0x80246478), ROW14(func_80246510_1122100, 0x80246510),
        ROW14(func_8024664C_112223C, 0x8024664C), ROW14(func_80246828_1122418, 0x80246828),
        ROW14(func_802468BC_11224AC, 0x802468BC),
    };
    // Checked apart from the helper for the same reason as in file 13: it holds the total even
    // when table and registration shrink together.
    EXPECT_EQ(std::size(rows), 90u) << "the file's 90 routines";
    expect_module_rows(game::area_10::kFile, game::area_10::kSectionRom, 0x80246913, rows);
}

// File 15 complete: all 290 routines in address order under the generator's names, in its code range (the
// two-wing door, event sequences one and two with their actors, the rising part and the kind-87 encounter, the
// flag-116 event with its two figures, the flag-117 event, the ride-and-burst event, the walking actor, the approach
// event and its actor, the descending lift, the ride and the arrival scene, the two dialogues, the proximity walk, the
// fading models, the kind-48 cutscene and the sequel with its effects).
TEST(AreaModuleListing, File15IsCompleteWith290RowsUnderTheGeneratorNamesInItsCodeRange) {
    // The same arithmetic holds to the last row: 0x80251EF8 lies 0x11608 after the slot's start,
    // and 0x1126730 + 0x11608 gives 0x1137D38.
    const Row rows[] = {
        ROW15(func_802408F0_1126730, 0x802408F0), ROW15(func_80240930_1126770, 0x80240930),
        ROW15(func_80240C00_1126A40, 0x80240C00), ROW15(func_80240E14_1126C54, 0x80240E14),
        ROW15(func_80241130_1126F70, 0x80241130), ROW15(func_80241214_1127054, 0x80241214),
        ROW15(func_802412F8_1127138, 0x802412F8), ROW15(func_8024148C_11272CC, 0x8024148C),
        ROW15(func_80241550_1127390, 0x80241550), ROW15(func_80241928_1127768, 0x80241928),
        ROW15(func_802419BC_11277FC, 0x802419BC), ROW15(func_80241B50_1127990, 0x80241B50),
        ROW15(func_80241BBC_11279FC, 0x80241BBC), ROW15(func_80241C1C_1127A5C, 0x80241C1C),
        ROW15(func_80241C88_1127AC8, 0x80241C88), ROW15(func_80241D4C_1127B8C, 0x80241D4C),
        ROW15(func_80241DD0_1127C10, 0x80241DD0), ROW15(func_80241F20_1127D60, 0x80241F20),
        ROW15(func_8024236C_11281AC, 0x8024236C), ROW15(func_802423E0_1128220, 0x802423E0),
        ROW15(func_8024244C_112828C, 0x8024244C), ROW15(func_802424FC_112833C, 0x802424FC),
        ROW15(func_80242638_1128478, 0x80242638), ROW15(func_802426EC_112852C, 0x802426EC),
        ROW15(func_802426F8_1128538, 0x802426F8), ROW15(func_80242730_1128570, 0x80242730),
        ROW15(func_802427E8_1128628, 0x802427E8), ROW15(func_80242874_11286B4, 0x80242874),
        ROW15(func_802428C0_1128700, 0x802428C0), ROW15(func_802429D8_1128818, 0x802429D8),
        ROW15(func_80242A54_1128894, 0x80242A54), ROW15(func_80242B14_1128954, 0x80242B14),
        ROW15(func_80242C3C_1128A7C, 0x80242C3C), ROW15(func_80242D48_1128B88, 0x80242D48),
        ROW15(func_80242DCC_1128C0C, 0x80242DCC), ROW15(func_80242F38_1128D78, 0x80242F38),
        ROW15(func_80242FE8_1128E28, 0x80242FE8), ROW15(func_80243020_1128E60, 0x80243020),
        ROW15(func_802430D4_1128F14, 0x802430D4), ROW15(func_8024315C_1128F9C, 0x8024315C),
        ROW15(func_80243200_1129040, 0x80243200), ROW15(func_8024324C_112908C, 0x8024324C),
        ROW15(func_80243258_1129098, 0x80243258), ROW15(func_80243290_11290D0, 0x80243290),
        ROW15(func_80243348_1129188, 0x80243348), ROW15(func_802433D4_1129214, 0x802433D4),
        ROW15(func_80243414_1129254, 0x80243414),
        ROW15(func_80243420_1129260, 0x80243420), ROW15(func_80243678_11294B8, 0x80243678),
        ROW15(func_8024381C_112965C, 0x8024381C), ROW15(func_802438D8_1129718, 0x802438D8),
        ROW15(func_802439EC_112982C, 0x802439EC), ROW15(func_80243A78_11298B8, 0x80243A78),
        ROW15(func_80243CF8_1129B38, 0x80243CF8), ROW15(func_80243D84_1129BC4, 0x80243D84),
        ROW15(func_80243F64_1129DA4, 0x80243F64),
        ROW15(func_80243F70_1129DB0, 0x80243F70), ROW15(func_80243FA8_1129DE8, 0x80243FA8),
        ROW15(func_80244060_1129EA0, 0x80244060), ROW15(func_802440EC_1129F2C, 0x802440EC),
        ROW15(func_80244138_1129F78, 0x80244138), ROW15(func_802441A8_1129FE8, 0x802441A8),
        ROW15(func_80244240_112A080, 0x80244240), ROW15(func_802442A0_112A0E0, 0x802442A0),
        ROW15(func_80244320_112A160, 0x80244320), ROW15(func_8024436C_112A1AC, 0x8024436C),
        ROW15(func_8024443C_112A27C, 0x8024443C), ROW15(func_802444F8_112A338, 0x802444F8),
        ROW15(func_8024458C_112A3CC, 0x8024458C), ROW15(func_80244610_112A450, 0x80244610),
        ROW15(func_8024461C_112A45C, 0x8024461C), ROW15(func_80244654_112A494, 0x80244654),
        ROW15(func_8024470C_112A54C, 0x8024470C),
        ROW15(func_80244734_112A574, 0x80244734), ROW15(func_802448CC_112A70C, 0x802448CC),
        ROW15(func_80244930_112A770, 0x80244930), ROW15(func_80244998_112A7D8, 0x80244998),
        ROW15(func_80244A04_112A844, 0x80244A04), ROW15(func_80244AC0_112A900, 0x80244AC0),
        ROW15(func_80244B4C_112A98C, 0x80244B4C), ROW15(func_80244B94_112A9D4, 0x80244B94),
        ROW15(func_80244BF0_112AA30, 0x80244BF0),
        ROW15(func_80244C10_112AA50, 0x80244C10), ROW15(func_802453F0_112B230, 0x802453F0),
        ROW15(func_802453FC_112B23C, 0x802453FC), ROW15(func_80245588_112B3C8, 0x80245588),
        ROW15(func_80245758_112B598, 0x80245758), ROW15(func_80245988_112B7C8, 0x80245988),
        ROW15(func_802459C8_112B808, 0x802459C8), ROW15(func_80245BCC_112BA0C, 0x80245BCC),
        ROW15(func_80245C60_112BAA0, 0x80245C60), ROW15(func_80245CE4_112BB24, 0x80245CE4),
        ROW15(func_80245E8C_112BCCC, 0x80245E8C), ROW15(func_80246020_112BE60, 0x80246020),
        ROW15(func_802461CC_112C00C, 0x802461CC), ROW15(func_80246388_112C1C8, 0x80246388),
        ROW15(func_802463EC_112C22C, 0x802463EC), ROW15(func_80246598_112C3D8, 0x80246598),
        ROW15(func_8024666C_112C4AC, 0x8024666C), ROW15(func_802466A4_112C4E4, 0x802466A4),
        ROW15(func_80246760_112C5A0, 0x80246760), ROW15(func_802467FC_112C63C, 0x802467FC),
        ROW15(func_80246874_112C6B4, 0x80246874), ROW15(func_80246920_112C760, 0x80246920),
        ROW15(func_802469F8_112C838, 0x802469F8), ROW15(func_80246A44_112C884, 0x80246A44),
        ROW15(func_80246B38_112C978, 0x80246B38), ROW15(func_80246C20_112CA60, 0x80246C20),
        ROW15(func_80246CDC_112CB1C, 0x80246CDC), ROW15(func_80246D34_112CB74, 0x80246D34),
        ROW15(func_80246E34_112CC74, 0x80246E34), ROW15(func_80246EB8_112CCF8, 0x80246EB8),
        ROW15(func_80246F3C_112CD7C, 0x80246F3C), ROW15(func_80246F44_112CD84, 0x80246F44),
        ROW15(func_802470E0_112CF20, 0x802470E0),
        ROW15(func_8024714C_112CF8C, 0x8024714C), ROW15(func_80247184_112CFC4, 0x80247184),
        ROW15(func_8024723C_112D07C, 0x8024723C), ROW15(func_80247284_112D0C4, 0x80247284),
        ROW15(func_802472D4_112D114, 0x802472D4), ROW15(func_80247380_112D1C0, 0x80247380),
        ROW15(func_80247498_112D2D8, 0x80247498), ROW15(func_80247568_112D3A8, 0x80247568),
        ROW15(func_8024763C_112D47C, 0x8024763C), ROW15(func_8024770C_112D54C, 0x8024770C),
        ROW15(func_802477B0_112D5F0, 0x802477B0),
        ROW15(func_802477E0_112D620, 0x802477E0), ROW15(func_8024781C_112D65C, 0x8024781C),
        ROW15(func_802478B4_112D6F4, 0x802478B4), ROW15(func_80247A2C_112D86C, 0x80247A2C),
        ROW15(func_80247AAC_112D8EC, 0x80247AAC), ROW15(func_80247B60_112D9A0, 0x80247B60),
        ROW15(func_80247DA0_112DBE0, 0x80247DA0), ROW15(func_80247FA4_112DDE4, 0x80247FA4),
        ROW15(func_8024800C_112DE4C, 0x8024800C), ROW15(func_8024806C_112DEAC, 0x8024806C),
        ROW15(func_80248108_112DF48, 0x80248108), ROW15(func_8024814C_112DF8C, 0x8024814C),
        ROW15(func_80248190_112DFD0, 0x80248190),
        ROW15(func_80248340_112E180, 0x80248340), ROW15(func_802486B4_112E4F4, 0x802486B4),
        ROW15(func_802487F8_112E638, 0x802487F8), ROW15(func_802488BC_112E6FC, 0x802488BC),
        ROW15(func_80248B7C_112E9BC, 0x80248B7C), ROW15(func_80248E18_112EC58, 0x80248E18),
        ROW15(func_80248F7C_112EDBC, 0x80248F7C), ROW15(func_8024965C_112F49C, 0x8024965C),
        ROW15(func_80249810_112F650, 0x80249810),
        ROW15(func_8024981C_112F65C, 0x8024981C), ROW15(func_80249854_112F694, 0x80249854),
        ROW15(func_8024990C_112F74C, 0x8024990C), ROW15(func_80249970_112F7B0, 0x80249970),
        ROW15(func_802499E8_112F828, 0x802499E8), ROW15(func_80249A84_112F8C4, 0x80249A84),
        ROW15(func_80249B54_112F994, 0x80249B54), ROW15(func_80249CF8_112FB38, 0x80249CF8),
        ROW15(func_80249DD0_112FC10, 0x80249DD0), ROW15(func_80249F30_112FD70, 0x80249F30),
        ROW15(func_80249FC4_112FE04, 0x80249FC4), ROW15(func_8024A120_112FF60, 0x8024A120),
        ROW15(func_8024A224_1130064, 0x8024A224), ROW15(func_8024A3B4_11301F4, 0x8024A3B4),
        ROW15(func_8024A3C0_1130200, 0x8024A3C0), ROW15(func_8024A434_1130274, 0x8024A434),
        ROW15(func_8024A4EC_113032C, 0x8024A4EC), ROW15(func_8024A588_11303C8, 0x8024A588),
        ROW15(func_8024A604_1130444, 0x8024A604), ROW15(func_8024A644_1130484, 0x8024A644),
        ROW15(func_8024A780_11305C0, 0x8024A780), ROW15(func_8024A7C8_1130608, 0x8024A7C8),
        ROW15(func_8024A984_11307C4, 0x8024A984),
        ROW15(func_8024A990_11307D0, 0x8024A990), ROW15(func_8024A9C8_1130808, 0x8024A9C8),
        ROW15(func_8024AA38_1130878, 0x8024AA38), ROW15(func_8024AAC4_1130904, 0x8024AAC4),
        ROW15(func_8024AC24_1130A64, 0x8024AC24), ROW15(func_8024ACB8_1130AF8, 0x8024ACB8),
        ROW15(func_8024AD4C_1130B8C, 0x8024AD4C), ROW15(func_8024ADE0_1130C20, 0x8024ADE0),
        ROW15(func_8024AF34_1130D74, 0x8024AF34), ROW15(func_8024B024_1130E64, 0x8024B024),
        ROW15(func_8024B090_1130ED0, 0x8024B090), ROW15(func_8024B2D8_1131118, 0x8024B2D8),
        ROW15(func_8024B350_1131190, 0x8024B350), ROW15(func_8024B4C4_1131304, 0x8024B4C4),
        ROW15(func_8024B654_1131494, 0x8024B654),
        ROW15(func_8024B758_1131598, 0x8024B758), ROW15(func_8024BC80_1131AC0, 0x8024BC80),
        ROW15(func_8024BDE8_1131C28, 0x8024BDE8), ROW15(func_8024BE88_1131CC8, 0x8024BE88),
        ROW15(func_8024BEF0_1131D30, 0x8024BEF0), ROW15(func_8024BF80_1131DC0, 0x8024BF80),
        ROW15(func_8024BFEC_1131E2C, 0x8024BFEC), ROW15(func_8024C028_1131E68, 0x8024C028),
        ROW15(func_8024C2F4_1132134, 0x8024C2F4),
        ROW15(func_8024C300_1132140, 0x8024C300), ROW15(func_8024C350_1132190, 0x8024C350),
        ROW15(func_8024C3D8_1132218, 0x8024C3D8), ROW15(func_8024C5B4_11323F4, 0x8024C5B4),
        ROW15(func_8024C630_1132470, 0x8024C630), ROW15(func_8024C824_1132664, 0x8024C824),
        ROW15(func_8024C87C_11326BC, 0x8024C87C), ROW15(func_8024C8F0_1132730, 0x8024C8F0),
        ROW15(func_8024CA84_11328C4, 0x8024CA84), ROW15(func_8024CBB0_11329F0, 0x8024CBB0),
        ROW15(func_8024CDE8_1132C28, 0x8024CDE8), ROW15(func_8024CF30_1132D70, 0x8024CF30),
        ROW15(func_8024D134_1132F74, 0x8024D134), ROW15(func_8024D19C_1132FDC, 0x8024D19C),
        ROW15(func_8024D230_1133070, 0x8024D230), ROW15(func_8024D2A4_11330E4, 0x8024D2A4),
        ROW15(func_8024D384_11331C4, 0x8024D384), ROW15(func_8024D424_1133264, 0x8024D424),
        ROW15(func_8024D564_11333A4, 0x8024D564), ROW15(func_8024D5DC_113341C, 0x8024D5DC),
        ROW15(func_8024D898_11336D8, 0x8024D898),
        ROW15(func_8024D8A4_11336E4, 0x8024D8A4), ROW15(func_8024DA04_1133844, 0x8024DA04),
        ROW15(func_8024DA8C_11338CC, 0x8024DA8C), ROW15(func_8024DB10_1133950, 0x8024DB10),
        ROW15(func_8024DD1C_1133B5C, 0x8024DD1C), ROW15(func_8024DD24_1133B64, 0x8024DD24),
        ROW15(func_8024DDA0_1133BE0, 0x8024DDA0), ROW15(func_8024DF34_1133D74, 0x8024DF34),
        ROW15(func_8024DFA4_1133DE4, 0x8024DFA4), ROW15(func_8024E2BC_11340FC, 0x8024E2BC),
        ROW15(func_8024E324_1134164, 0x8024E324), ROW15(func_8024E3B0_11341F0, 0x8024E3B0),
        ROW15(func_8024E3C0_1134200, 0x8024E3C0), ROW15(func_8024E43C_113427C, 0x8024E43C),
        ROW15(func_8024E60C_113444C, 0x8024E60C), ROW15(func_8024E67C_11344BC, 0x8024E67C),
        ROW15(func_8024E7EC_113462C, 0x8024E7EC), ROW15(func_8024E87C_11346BC, 0x8024E87C),
        ROW15(func_8024E8EC_113472C, 0x8024E8EC), ROW15(func_8024E9A8_11347E8, 0x8024E9A8),
        ROW15(func_8024EACC_113490C, 0x8024EACC), ROW15(func_8024EB90_11349D0, 0x8024EB90),
        ROW15(func_8024ECAC_1134AEC, 0x8024ECAC), ROW15(func_8024ED2C_1134B6C, 0x8024ED2C),
        ROW15(func_8024ED80_1134BC0, 0x8024ED80), ROW15(func_8024EE04_1134C44, 0x8024EE04),
        ROW15(func_8024EE60_1134CA0, 0x8024EE60), ROW15(func_8024EED0_1134D10, 0x8024EED0),
        ROW15(func_8024EF28_1134D68, 0x8024EF28),
        ROW15(func_8024EF34_1134D74, 0x8024EF34), ROW15(func_8024EF6C_1134DAC, 0x8024EF6C),
        ROW15(func_8024F024_1134E64, 0x8024F024), ROW15(func_8024F188_1134FC8, 0x8024F188),
        ROW15(func_8024F24C_113508C, 0x8024F24C), ROW15(func_8024F2D4_1135114, 0x8024F2D4),
        ROW15(func_8024F334_1135174, 0x8024F334), ROW15(func_8024F3D8_1135218, 0x8024F3D8),
        ROW15(func_8024F4D4_1135314, 0x8024F4D4), ROW15(func_8024F588_11353C8, 0x8024F588),
        ROW15(func_8024F624_1135464, 0x8024F624), ROW15(func_8024F6C4_1135504, 0x8024F6C4),
        ROW15(func_8024F818_1135658, 0x8024F818), ROW15(func_8024F8C0_1135700, 0x8024F8C0),
        ROW15(func_8024F984_11357C4, 0x8024F984), ROW15(func_8024F9F0_1135830, 0x8024F9F0),
        ROW15(func_8024FA7C_11358BC, 0x8024FA7C), ROW15(func_8024FAD8_1135918, 0x8024FAD8),
        ROW15(func_8024FB64_11359A4, 0x8024FB64), ROW15(func_8024FCC0_1135B00, 0x8024FCC0),
        ROW15(func_8024FE38_1135C78, 0x8024FE38), ROW15(func_8024FECC_1135D0C, 0x8024FECC),
        ROW15(func_8024FF60_1135DA0, 0x8024FF60), ROW15(func_8024FFF4_1135E34, 0x8024FFF4),
        ROW15(func_80250110_1135F50, 0x80250110), ROW15(func_802501B4_1135FF4, 0x802501B4),
        ROW15(func_802501F4_1136034, 0x802501F4), ROW15(func_80250334_1136174, 0x80250334),
        ROW15(func_802505C0_1136400, 0x802505C0), ROW15(func_802507D8_1136618, 0x802507D8),
        ROW15(func_80250814_1136654, 0x80250814), ROW15(func_80250914_1136754, 0x80250914),
        ROW15(func_80250AB0_11368F0, 0x80250AB0), ROW15(func_80250C58_1136A98, 0x80250C58),
        ROW15(func_80250DDC_1136C1C, 0x80250DDC), ROW15(func_80251504_1137344, 0x80251504),
        ROW15(func_802515AC_11373EC, 0x802515AC),
        ROW15(func_80251688_11374C8, 0x80251688), ROW15(func_80251884_11376C4, 0x80251884),
        ROW15(func_80251978_11377B8, 0x80251978), ROW15(func_80251B6C_11379AC, 0x80251B6C),
        ROW15(func_80251BEC_1137A2C, 0x80251BEC), ROW15(func_80251DB4_1137BF4, 0x80251DB4),
        ROW15(func_80251E44_1137C84, 0x80251E44), ROW15(func_80251EF8_1137D38, 0x80251EF8),
    };
    // The shares named in the message add up to the total: 82 + 57 + 9 + 14 + 9 + 10 + 5 + 9 + 14
    // + 7 + 12 + 17 + 31 + 14 = 290. Whoever changes the number should change the matching share
    // too.
    EXPECT_EQ(std::size(rows), 290u) << "82 rows, the flag-116 and flag-117 events' 57, the ride-and-burst event's 9, the walking actor's 14, the approach event's 9 and its actor's 10, "
                                        "the descending lift's 5, the ride's and arrival's 9, the two-actor dialogue's 14, the proximity walk's 7, "
                                        "the single-actor dialogue's 12, the fading models' 17, the kind-48 cutscene's 31, the sequel's 14: the file complete";
    expect_module_rows(game::area_20::kFile, game::area_20::kSectionRom, 0x80251FFB, rows);
    // The file's own list has a single entry although 290 addresses are registered, so its size
    // does not count routines. A second entry for the same file would fail here.
    EXPECT_EQ(game::code_file_rows(game::area_20::kFile).size(), 1u);
}
#undef ROW
#undef ROW14
#undef ROW15

}  // namespace area_kit_test

namespace area_kit_test {

// Module variables behind the image: the code-set loader loads the module again
// on every area start and the load clears its memory from the end of the data
// read to the end of the file's extent; a word past the extent keeps its value.
class ModuleVariables : public gametest::area_modules::GateTest {};

// Runs the loader for the area the fixture is already in. Even without a change of area, nothing
// kept behind the image lasts through an area start, so a module must not expect its variables to
// carry over.
TEST_F(ModuleVariables, AWordBehindTheImageReads0AfterReenteringTheAreaAndOnePastTheExtentKeepsItsValue) {
    // Both addresses lie 0x10 bytes after a border. The first is just behind the image, inside the
    // 0x100 bytes that the load clears, and the second is just behind those. Together they show
    // that the clearing reaches past the data and also that it stops.
    const uint32_t behind = am::kSlot + kImage + 0x10, past = am::kSlot + kImage + 0x100 + 0x10;
    // The two words get different values other than 0, so a cleared word and a kept word cannot be
    // mistaken for each other or for memory that was never written.
    mem().u32(behind, 0x12345678).u32(past, 0x9ABCDEF0).u32(am::kSlot, 0);
    // The loader takes the area number as its argument. Area 5 is the one whose code file is 13.
    run(gametest::area_modules::vram::func_801251BC_101D98C, 5);
    EXPECT_EQ(mem().u32(behind), 0u);
    // If this word changed, the load would be writing over memory that belongs to something else
    // behind the module's extent.
    EXPECT_EQ(mem().u32(past), 0x9ABCDEF0u);
    // The template's fourth word, at +12, holds the first routine of an object made from it, which
    // for the gate is the start of the slot.
    EXPECT_EQ(mem().u32(kGateTemplate + 12), a0::func_802408F0_1113260) << "the module's data came again";
}

}  // namespace area_kit_test

namespace area_kit_test {

// The missing-part rule: routines that go through a part of an object without
// it skip that step (reported once per routine) and do the rest.
class MissingParts : public gametest::area_modules::GateTest {};

// Each routine is run directly on an object that has none of the parts it would work on. Skipping
// must be limited to the step that needs the part: the next state still has to be installed and a
// count still has to run, or the object would be stuck in its state.
TEST_F(MissingParts, RoutinesOfAnObjectWithoutItsPartsSkipThePartAndGoOn) {
    struct Case {
        uint32_t routine;
        uint32_t next;  // the state it installs all the same (0: none expected)
    };
    // The first two routines end by handing over to a following state. The third stays where it
    // is, because the faked animation step answers 0, so its state word must remain as it was set.
    const Case cases[] = {
        {a0::func_80242958_11152C8, a0::func_802429A8_1115318},  // the challenger made ready
        {a0::func_8024310C_1115A7C, a0::func_802431C4_1115B34},  // the wanderer's start
        {a0::func_80242A3C_11153AC, 0},                          // the challenger's return (its animation runs on)
    };
    // These three are replaced so that the routines under test meet fixed answers in place of real
    // model work, for which the bare object has no data.
    fake(gametest::area_modules::vram::set_parts_vector);
    fake(gametest::area_modules::vram::model_blend_step).returns({0});
    fake(gametest::area_modules::vram::model_animate).returns({0});
    // A header of 0xE0 zero bytes gives the routines a readable address to go through at +0x5C,
    // with every field in it reading 0.
    const uint32_t header = 0x80371C00;
    mem().fill(header, 0xE0, 0);
    for (const Case& c : cases) {
        // Every case gets an object of its own, so nothing that one routine stores can help or
        // disturb the next.
        const uint32_t o = place(kGateTemplate, 8, 0, 0, 0, kKind);
        mem().u32(o + 0x5C, header);
        // The state word is cleared first. A value found there afterwards must come from the
        // routine, and for the case that expects 0 it shows that no state was installed.
        mem().u32(o + 0x1C, 0);
        run(c.routine, o, am::kGatheredParts);
        // Read after the run, so it shows that the routine has not put anything there on its way.
        // The address in the message tells which of the three cases failed, since they share these
        // lines.
        EXPECT_EQ(mem().u32(o + 0x24), 0u) << std::hex << c.routine;
        EXPECT_EQ(mem().u32(o + 0x1C), c.next) << std::hex << c.routine;
    }
    // The countdown states: no part moved, the count still runs.
    const uint32_t o = place(kGateTemplate, 8, 0, 0, 0, kKind);
    // One object serves both routines because the count is set anew on each pass and nothing else
    // is checked.
    for (uint32_t leg : {a0::func_802411A8_1113B18, a0::func_802412FC_1113C6C}) {
        // Starting from 2 keeps the count away from the frame on which it acts: the routine reads
        // 2, stores 1 and stays in its state. A start of 0 would bring in the end of the countdown
        // as well.
        mem().u16(o + 0x90, 2);
        run(leg, o, am::kGatheredParts);
        // A routine that returned early because of the part would leave 2 here, and the object
        // would then wait forever.
        EXPECT_EQ(mem().u16(o + 0x90), 1u) << std::hex << leg;
    }
}

}  // namespace area_kit_test
