// The shatter's pieces: their fall, bounce, spin and burn-out against MIPS
// goldens (tests/game/oracle/shatter_pieces_oracle.c), the trail every eight
// frames, the last flash and the count of ended pieces; the spark particles'
// spawner; the drift-and-fade routine; and a whole shatter from its start
// through the object pass to the status the encounter host polls.
#include <algorithm>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// The piece tests call the run routine frame by frame on one piece and compare its motion, colours
// and spawned particles with expected values; the particle tests then check the spawner that makes
// the sparks, and the last fixture runs the complete effect through the object pass. The fixture
// answers random draws by their limit and records them, which makes bounces countable, and it
// records smoke and spark spawns separately. Calls to `piece` also set `kPart` and `kState`, so a
// test must create its piece before using them.
class ShatterPieceTest : public ModuleTest {
protected:
    static constexpr uint32_t kRoot = 0x80318000, kRootState = 0x80318080;
    static constexpr uint32_t kEnded = 0x8038981B;
    ShatterPieceTest() {
        // The root's state record is found through the global root word. Its height of 0.0 is what
        // a low piece is measured against in the bounce test.
        mem().u32(0x8038CFB4, kRoot).u32(kRoot + 0x2C, kRootState).f32(kRootState + 8, 0.0f);
        for (auto [at, v] : {std::pair{0x8038BE20u, 0.6}, {0x8038BE28u, 0.75}, {0x8038BE30u, 0.25}, {0x8038BE38u, 0.5}}) f64(at, v);
        mem().f32(0x8038BE40, 0.7f).f32(0x8038BE44, 0.8f).f32(0x8038BE48, 0.9f);
        fake(gv::random_number).does([this](uint8_t*, vuderu_context* c) {
            draws.push_back(static_cast<uint32_t>(c->r4));
            c->r2 = answer(static_cast<uint32_t>(c->r4));
        });
        colour1_ = &fake(gv::set_part_state_color1);
        colour2_ = &fake(gv::set_part_state_color2);
        // Four register words and 14 stack words are kept for each spawn, so index 4 onward is the
        // stack. Entries 0 and 1 do not hold x and y, which travel in float registers.
        record_calls(gv::spawn_param_object, smoke, 14);
        record_calls(em::vram::spawn_particle_object, sparks, 14);
    }
    // A piece at (1, y, 2) moving by (0.5, vy, -0.25), its part 0 with its state record from the pools.
    uint32_t piece(float y, float vy, uint16_t life, float fade, int16_t spin, uint8_t trail) {
        const uint32_t p = run(gv::object_create_child, other(), object_template(8, 0x70000008, 0x10));
        kPart = run(gv::part_create, p, part_template(1, 0x100, 0x10, 0, 0));
        // The part comes from the real part routine, so its state record must be read back from
        // +0x2C.
        kState = mem().u32(kPart + 0x2C);
        place(kState, 1.0f, y, 2.0f, 0);
        for (uint32_t k = 0; k < 3; ++k) mem().u16(kState + 0x10 + 2 * k, 0);
        mem().u16(p + 0x3C, life).u8(p + 0x3E, 1).f32(p + 0x40, 0.5f).f32(p + 0x44, vy).f32(p + 0x48, -0.25f);
        // The bounce speed at +0x98 starts out equal to the vertical speed at +0x44, as it does
        // for a newly begun piece.
        mem().u16(p + 0x90, static_cast<uint16_t>(spin)).u8(p + 0x92, trail).f32(p + 0x94, fade).f32(p + 0x98, vy);
        return p;
    }
    // The limit identifies the purpose: 768 is drawn only on a bounce and always gives 100, while
    // the draw below 5 chooses between spark and smoke and is set by the test.
    uint32_t answer(uint32_t n) { return n == 768 ? 100 : n == 5 ? fives : 0; }
    std::vector<uint32_t> draws;
    std::vector<std::vector<uint32_t>> smoke, sparks;
    uint32_t fives = 1, kPart = 0, kState = 0;
    Fake* colour1_ = nullptr;
    Fake* colour2_ = nullptr;
};

