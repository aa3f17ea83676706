// Status lighting: the part order map of a draw tree, the status modes and
// their pulse colours, the red regions and their part ranges, the runs of
// parts that share a light list, the other effects' lists left alone, the
// controller's end, and models larger than the work arrays.
#include <algorithm>

#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Builds draw trees by hand in memory and fakes the part gathering, sine and light calls, so a
// test controls the model and the pulse and reads back which lights went to which parts.
class StatusLightTest : public ModuleTest {
protected:
    // The light numbers and the order map are byte arrays of 32 entries, one right after the
    // other: 0x8038CCC0 + 32 is 0x8038CCE0. The tests on large models depend on this layout.
    static constexpr uint32_t kParts = 0x80320000, kActor = 0x8031F000, kMap = 0x8038CCE0, kLights = 0x8038CCC0;
    static uint32_t part(uint32_t i) { return kParts + 0x100 * i; }
    // The light list pointer lies at 0x34 of a second record, which chain() puts 0x80 into the
    // part and links from 0x2C.
    static uint32_t light_word(uint32_t i) { return part(i) + 0x80 + 0x34; }
    // One recorded attachment: a light for the positions from first to last, both included.
    struct Attach {
        uint32_t object, light, first, last;
        bool operator==(const Attach&) const = default;
    };

    StatusLightTest() {
        // Answers only for the model last built by chain(), so chain() must come before any update
        // of that combatant.
        fake(gv::object_gather_parts).does([this](uint8_t* r, vuderu_context* c) {
            if (static_cast<uint32_t>(c->r4) != combatant_) return;
            for (uint32_t i = 0; i < n_; ++i) vuderu::store_u32(r, em::kGathered + 4 * i, part(i));
        });
        // Keeps the angle for the phase test and returns a fixed sine, which makes the pulse
        // colours predictable.
        fake(gv::angle_sin).does([this](uint8_t*, vuderu_context* c) {
            angles.push_back(static_cast<uint32_t>(c->r4));
            c->f0.fl = sine;
        });
        // Only records the call. Parts that get a status light therefore keep a light word of 0,
        // while default lists do show up in memory.
        fake(gv::attach_part_display_lists).does([this](uint8_t*, vuderu_context* c) {
            attaches.push_back({static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                                static_cast<uint32_t>(c->r7)});
        });
        ambient_ = &fake(gv::set_ambient_light_color);
        fake(gv::set_directional_light_color);
        fake(gv::set_directional_light_direction);
        mem().u8(0x801BCB10, 40).u8(0x801BCB11, 50).u8(0x801BCB12, 60);
        f64(0x8038B838, 30.0);
        f64(0x8038B840, 20.0);
        mem().u8(em::kPhase, 5).u16(0x801BBC20, 100);
    }
    // A model of n parts in list order, each the first child of the one before
    // (draw order = list order), on `c`.
    void chain(uint32_t c, uint32_t n) {
        combatant_ = c;
        n_ = n;
        // The part count is also kept at 0xC of the actor, so both it and the list must agree with
        // n; an empty model has a null first part.
        mem().u32(c + 0x24, n ? part(0) : 0).u32(c + 0x5C, kActor).u16(kActor + 0xC, static_cast<uint16_t>(n));
        for (uint32_t i = 0; i < n; ++i) {
            mem().fill(part(i), 0x100, 0).u32(part(i) + 0x2C, part(i) + 0x80);
            // The list goes on through 0x10 and the first child through 0x08. The sibling word at
            // 0x00 stays 0 from the fill, which keeps the tree a single line.
            if (i + 1 < n) mem().u32(part(i) + 0x10, part(i + 1)).u32(part(i) + 0x08, part(i + 1));
        }
    }
    uint32_t controller(uint32_t c) {
        const uint32_t o = run(gv::object_create_child, c, object_template(12, 0x7000000C, 0x10));
        // The controller holds its combatant at 0x2C and the side number at 0x30, 0 for the player
        // and 1 for the opponent.
        mem().u32(o + 0x2C, c).u8(o + 0x30, c == player() ? 0 : 1);
        return o;
    }
    static uint8_t wave(uint8_t peak, uint8_t base, float s) {
        // The pulse swings around the middle of peak and base. Peak 192 and base 40 give 116 and
        // 76, so a sine of 0.5 makes 154. With a base above the peak half is negative and the
        // swing turns round: 0 and 50 give 12.
        const int mid = (peak + base) >> 1, half = (peak - base) / 2;
        return static_cast<uint8_t>(static_cast<int>(static_cast<float>(half) * s + static_cast<float>(mid)));
    }
    std::vector<uint32_t> angles;
    std::vector<Attach> attaches;
    float sine = 0.5f;
    Fake* ambient_ = nullptr;
    uint32_t combatant_ = 0, n_ = 0;
};

