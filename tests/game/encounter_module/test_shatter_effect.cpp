// The shatter effect's states: silhouettes on the drawn parts, twelve frames
// of flicker, one piece per drawn part at its attachment point with the root's
// scale, the model hidden, and the end with the status for the host.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// The tests step the effect through its states by calling each routine directly: begin, flicker,
// and the wait for the pieces. `model` plants the opponent's model with recognisable values in
// every part, `effect` hangs an effect object under the opponent, and replaced kernel calls hand
// out parts and positions. What passes from one state to the next lies in the effect's counter at
// +0x90 and part count at +0x94, the root part's global word, and the table of gathered parts. The
// final status halfword changes from 1 to 2 once no piece is left.
class ShatterEffectTest : public ModuleTest {
protected:
    static constexpr uint32_t kModel = 0x80318000, kArray = 0x80318100, kParts = 0x80318200, kPieces = 0x80319000,
                              kStatus = 0x801BC78A, kParams = 0x8038CF70;
    static uint32_t part(uint32_t i) { return kParts + 0x100 * i; }
    static uint32_t state(uint32_t i) { return part(i) + 0x80; }
    static uint32_t piece_part(uint32_t k) { return kPieces + 0x100 * k; }
    // An entry of -1 leaves its part out of the effect and other values keep it; entry 0 belongs
    // to the root, which is handled apart. Each part's state record lies 0x80 behind the part.
    void model(std::vector<int32_t> entries) {
        mem().u32(kOtherActor + 0x0, 0);
        mem().u32(other() + 0x5C, kModel).u32(kModel + 4, kArray).u16(kModel + 0xC, static_cast<uint16_t>(entries.size()));
        for (uint32_t i = 0; i < entries.size(); ++i) {
            mem().u32(kArray + 4 * i, static_cast<uint32_t>(entries[i]));
            mem().fill(part(i), 0x100, 0).u32(part(i) + 0x2C, state(i)).u32(state(i) + 0x30, 0x06000000 + i);
            // These values differ from part to part, so the piece parameters checked later reveal
            // which part they were copied from: 103 and 0x203 can only be part 3.
            mem().u16(state(i), static_cast<uint16_t>(100 + i)).u32(state(i) + 0x28, 0x200 + i);
            mem().u32(state(i) + 0x48, 0x11223344);
            // The x scale also differs by part, 1.0 for the root and 4.0 for part 3, so a piece
            // that took its source part's scale would be noticed.
            mem().f32(state(i) + 0x18, 1.0f + static_cast<float>(i)).f32(state(i) + 0x1C, 2.0f).f32(state(i) + 0x20, 3.0f);
        }
        n_ = static_cast<uint32_t>(entries.size());
        mem().u32(other() + 0x24, part(0)).u32(0x8038CFB0, other());
        fake(gv::object_gather_parts).does([this](uint8_t* r, vuderu_context*) {
            // At least one part is written even for an empty model, because the root has to be
            // found when the part count is 0.
            for (uint32_t i = 0; i < std::max(n_, 1u); ++i) vuderu::store_u32(r, em::kGathered + 4 * i, part(i));
        });
    }
    uint32_t effect() {
        const uint32_t e = run(gv::object_create_child, other(), object_template(7, 0x70000007, 0x10));
        return e;
    }
    uint32_t n_ = 0;
};

TEST_F(ShatterEffectTest, BeginTurnsTheDrawnPartsToSilhouettes) {
    model({0, 0, -1, 5});
    Fake& sound = fake(gv::sound_play_twin);
    const uint32_t e = effect();
    // A leftover counter of 9 shows that the begin routine resets it; otherwise the flicker would
    // be cut short.
    mem().u16(e + 0x90, 9);
    run(em::vram::shatter_begin, e);
    EXPECT_EQ(mem().u32(0x8038CFB4), part(0));
    EXPECT_EQ(mem().u16(e + 0x90), 0u);
    EXPECT_EQ(mem().u8(e + 0x94), 4u);
    // Parts 1 and 3 get the shared replacement list and opaque black, while the marker colour
    // shows that the root and the excluded part were not touched.
    for (uint32_t i : {1u, 3u}) {
        EXPECT_EQ(mem().u32(state(i) + 0x24), 0x100u) << i;
        EXPECT_EQ(mem().u32(state(i) + 0x30), 0xC0389820u) << i;
        EXPECT_EQ(mem().u32(state(i) + 0x48), 0x000000FFu) << i;
    }
    for (uint32_t i : {0u, 2u}) {
        EXPECT_EQ(mem().u32(state(i) + 0x30), 0x06000000u + i) << "part " << i << " keeps its list";
        EXPECT_EQ(mem().u32(state(i) + 0x48), 0x11223344u);
    }
    ASSERT_EQ(sound.count(), 1u);
    EXPECT_EQ(sound.calls()[0].a[0], 312u);
    EXPECT_EQ(sound.calls()[0].a[2], 4u);
    EXPECT_EQ(state_of(e), em::vram::shatter_flicker);
}