TEST_F(ShatterPieceTest, FallBounceSpinAndBurnOutMatchTheMipsGoldens) {
    struct Golden {
        int bounced;
        uint32_t y, vy, bounce;
        int spin;
        uint32_t angle;
        int level, red;
    };
    const Golden goldens[] = {
#include "tests/game/encounter_module/shatter_pieces_golden.inc"
    };
    const uint32_t p = piece(6.0f, 1.5f, 40, 36.0f, 300, 9);  // a trail phase never met
    for (std::size_t f = 0; f < std::size(goldens); ++f) {
        const Golden& g = goldens[f];
        // Both counts are taken before the run, so the checks see what this one frame added.
        const std::size_t bounces = std::count(draws.begin(), draws.end(), 768u);
        const std::size_t c1 = colour1_->count();
        run(em::vram::shatter_piece_run, p);
        SCOPED_TRACE(f);
        EXPECT_EQ(std::count(draws.begin(), draws.end(), 768u) - bounces, static_cast<std::ptrdiff_t>(g.bounced));
        // Heights and speeds are compared as raw bits, so the arithmetic has to round exactly as
        // in the goldens; a close value is not enough.
        EXPECT_EQ(mem().u32(kState + 8), g.y);
        EXPECT_EQ(mem().u32(p + 0x44), g.vy);
        EXPECT_EQ(mem().u32(p + 0x98), g.bounce);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(p + 0x90)), g.spin);
        for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem().u16(kState + 0x10 + 2 * k), g.angle);
        // A negative level stands for a frame in which the piece is not yet fading and neither
        // colour may be set.
        if (g.level < 0) {
            EXPECT_EQ(colour1_->count(), c1);
            continue;
        }
        ASSERT_EQ(colour1_->count(), c1 + 1);
        const FakeCall& red = colour1_->calls().back();
        const FakeCall& grey = colour2_->calls().back();
        EXPECT_EQ(red.a[0], kPart);
        EXPECT_EQ(red.a[1], static_cast<uint32_t>(g.red));
        EXPECT_EQ(red.a[2], 0u);
        EXPECT_EQ(red.stack[0], 255u);
        EXPECT_EQ(grey.a[1], static_cast<uint32_t>(g.level));
        EXPECT_EQ(grey.a[3], static_cast<uint32_t>(g.level));
    }
    // Steps of 0.5 are exact in a float, so equality holds however many frames the goldens cover.
    EXPECT_EQ(f32(kState + 4), 1.0f + 0.5f * static_cast<float>(std::size(goldens))) << "x moves by its velocity";
}

TEST_F(ShatterPieceTest, ABounceAboveTheSpinTurnsItToZero) {
    // At height 0.01 and falling by 1.0, the piece reaches the floor in its first frame.
    const uint32_t p = piece(0.01f, -1.0f, 80, 10.0f, 600, 9);
    run(em::vram::shatter_piece_run, p);
    EXPECT_EQ(mem().u16(p + 0x90), 0u) << "100 - 600 + 256 is negative; less 8, clamped";
    EXPECT_EQ(mem().u16(kState + 0x10), 0u);
    EXPECT_EQ(colour1_->count(), 0u) << "life 80 above the fade length 10";
}