TEST_F(StatusLightTest, TheOrderMapFollowsTheDrawTreeDepthFirst) {
    chain(other(), 4);
    // Draw tree: root -> child A (list 2) with child C (list 3) and next sibling B (list 1).
    for (uint32_t i = 0; i < 4; ++i) mem().u32(part(i) + 0x00, 0).u32(part(i) + 0x08, 0);
    // 0x08 is the first child and 0x00 the next sibling. A child is visited before a sibling,
    // hence parts 0, 2, 3, 1.
    mem().u32(part(0) + 0x08, part(2)).u32(part(2) + 0x00, part(1)).u32(part(2) + 0x08, part(3));
    run(gv::object_gather_parts, other());
    run(em::vram::light_part_order_build, other(), em::kGathered);
    EXPECT_EQ(mem().bytes(kMap, 4), (std::vector<uint8_t>{0, 2, 3, 1}));
    // This is the map read backwards: list index 1 stands at position 3.
    EXPECT_EQ(run(em::vram::light_part_tree_position, other(), 1), 3u);
}

TEST_F(StatusLightTest, TheFirstMatchingStatusRowGivesTheModeAndItsPulse) {
    // Rows are in order of priority. The third sets both the status 4 count and the second counter
    // and must still give mode 1. Where peak equals base, as in mode 1, the colour does not pulse.
    struct Case {
        uint8_t status4, switch_on, a6;
        uint32_t field;
        uint16_t second;
        uint8_t mode;
        uint8_t peak[3];
        bool scene;
        uint8_t base[3];
    } cases[] = {
        {1, 0, 0, 0, 0, 1, {0, 192, 192}, false, {0, 192, 192}},
        {0, 0, 0, 4, 0, 1, {0, 192, 192}, false, {0, 192, 192}},
        {1, 0, 0, 0, 7, 1, {0, 192, 192}, false, {0, 192, 192}},
        {0, 0, 0, 0, 7, 2, {192, 0, 255}, true, {}},
        {0, 1, 0xC0, 0, 0, 12, {0, 255, 0}, false, {192, 64, 0}},
        {0, 1, 0x40, 0, 0, 4, {64, 255, 0}, true, {}},
        {0, 1, 0x80, 0, 0, 8, {192, 128, 0}, true, {}},
    };
    for (const Case& c : cases) {
        chain(other(), 4);
        // A new controller for each row keeps the flags and colour of the row before out of the
        // next.
        const uint32_t o = controller(other());
        // Status 4 is recognised either by its count at 0x396 or by the value 4 in bits 25-28 of
        // the status word; the first two rows take one way each.
        mem().u8(kOpponentSide + 0x396, c.status4).u32(kOpponentSide + 0x30, c.field << 25).u16(kOpponentSide + 0x9E, c.second);
        mem().u8(kOpponentSide + 0xA6, c.a6).u8(0x801BBC0C, c.switch_on);
        const std::size_t calls = ambient_->count();
        run(em::vram::status_light_update, o);
        SCOPED_TRACE(+c.mode);
        EXPECT_EQ(mem().u8(o + 0x33), c.mode);
        const uint8_t scene[3] = {40, 50, 60};
        const uint8_t* base = c.scene ? scene : c.base;
        const std::vector<uint8_t> colour{wave(c.peak[0], base[0], sine), wave(c.peak[1], base[1], sine), wave(c.peak[2], base[2], sine)};
        EXPECT_EQ(mem().bytes(o + 0x39, 3), colour);
        ASSERT_EQ(ambient_->count(), calls + 1);
        const FakeCall& a = ambient_->calls().back();
        EXPECT_EQ(a.a[0], 1u) << "the opponent's light set";
        EXPECT_EQ((std::vector<uint8_t>{static_cast<uint8_t>(a.a[1]), static_cast<uint8_t>(a.a[2]), static_cast<uint8_t>(a.a[3])}), colour);
        EXPECT_EQ(mem().bytes(kLights, 4), std::vector<uint8_t>(4, 1));
        EXPECT_EQ(mem().bytes(o + 0x34, 4), mem().bytes(o + 0x38, 4)) << "this frame's flags and colour kept";
        EXPECT_EQ(attaches.back(), (Attach{other(), 1, 0, 3})) << "one run of the status light";
    }
}