TEST_F(ShatterEffectTest, TwelveFramesOfFlickerThenOnePiecePerDrawnPart) {
    model({0, 0, -1, 5});
    Fake& sound = fake(gv::sound_play_twin);
    uint32_t draws = 0;
    // Each draw returns its own sequence number. At four draws a frame, the eleventh frame gets 40
    // to 43, which proves both the count and the order of the channels.
    fake(gv::random_number).does([&draws](uint8_t*, vuderu_context* c) { c->r2 = draws++ % 256; });
    std::vector<std::vector<uint32_t>> tints;
    record_calls(em::vram::shatter_tint_host_parts, tints, 1);
    uint32_t made = 0;
    fake(gv::part_create).does([this, &made](uint8_t*, vuderu_context* c) {
        const uint32_t p = piece_part(made++);
        mem().fill(p, 0x100, 0).u32(p + 0x2C, p + 0x80);
        c->r2 = p;
    });
    std::vector<std::vector<uint32_t>> points;
    fake(gv::actor_point_position).does([&points](uint8_t* r, vuderu_context* c) {
        const uint32_t out = static_cast<uint32_t>(c->r4), i = static_cast<uint32_t>(c->r6);
        points.push_back({static_cast<uint32_t>(c->r5), i});
        // The position encodes the point index: point 3 gives (30, 31, 32), so the piece's
        // coordinates tell which point it was placed at.
        for (uint32_t k = 0; k < 3; ++k) vuderu::store_f32(r, out + 4 * k, 10.0f * static_cast<float>(i) + static_cast<float>(k));
    });
    const uint32_t e = effect();
    mem().u8(e + 0x94, 4).u16(e + 0x90, 0);
    for (uint32_t i = 0; i < 4; ++i) mem().u32(em::kGathered + 4 * i, part(i));  // as the tint gathers them
    for (int f = 1; f <= 11; ++f) {
        run(em::vram::shatter_flicker, e);
        EXPECT_EQ(state_of(e), 0u) << f;
        EXPECT_TRUE(children(e).empty());
    }
    ASSERT_EQ(tints.size(), 11u);
    EXPECT_EQ(tints[10], (std::vector<uint32_t>{e, 40, 41, 42, 43})) << "red, green, blue, alpha drawn in order";
    // Set only now, so that the 0 found after the twelfth frame is a write made by that frame.
    mem().u8(part(0) + 0x22, 1);
    run(em::vram::shatter_flicker, e);
    EXPECT_EQ(tints.size(), 12u);
    EXPECT_EQ(mem().u8(part(0) + 0x22), 0u) << "the model hidden";
    EXPECT_EQ(children(e).size(), 2u);
    ASSERT_EQ(made, 2u);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (std::vector<uint32_t>{other(), 1}));
    EXPECT_EQ(points[1], (std::vector<uint32_t>{other(), 3}));
    for (uint32_t k = 0; k < 2; ++k) {
        // Pieces are made in part order, so the first belongs to part 1 and the second to part 3.
        const uint32_t p = piece_part(k), st = p + 0x80, i = k == 0 ? 1 : 3;
        EXPECT_EQ(mem().u32(p + 0x24), 0x80000900u);
        EXPECT_EQ(f32(st + 0x18), 1.0f) << "the root's scale";
        EXPECT_EQ(f32(st + 0x1C), 2.0f);
        EXPECT_EQ(mem().u32(st + 0x30), 0xC0389880u);
        EXPECT_EQ(f32(st + 4), 10.0f * static_cast<float>(i));
        EXPECT_EQ(f32(st + 0xC), 10.0f * static_cast<float>(i) + 2.0f);
    }
    EXPECT_EQ(mem().u32(kParams + 0x14), 0x301u);
    EXPECT_EQ(mem().u16(kParams + 0x18), 103u) << "the last piece's source part";
    EXPECT_EQ(mem().u32(kParams + 0x1C), 0x203u);
    ASSERT_EQ(sound.count(), 1u);
    EXPECT_EQ(sound.calls()[0].a[0], 313u);
    EXPECT_EQ(state_of(e), em::vram::shatter_sparks);
}

TEST_F(ShatterEffectTest, AModelOfNoneOrOnePartMakesNoPieceButHidesTheRoot) {
    for (uint32_t count : {0u, 1u}) {
        model(std::vector<int32_t>(count, 0));
        fake(gv::sound_play_twin);
        Fake& create = fake(gv::part_create);
        const uint32_t e = effect();
        mem().u8(part(0) + 0x22, 1);
        run(em::vram::shatter_begin, e);
        // A counter of 11 makes the next run the twelfth frame, the one that would create pieces.
        mem().u16(e + 0x90, 11).u32(em::kGathered, part(0));
        run(em::vram::shatter_flicker, e);
        EXPECT_EQ(create.count(), 0u);
        EXPECT_TRUE(children(e).empty());
        EXPECT_EQ(mem().u8(part(0) + 0x22), 0u);
        mem().u16(kStatus, 1);
        // With no child under the effect, the wait is over on its first run.
        run(em::vram::shatter_wait_pieces, e);
        EXPECT_EQ(mem().u16(kStatus), 2u) << count;
    }
}

TEST_F(ShatterEffectTest, TheEffectEndsWithItsLastPiece) {
    // A real child stands in for a piece. While it lives the status stays 1 and the effect
    // remains; after it is destroyed, the next run both reports 2 and removes the effect from the
    // opponent.
    const uint32_t e = effect();
    const uint32_t piece = run(gv::object_create_child, e, object_template(8, 0x70000008, 0x10));
    mem().u16(kStatus, 1);
    run(em::vram::shatter_wait_pieces, e);
    EXPECT_EQ(mem().u16(kStatus), 1u);
    EXPECT_EQ(children(other()).size(), 1u);
    run(gv::object_destroy, piece);
    run(em::vram::shatter_wait_pieces, e);
    EXPECT_EQ(mem().u16(kStatus), 2u);
    EXPECT_TRUE(children(other()).empty());
}

}  // namespace