TEST_F(ShatterPieceTest, ATrailEveryEighthFrameThenTheLastFlashAndTheEnd) {
    // At height 500 no bounce interferes. Life is 16 - f after frame f, and the trail phase 3 is
    // met whenever its low three bits are 3.
    const uint32_t p = piece(500.0f, 0.0f, 17, 1.0f, 0, 3);
    mem().u8(kEnded, 7);
    std::vector<int> trail_frames;
    for (int f = 0; f < 17; ++f) {
        fives = f == 5 ? 0 : 2;  // the first trail a spark, the second smoke
        const std::size_t before = smoke.size() + sparks.size();
        run(em::vram::shatter_piece_run, p);
        if (smoke.size() + sparks.size() != before) trail_frames.push_back(f);
    }
    // Life 17 falls to 11 and 3 (both & 7 == 3) on frames 5 and 13; frame 16 ends it.
    EXPECT_EQ(trail_frames, (std::vector<int>{5, 13, 16}));
    ASSERT_EQ(sparks.size(), 1u);
    const auto& s = sparks[0];
    // The start at z 2.0 less 6 * 0.25 gives 0.5, so the spark leaves from the position after this
    // frame's move.
    EXPECT_EQ(s[2], bits(0.5f)) << "z after six frames at -0.25";
    EXPECT_EQ(s[3], bits(static_cast<float>(0.25 * 0.5))) << "vx times the across factor";
    EXPECT_EQ(s[6], bits(1.0f));
    EXPECT_EQ((std::vector<uint32_t>(s.begin() + 7, s.begin() + 14)), (std::vector<uint32_t>{192, 0, 0, 0, 0, 0, 80}));
    EXPECT_EQ(static_cast<int32_t>(s[14]), -1);
    EXPECT_EQ(s[15], bits(0.7f));
    EXPECT_EQ(s[16], 19u);
    ASSERT_EQ(smoke.size(), 2u);
    EXPECT_EQ((std::vector<uint32_t>(smoke[0].begin() + 7, smoke[0].begin() + 14)), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 176}));
    EXPECT_EQ(static_cast<int32_t>(smoke[0][14]), -4);
    EXPECT_EQ(smoke[0][15], bits(0.8f));
    // The second smoke record is the last flash, known by its colour 255, 165, 0. It fades by 2 a
    // step where the trail smoke fades by 4.
    EXPECT_EQ((std::vector<uint32_t>(smoke[1].begin() + 7, smoke[1].begin() + 14)), (std::vector<uint32_t>{255, 165, 0, 255, 0, 0, 176}));
    EXPECT_EQ(static_cast<int32_t>(smoke[1][14]), -2);
    EXPECT_EQ(smoke[1][15], bits(0.9f));
    EXPECT_EQ(mem().u8(kEnded), 8u);
    EXPECT_TRUE(children(other()).empty()) << "the piece destroyed itself";
}

TEST_F(ShatterPieceTest, APieceWithoutItsPartEndsAtOnceWritingNothing) {
    const uint32_t p = piece(5.0f, 0.0f, 40, 1.0f, 0, 0);
    // The count of ended pieces must still rise, even though there is no part to move or colour.
    mem().u32(p + 0x24, 0).u8(kEnded, 0);
    run(em::vram::shatter_piece_run, p);
    EXPECT_EQ(mem().u8(kEnded), 1u);
    EXPECT_TRUE(children(other()).empty());
    EXPECT_TRUE(smoke.empty());
}

// Particles use a part with its record at +0x30, where pieces have theirs at +0x2C. `kRows` is the
// type table, with 28 bytes to a row.
class ParticleTest : public ModuleTest {
protected:
    static constexpr uint32_t kPart = 0x80318400, kRecord = 0x80318480, kRows = 0x80175D98;
};

// When no object is granted, the spawner has to return 0 before it asks for a part.
TEST_F(ParticleTest, AClassThatRefusesMakesNothing) {
    fake(gv::spawn_object_in_class).returns({0});
    Fake& create = fake(gv::part_create);
    ctx().f12.fl = 1.0f;
    EXPECT_EQ(run_args(em::vram::spawn_particle_object, {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 19, 0}), 0u);
    EXPECT_EQ(create.count(), 0u);
}