TEST_F(StatusLightTest, WithTheRegionSwitchOffOnlyTheFirstTwoFlagsLight) {
    chain(other(), 4);
    const uint32_t o = controller(other());
    // The flags at 0xA6 and all the region bits are set, yet none of them may count while the
    // switch byte is 0.
    mem().u8(0x801BBC0C, 0).u8(kOpponentSide + 0xA6, 0xC0).u16(kOpponentSide + 0x2B8, 0xFFFF);
    run(em::vram::status_light_update, o);
    EXPECT_EQ(mem().u8(o + 0x38), 0u);
    EXPECT_EQ(mem().u8(o + 0x3C), 0u);
    EXPECT_EQ(ambient_->count(), 0u);
    EXPECT_TRUE(attaches.empty());
    EXPECT_EQ(mem().u32(light_word(0)), 0xC017B768u) << "one run of the default lights at map[0]";
}

TEST_F(StatusLightTest, ThePlayersPulseRunsAThirdOfATurnAhead) {
    // The opponent goes first because the goldens are in that order and angles are compared by
    // index.
    for (uint32_t c : {other(), player()}) {
        chain(c, 4);
        const uint32_t o = controller(c);
        mem().u8(c == player() ? kPlayerSide + 0x396 : kOpponentSide + 0x396, 1);
        run(em::vram::status_light_update, o);
    }
    ASSERT_EQ(angles.size(), 2u);
    const uint32_t goldens[] = {
#include "tests/game/encounter_module/status_light_golden.inc"
    };
    EXPECT_EQ(angles[0], goldens[0]);
    EXPECT_EQ(angles[1], goldens[1]);
    // 0xAAA is 2730, a third of 0x2000 (8192) truncated.
    EXPECT_EQ(angles[1], angles[0] + 0xAAA);
}

TEST_F(StatusLightTest, RegionsLightTheirPartRangesInRunsThatStartOnePositionEarly) {
    struct Case {
        // With a chain, list index and draw position are the same number, so the attachments and
        // the default indices below can be compared directly.
        uint32_t n;
        uint16_t kind;
        std::vector<Attach> attached;
        std::vector<uint32_t> defaults;  // list indices given the default list
    };
    const uint32_t c = other();
    // Every attachment ends at the model's last part, 19 of 20 or 21 of 22, even where a default
    // run begins soon after it, as at 6 after 5. Kind 90 moves the first start from 5 to 2.
    const Case cases[] = {
        {20, 0, {{c, 3, 5, 19}, {c, 3, 18, 19}}, {0, 6}},
        {22, 0, {{c, 3, 5, 21}, {c, 3, 18, 21}}, {0, 6}},
        {20, 90, {{c, 3, 2, 19}, {c, 3, 18, 19}}, {0, 3}},
    };
    for (const Case& k : cases) {
        chain(c, k.n);
        mem().u16(c + 0x36, k.kind);
        const uint32_t o = controller(c);
        mem().u8(0x801BBC0C, 1).u16(kOpponentSide + 0x2B8, 0x8000);
        // The recorder adds up over the rows, so it is emptied before the exact comparison.
        attaches.clear();
        run(em::vram::status_light_update, o);
        SCOPED_TRACE(k.n);
        EXPECT_EQ(mem().u8(o + 0x3C), 1u);
        EXPECT_EQ(attaches, k.attached);
        for (uint32_t i = 0; i < k.n; ++i) {
            const bool is_default = std::find(k.defaults.begin(), k.defaults.end(), i) != k.defaults.end();
            EXPECT_EQ(mem().u32(light_word(i)), is_default ? 0xC017B768u : 0u) << i;
        }
        const FakeCall& a = ambient_->calls().back();
        EXPECT_EQ(a.a[0], 3u) << "light set L + 2";
        // Red swings between the scene's 40 and 255: middle 147, half 107, so 200 at a sine of
        // 0.5. Green, from 50 to 64, gives 60.
        EXPECT_EQ(a.a[1], wave(255, 40, sine));
        EXPECT_EQ(a.a[2], wave(64, 50, sine));
    }
}

TEST_F(StatusLightTest, AnotherEffectsListOnTheFirstPartIsLeftAlone) {
    // Any of these three list addresses on the first part makes the update hold back its own
    // light, although status 4 is set.
    for (uint32_t other_list : {0x801E0CB8u, 0x803854D0u, 0x80385508u}) {
        chain(other(), 4);
        // A nonzero word in each part makes the clearing of the middle ones visible.
        for (uint32_t i = 0; i < 4; ++i) mem().u32(light_word(i), 0x1234);
        mem().u32(light_word(0), other_list);
        const uint32_t o = controller(other());
        mem().u8(kOpponentSide + 0x396, 1);
        run(em::vram::status_light_update, o);
        EXPECT_EQ(mem().u32(light_word(0)), other_list);
        EXPECT_EQ(mem().u32(light_word(1)), 0u);
        EXPECT_EQ(mem().u32(light_word(2)), 0u);
        EXPECT_EQ(mem().u32(light_word(3)), 0xC017B768u) << "the last part in draw order";
        EXPECT_EQ(ambient_->count(), 0u);
    }
}