TEST_F(ParticleTest, TheParticleTakesItsArgumentsAndItsTypesRow) {
    const uint32_t o = run(gv::object_create_child, other(), object_template(9, 0x70000009, 0x10));
    mem().u32(o + 0x2C, 0x100);
    std::vector<std::vector<uint32_t>> spawns;
    // The object template is passed by value, three words in registers and two on the stack,
    // between the parent in r4 and a last word of 4.
    fake(gv::spawn_object_in_class).does([&spawns, o](uint8_t* r, vuderu_context* c) {
        std::vector<uint32_t> p{static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                                static_cast<uint32_t>(c->r7)};
        for (unsigned k = 0; k < 3; ++k) p.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k));
        spawns.push_back(p);
        c->r2 = o;
    });
    mem().words(0x803897F4, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5}).u32(0x801BBC2C, 0x80317000);
    mem().words(0x80164F40, {0x11, 0x22, 0x33, 0x44});
    const uint32_t row = kRows + 28 * 19;
    // Every field of the row gets its own number, so each check below shows which field reached
    // which call: 3 and 4 go to the part animation, 5 to the model animation and 7 to the kind
    // entry.
    mem().fill(row, 28, 0).u16(row + 2, 3).u16(row + 4, 4).u16(row + 6, 5).u16(row + 8, 6).u16(row + 0xA, 7).u16(row + 0xC, 8);
    mem().u32(row + 0x10, 0xBEEF).u32(row + 0x14, 0x0F0F).u32(row + 0x18, 0x06001000);
    std::vector<uint32_t> templ;
    fake(gv::part_create).does([&templ](uint8_t* r, vuderu_context* c) {
        for (uint32_t k = 0; k < 4; ++k) templ.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r5) + 4 * k));
        c->r2 = kPart;
    });
    fake(gv::object_gather_parts).does([](uint8_t* r, vuderu_context*) { vuderu::store_u32(r, em::kGathered, kPart); });
    mem().fill(kPart, 0x100, 0).u32(kPart + 0x30, kRecord);
    Fake& anim = fake(gv::set_part_animation);
    Fake& model = fake(gv::set_model_animation);
    Fake& entry = fake(gv::kind_entry_address);
    Fake& freezable = fake(gv::object_set_freezable);
    ctx().f12.fl = 10.0f;
    ctx().f14.fl = 20.0f;
    // The two leading zeros only hold the places of x and y, which the lines above put in f12 and
    // f14.
    const uint32_t v = run_args(em::vram::spawn_particle_object,
                                {0, 0, bits(30.0f), bits(0.5f), bits(1.5f), bits(-2.5f), bits(3.9f), 192, 10, 20, 30,
                                 40, 50, 80, 0xFF, bits(0.7f), 19, 1});
    EXPECT_EQ(v, 1u);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0], (std::vector<uint32_t>{0x80317000, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 4}));
    // The object's flags gain 0x60 and keep the 0x100 they already had.
    EXPECT_EQ(mem().u32(o + 0x2C), 0x160u);
    // The float argument 3.9 is cut to a whole number, not rounded.
    EXPECT_EQ(mem().u8(o + 0x3E), 3u);
    EXPECT_EQ(f32(o + 0x40), 0.5f);
    EXPECT_EQ(f32(o + 0x44), 1.5f);
    EXPECT_EQ(f32(o + 0x48), -2.5f);
    EXPECT_EQ(mem().u8(o + 0x90), 19u);
    EXPECT_EQ(mem().u8(o + 0x91), 1u);
    // The byte 0xFF is widened with its sign, so the alpha run later adds -1 and not 255.
    EXPECT_EQ(mem().u16(o + 0x92), 0xFFFFu) << "a step of -1";
    // The part template is the common one with only its second word taken from the type's row.
    EXPECT_EQ(templ, (std::vector<uint32_t>{0x11, 0xBEEF, 0x33, 0x44}));
    EXPECT_EQ(f32(kRecord + 4), 10.0f);
    EXPECT_EQ(f32(kRecord + 8), 20.0f);
    EXPECT_EQ(f32(kRecord + 0xC), 30.0f);
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(f32(kRecord + 0x18 + 4 * k), 0.7f);
    // The first colour is packed from 192, 10 and 20 with the alpha 80, which comes much later in
    // the argument list; the second takes 30, 40 and 50.
    EXPECT_EQ(mem().u32(kRecord + 0x48), 0xC00A1450u);
    EXPECT_EQ(mem().u32(kRecord + 0x4C) >> 8, 0x1E2832u);
    ASSERT_EQ(anim.count(), 1u);
    EXPECT_EQ(anim.calls()[0].a[2], 3u);
    EXPECT_EQ(anim.calls()[0].a[3], 4u);
    ASSERT_EQ(model.count(), 1u);
    EXPECT_EQ(model.calls()[0].a[1], 5u);
    EXPECT_EQ(model.calls()[0].stack[0], 1u) << "flags bit 0";
    ASSERT_EQ(entry.count(), 1u);
    EXPECT_EQ(entry.calls()[0].a[1], kRecord + 0x40);
    EXPECT_EQ(entry.calls()[0].a[2], 7u);
    EXPECT_EQ(mem().u32(kRecord + 0x24), 0x0F0Fu);
    // The row's list address 0x06001000 is stored with 0x40000000 added.
    EXPECT_EQ(mem().u32(kRecord + 0x30), 0x46001000u);
    EXPECT_EQ(freezable.count(), 1u);
}

TEST_F(ParticleTest, AParticleWhosePartWasNotMadeIsEndedWithNothingWritten) {
    const uint32_t o = run(gv::object_create_child, other(), object_template(9, 0x70000009, 0x10));
    fake(gv::spawn_object_in_class).returns({o});
    fake(gv::part_create).returns({0});
    // The gathered table holds 0 as well, so the spawner cannot take up a part from an earlier
    // call.
    fake(gv::object_gather_parts).does([](uint8_t* r, vuderu_context*) { vuderu::store_u32(r, em::kGathered, 0); });
    Fake& anim = fake(gv::set_part_animation);
    Fake& freezable = fake(gv::object_set_freezable);
    EXPECT_EQ(run_args(em::vram::spawn_particle_object, {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 19, 0}), 0u);
    EXPECT_EQ(anim.count(), 0u);
    EXPECT_EQ(freezable.count(), 0u);
    EXPECT_TRUE(children(other()).empty()) << "the particle ended";
    // The drift still adds 0.5 at +0x94 to the speed at +0x44, and only the fade is skipped.
    mem().u32(0x80318600, 0);  // a gathered table without its first part
    const uint32_t drifting = run(gv::object_create_child, other(), object_template(9, 0x70000009, 0x10));
    mem().f32(drifting + 0x44, 1.0f).f32(drifting + 0x94, 0.5f);
    run(em::vram::object_drift_fade, drifting, 0x80318600);
    EXPECT_EQ(f32(drifting + 0x44), 1.5f) << "a drift without its part only drifts";
}

TEST_F(ParticleTest, DriftAndFadeNeverGoesBelowZero) {
    const uint32_t o = run(gv::object_create_child, other(), object_template(9, 0x70000009, 0x10));
    mem().fill(kPart, 0x100, 0).u32(kPart + 0x30, kRecord).u32(0x80318600, kPart);
    mem().f32(o + 0x44, 1.0f).f32(o + 0x94, 0.25f);
    // Each run takes 5 from the byte at +0x48 and stops at 0, so 4 and 3 must not wrap round. The
    // five runs also add 0.25 each to the speed, from 1.0 to 2.25.
    for (auto [before, after] : {std::pair{10, 5}, {5, 0}, {4, 0}, {3, 0}, {0, 0}}) {
        mem().u8(kRecord + 0x48, static_cast<uint8_t>(before));
        run(em::vram::object_drift_fade, o, 0x80318600);
        EXPECT_EQ(mem().u8(kRecord + 0x48), after) << before;
    }
    EXPECT_EQ(f32(o + 0x44), 2.25f);
}

// The whole effect: `shatter_start` on the opponent with its templates as the
// game data gives them, then the object pass frame by frame until the starter
// reports the end: the model hidden, two pieces for the two drawn parts, each
// falling to its end with its last flash.
class ShatterRun : public ShatterPieceTest {
protected:
    // The model lies clear of the base fixture's root record, whose state pointer the test
    // redirects to part 0.
    static constexpr uint32_t kModel = 0x80319000, kArray = 0x80319100, kParts = 0x80319200;
    static uint32_t part(uint32_t i) { return kParts + 0x100 * i; }
};