TEST_F(StatusLightTest, TheControllerStandsStillInPhase15AndEndsFromPhase10) {
    chain(other(), 4);
    const uint32_t o = controller(other());
    // Stale values in the mode and flag bytes show that the init routine resets them before the
    // first update.
    mem().u8(o + 0x33, 9).u8(o + 0x38, 9);
    run(em::vram::status_light_init, o);
    EXPECT_EQ(mem().u8(o + 0x33), 0u);
    EXPECT_EQ(mem().u8(o + 0x38), 0u);
    EXPECT_EQ(state_of(o), em::vram::status_light_update);
    mem().u8(em::kPhase, 15).u32(light_word(2), 0x5555);
    run(em::vram::status_light_update, o);
    EXPECT_EQ(mem().u32(light_word(2)), 0x5555u) << "phase 15: nothing";
    EXPECT_EQ(state_of(o), em::vram::status_light_update);
    mem().u8(em::kPhase, 10);
    run(em::vram::status_light_update, o);
    EXPECT_EQ(state_of(o), em::vram::status_light_finish);
    // Set again after the update, so that the 0 below must come from the finish routine itself.
    mem().u32(light_word(2), 0x5555);
    run(em::vram::status_light_finish, o);
    EXPECT_EQ(mem().u32(light_word(2)), 0u) << "the light lists cleared";
    EXPECT_TRUE(children(other()).empty());
}

TEST_F(StatusLightTest, AModelOfNoPartsIsLitByNothing) {
    chain(other(), 0);
    const uint32_t o = controller(other());
    // The 0x77 must survive: with no parts not even the first light number may be written,
    // although a status is active.
    mem().u8(kOpponentSide + 0x396, 1).u8(kLights, 0x77);
    run(em::vram::status_light_update, o);
    EXPECT_EQ(mem().u8(kLights), 0x77u);
    EXPECT_TRUE(attaches.empty());
    EXPECT_EQ(ambient_->count(), 0u);
}

TEST_F(StatusLightTest, AModelLargerThanTheWorkArraysIsLitOnlyToItsThirtySecondPart) {
    chain(other(), 40);
    const uint32_t stack_word = 0x8038CD70;  // the first action list's count, after the walk stack
    // A marker just past the walk stack, whose 28 words run from 0x8038CD00 to 0x8038CD70.
    mem().u32(stack_word, 0xABCD0123);
    const uint32_t o = controller(other());
    mem().u8(kOpponentSide + 0x396, 1);
    run(em::vram::status_light_update, o);
    EXPECT_EQ(mem().bytes(kLights, 32), std::vector<uint8_t>(32, 1));
    EXPECT_EQ(mem().u8(kMap + 31), 31u);
    // This word follows the map's 32 bytes directly and is also the first of the walk stack, so a
    // 33rd map entry would damage it.
    EXPECT_EQ(mem().u32(0x8038CD00), 0u) << "the map stops at 32: nothing past it";
    EXPECT_EQ(mem().u32(stack_word), 0xABCD0123u);
    ASSERT_FALSE(attaches.empty());
    // The run ends at 31, so parts 32 to 39 are not covered by it.
    EXPECT_EQ(attaches.back(), (Attach{other(), 1, 0, 31}));
}

TEST_F(StatusLightTest, ATreeDeeperThanTheWalkStackEndsItsWalkThere) {
    chain(other(), 31);
    // Each part but the last has a child and a next sibling (the part after the child's chain).
    for (uint32_t i = 0; i < 30; ++i) mem().u32(part(i) + 0x00, part(30));
    // The stack's 28 words end here, so a 29th push would overwrite this marker.
    const uint32_t list1 = 0x8038CD70;
    mem().u32(list1, 0x11223344);
    // The gathering must come first, because the map is built by looking parts up in the gathered
    // list.
    run(gv::object_gather_parts, other());
    run(em::vram::light_part_order_build, other(), em::kGathered);
    EXPECT_EQ(mem().u32(list1), 0x11223344u) << "the walk never pushed past its 28 words";
    EXPECT_EQ(mem().u8(kMap + 27), 27u);
    // 31 is the number of parts, one more than the last valid index 30, and so cannot be taken for
    // a real part.
    EXPECT_EQ(mem().u8(kMap + 29), 31u) << "after the walk's end no part is found";
}

}  // namespace