TEST_F(ShatterRun, AKnockedOutCombatantBreaksIntoPiecesThatEndTheEffect) {
    const std::vector<int32_t> entries{0, 0, -1, 0};
    mem().u32(other() + 0x5C, kModel).u32(kModel + 4, kArray).u16(kModel + 0xC, 4);
    for (uint32_t i = 0; i < 4; ++i) {
        mem().u32(kArray + 4 * i, static_cast<uint32_t>(entries[i]));
        mem().fill(part(i), 0x100, 0).u32(part(i) + 0x2C, part(i) + 0x80).u8(part(i) + 0x22, 1);
        mem().f32(part(i) + 0x80 + 0x18, 1.0f);
    }
    // Setting the root at -5.0 puts the floor below the points the pieces start from, 3.0 and 9.0
    // high.
    mem().u32(other() + 0x24, part(0)).u32(kRoot + 0x2C, part(0) + 0x80).f32(part(0) + 0x80 + 8, -5.0f);
    fake(gv::object_gather_parts).does([](uint8_t* r, vuderu_context*) {
        for (uint32_t i = 0; i < 4; ++i) vuderu::store_u32(r, em::kGathered + 4 * i, part(i));
    });
    // The last used word of each template is its first state, so the object pass itself enters the
    // begin routines and no test code calls them.
    mem().words(0x803897CC, {0x70000020, 0x10, 0, em::vram::shatter_begin, 0});
    mem().words(0x803897E0, {0x70000021, 0x10, 0, em::vram::shatter_piece_begin, 0});
    for (auto [at, v] : {std::pair{0x8038BE08u, 0.1}, {0x8038BE10u, 0.05}, {0x8038BE18u, 0.5}}) f64(at, v);
    mem().words(0x80389808, {0x100, 0x10, 0, 0});  // the piece part's template: a part with its state record

    fake(gv::actor_point_position).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t out = static_cast<uint32_t>(c->r4);
        vuderu::store_f32(r, out, 0.5f * static_cast<float>(c->r6));
        vuderu::store_f32(r, out + 4, 3.0f * static_cast<float>(c->r6));
        vuderu::store_f32(r, out + 8, -1.0f);
    });
    fake(gv::sound_play_twin);
    const uint32_t status = 0x801BC78A;
    mem().u16(status, 0).u8(kEnded, 0);
    // The first call creates the effect and sets the status to 1; later calls only poll, returning
    // 0 until the effect has ended.
    EXPECT_EQ(run(em::vram::shatter_start, other()), 0u);
    EXPECT_EQ(mem().u16(status), 1u);
    int frames = 0;
    std::size_t made = 0;
    // The frame limit keeps an effect that never reports its end from hanging the test.
    while (frames < 200 && run(em::vram::shatter_start, other()) == 0) {
        run(gv::objects_run);
        // The pieces are gone by the time the loop ends, so the largest number seen under the
        // effect is kept along the way.
        for (uint32_t e : children(other())) made = std::max(made, children(e).size());
        ++frames;
    }
    EXPECT_LT(frames, 200) << "the effect ended";
    // The life draw is answered with 0, which leaves the fixed 30 frames, so this bound is tight
    // for the pieces made here.
    EXPECT_GT(frames, 12 + 30) << "twelve frames of flicker, then at least the shortest life";
    EXPECT_EQ(made, 2u) << "parts 1 and 3; part 2 is excluded";
    EXPECT_EQ(mem().u8(part(0) + 0x22), 0u) << "the model stays hidden";
    EXPECT_EQ(mem().u8(kEnded), 2u);
    // Trail smoke lands in the same record, so the flashes are picked out by the first two bytes
    // of their colour, and there must be one for each piece.
    const auto flashes = std::count_if(smoke.begin(), smoke.end(), [](const auto& s) { return s[7] == 255 && s[8] == 165; });
    EXPECT_EQ(flashes, 2);
    EXPECT_TRUE(children(other()).empty()) << "the effect object is gone";
}

}  // namespace
