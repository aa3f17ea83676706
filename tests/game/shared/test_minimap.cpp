// The field minimap: its five parts once the player's actor is ready, the
// view's set-up by resolution, the window's visibility rules, its switch and
// lock, the markers of the display slots, and the slots' registrations.
#include <bit>

#include "game/records/game_state.h"
#include "game/shared/shared_callees.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "tests/game/shared/panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;

// The table at kSlots is three 16-byte entries: a key word, zero when the slot is free, then the
// addresses of an x, a y and a z float. The remaining addresses are records that SetUp links to
// one another.
constexpr uint32_t kSlots = 0x801BEB50, kActor = 0x80490400, kRoot = 0x80490500, kRootState = 0x80490600;
constexpr uint32_t kView = 0x80490700, kViewRecord = 0x80490800, kPoint = 0x80490900;

// Plants the records the minimap's routines read, then runs whichever routine the owner's word at
// +0x1C names. Create, view set-up, wait and update hand over through that word, so a test reaches
// the update by running frames. SetUp leaves the actor's byte at +0x63 zero, which holds creation
// back until a test sets it.
class Minimap : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (uint32_t kind : {1010u, 1011u}) plant_image_kind(kind, kind - 1000);
        // The map part takes its image kind from this halfword of the owner, while the arrow and
        // the markers use the fixed kinds 1010 and 1011.
        mem().u16(owner() + 0x36, 600);
        mem().words(0x8017E484, {0, 0x100, 0x0001000C, 0x80490A00}).fill(0x80490A00, 0x40, 0);
        mem().words(0x8017E494, {0, 0x11, 0x22, 0x33});
        mem().f32(0x8018E690, 0.25f).f32(0x8018E694, 0.3f).f32(0x8018E698, 0.125f);
        const double d = 0.5;
        // The double is stored high word first. The low word of 0.5 is zero, so it needs no
        // conversion.
        mem().u32(0x8018E6A0, static_cast<uint32_t>(std::bit_cast<uint64_t>(d) >> 32)).u32(0x8018E6A4, 0);
        mem().fill(kActor, 0x100, 0).fill(kRoot, 0x40, 0).fill(kRootState, 0x100, 0).fill(kView, 0x40, 0);
        mem().fill(kViewRecord, 0x60, 0).u32(kView + 0x2C, kViewRecord);
        // The player's position is reached in two hops: the root part's word at +0x2C leads to the
        // state record, which holds x, y and z from +0x04.
        mem().u32(gs(gs::player_object), kActor).u32(gs(gs::player_root_part), kRoot).u32(kRoot + 0x2C, kRootState);
        mem().u32(gs(gs::slot_objects) + 20, kView);
        mem().f32(kRootState + 0x04, 10.0f).f32(kRootState + 0x08, 4.0f).f32(kRootState + 0x0C, -6.0f);
        mem().u16(kRootState + 0x12, 1234);
        // Map 2, sub-place 3: offsets (100, 20, -40); map 2's distances 15, 90; map 4's 1, 2.
        mem().u16(0x8017E170 + 60 + 12, 100).u16(0x8017E170 + 60 + 14, 20).u16(0x8017E170 + 60 + 16, 0xFFD8);
        // Each map has two halfwords, near then far, and maps count from 1: map 2 lies at 4 * (2 -
        // 1) = +4 and map 4 at +12.
        mem().u16(0x8017E404 + 4, 15).u16(0x8017E404 + 6, 90).u16(0x8017E404 + 12, 1).u16(0x8017E404 + 14, 2);
        // The place code packs the map in its high byte and the sub-place in its low byte, so
        // 0x0203 selects the offsets and distances planted above.
        place_ = &fake(game::shared_callee::save_point_place_code).returns({0x0203});
        fake(vram::open_slot_object);
        fake(vram::get_camera_angles);
        mem().u8(gs(gs::fixed_yaw), 1).u8(gs(gs::minimap_switch), 1);
    }
    // Reads the routine afresh on each call, so a hand-over made in one frame takes effect in the
    // next.
    void frame() { run(mem().u32(owner() + 0x1C), owner(), kGathered); }
    std::vector<uint8_t> shown() {
        run(vram::object_gather_parts, owner());
        std::vector<uint8_t> out;
        for (uint32_t p : parts()) out.push_back(visible(p));
        return out;
    }
    float f(uint32_t at) { return std::bit_cast<float>(mem().u32(at)); }
    // Created, set up, waited: the update runs from the next frame.
    void start() {
        // ASSERT_EQ returns only from this helper, so after a failure here the calling test still
        // goes on.
        mem().u32(owner() + 0x1C, vram::minimap_create);
        mem().u8(kActor + 0x63, 1);
        // One round for each hand-over: create to set-up, set-up to wait, wait to update. The
        // parts are gathered before each frame because the routine is passed the gathered list.
        for (int i = 0; i < 3; ++i) {
            run(vram::object_gather_parts, owner());
            frame();
        }
        ASSERT_EQ(mem().u32(owner() + 0x1C), vram::minimap_update);
        run(vram::object_gather_parts, owner());
    }
    Fake* place_ = nullptr;
};

// Runs create twice, first with the actor not ready and then ready, to show that a refused
// creation adds no part and is simply tried again.
TEST_F(Minimap, PartsOnceThePlayerIsReadyAndTheViewBySize) {
    mem().u32(owner() + 0x1C, vram::minimap_create);
    frame();
    EXPECT_TRUE(parts().empty()) << "the actor is not ready";
    mem().u8(kActor + 0x63, 1);
    frame();
    const std::vector<uint32_t> ps = parts();
    ASSERT_EQ(ps.size(), 5u);
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem().u32(kSlots + 16 * k + 4), 0x11u);
    // Indexed by part: the map is a faint green, the arrow red, and the three markers white.
    const uint8_t colours[5][4] = {{0, 255, 0, 64}, {255, 0, 0, 192}, {255, 255, 255, 192}, {255, 255, 255, 192},
                                   {255, 255, 255, 192}};
    for (uint32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const uint32_t s = compact(ps[i]);
        EXPECT_EQ(visible(ps[i]), 0u);
        EXPECT_EQ(mem().bytes(s + 0x48, 4), std::vector<uint8_t>(colours[i], colours[i] + 4));
        EXPECT_EQ(mem().u32(s + 0x30), 0xC017B3E0u);
        EXPECT_EQ(mem().u32(s + 0x24) & 0x100, 0x100u);
        EXPECT_EQ(mem().u32(s + 0x28), entry(i == 0 ? 600 : i == 1 ? 1010 : 1011, 0));
        EXPECT_EQ(f(s + 0x18), i == 0 ? 0.25f : 0.125f);
        EXPECT_EQ(f(s + 0x1C), i == 0 ? 1.0f : 0.125f);
    }
    EXPECT_EQ(mem().u32(owner() + 0x1C), vram::minimap_view_setup);
    struct Case {
        uint16_t high;
        uint8_t option;
        std::vector<uint8_t> port;
    };
    // Each port is four big-endian halfwords. The first reads 197, 143, 277, 223, a square of 80;
    // the other two are squares of 120 and 160, so the option byte chooses between the two
    // high-resolution sizes.
    for (const Case& c : {Case{0, 1, {0, 197, 0, 143, 1, 21, 0, 223}}, Case{1, 1, {1, 226, 1, 16, 2, 90, 1, 136}},
                          Case{1, 0, {1, 138, 1, 30, 2, 42, 1, 190}}}) {
        mem().u16(0x80037758, c.high).u8(0x801760B4, c.option);
        // Called by address and not through frame(), because the first run already moves the
        // owner's routine on to the wait.
        run(vram::minimap_view_setup, owner(), kGathered);
        EXPECT_EQ(mem().bytes(kViewRecord, 8), c.port);
    }
    // These are starting values: the update replaces the distance at +0x28 with the map's own and
    // moves the eye by the player's height.
    EXPECT_EQ(f(kViewRecord + 0x28), 10.0f);
    EXPECT_EQ(f(kViewRecord + 0x38), -100.0f);
    EXPECT_EQ(mem().u32(owner() + 0x1C), vram::minimap_wait);
}

TEST_F(Minimap, HiddenInEncountersFreezesModesAndPlacesWithoutACode) {
    start();
    frame();
    // The map and the arrow show, but no display slot is registered, so the three markers stay
    // hidden.
    EXPECT_EQ(shown(), (std::vector<uint8_t>{1, 1, 0, 0, 0}));
    EXPECT_EQ(mem().u8(gs(gs::minimap_shown)), 1u);
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    };
    // Each case is undone before the next, so a failure points to one rule. The two place codes
    // show that a zero in either half hides the map.
    const Case cases[] = {
        {"encounter", [&] { mem().u8(gs(gs::encounter_flag), 1); }, [&] { mem().u8(gs(gs::encounter_flag), 0); }},
        {"field mode", [&] { mem().u16(gs(gs::field_mode), 1); }, [&] { mem().u16(gs(gs::field_mode), 0); }},
        {"player bit 6", [&] { mem().u16(gs(gs::player_state_bits), 0x40); }, [&] { mem().u16(gs(gs::player_state_bits), 0); }},
        {"no place code", [&] { place_->returns({0x0200}); }, [&] { place_->returns({0x0203}); }},
        {"no map", [&] { place_->returns({0x0003}); }, [&] { place_->returns({0x0203}); }},
        {"frozen", [&] { fake(vram::freeze_active).returns({1}); }, [&] { fake(vram::freeze_active).returns({0}); }},
    };
    for (const Case& c : cases) {
        c.set();
        frame();
        EXPECT_EQ(shown(), std::vector<uint8_t>(5, 0)) << c.what;
        EXPECT_EQ(mem().u8(gs(gs::minimap_shown)), 0u) << c.what;
        c.undo();
        // One frame without the condition must bring the map back, which shows that hiding is
        // worked out each frame and not latched.
        frame();
        EXPECT_EQ(shown()[0], 1u) << c.what;
    }
}

TEST_F(Minimap, SwitchLockMarkersAndTheArrowsHeight) {
    start();
    // The button bit stays set over the next frames, so each unlocked frame flips the switch: held
    // at 1 by the lock, then 0, then 1 again.
    mem().u16(gs(gs::player_pad) + 4, 0x4000).u8(gs(gs::minimap_lock), 1);
    frame();
    EXPECT_EQ(mem().u8(gs(gs::minimap_switch)), 1u) << "locked";
    mem().u8(gs(gs::minimap_lock), 0);
    frame();
    EXPECT_EQ(mem().u8(gs(gs::minimap_switch)), 0u);
    EXPECT_EQ(shown(), std::vector<uint8_t>(5, 0));
    frame();
    EXPECT_EQ(mem().u8(gs(gs::minimap_switch)), 1u);
    // Without clearing the button the following frames would go on flipping the switch.
    mem().u16(gs(gs::player_pad) + 4, 0);
    // Markers: slot 1 registered, slots 0 and 2 free.
    run(vram::display_slot_unregister, 0);
    mem().fill(kSlots, 48, 0).f32(kPoint, 2.0f).f32(kPoint + 4, 7.0f).f32(kPoint + 8, -4.0f);
    // A slot holds the addresses of the coordinates, not their values, so the marker follows the
    // floats at kPoint.
    mem().words(kSlots + 16, {0xABCD, kPoint, kPoint + 4, kPoint + 8});
    frame();
    // Markers start at part 2, so slot 1 drives part 3, and the free slots on either side leave
    // theirs hidden.
    EXPECT_EQ(shown(), (std::vector<uint8_t>{1, 1, 0, 1, 0}));
    const uint32_t marker = compact(parts()[3]), arrow = compact(parts()[1]), map = compact(parts()[0]);
    EXPECT_EQ(f(marker + 0x08), 27.0f) << "y + oy";
    EXPECT_FLOAT_EQ(f(marker + 0x04) - f(map + 0x04), 51.0f) << "(2 + 100) * 0.5 beside the map's offset";
    // Only x and z are scaled: (-4 - 40) * 0.5 = -22, while y takes the offset alone, 7 + 20 = 27.
    EXPECT_FLOAT_EQ(f(marker + 0x0C) - f(map + 0x0C), -22.0f);
    // The arrow uses the same mapping for the player: x is (10 + 100) * 0.5 = 55 and y is 4 + 20 =
    // 24.
    EXPECT_FLOAT_EQ(f(arrow + 0x04) - f(map + 0x04), 55.0f);
    EXPECT_EQ(f(arrow + 0x08), 24.0f);
    EXPECT_EQ(mem().u16(arrow + 0x12), 1234u);
    EXPECT_EQ(mem().u16(0x801BEB4E), 6144u);
    // The view: map 2's distances; eye and look-at over the player's map point.
    EXPECT_EQ(f(kViewRecord + 0x28), 15.0f);
    EXPECT_EQ(f(kViewRecord + 0x2C), 90.0f);
    EXPECT_EQ(f(kViewRecord + 0x40), 55.0f);
    // The eye's x is one unit short of the look-at's 55, and its y is the arrow's 24 less 100.
    EXPECT_EQ(f(kViewRecord + 0x34), 54.0f);
    EXPECT_EQ(f(kViewRecord + 0x38), -76.0f);
    // Airborne (+0x44 not 0): the arrow keeps its height.
    mem().f32(kActor + 0x44, 1.0f).f32(kRootState + 0x08, 50.0f);
    frame();
    // The root now stands at 50, which would give 50 + 20 = 70 if the height were still followed.
    EXPECT_EQ(f(arrow + 0x08), 24.0f);
    // Map 4: sub-places 6 and 8 override the distances.
    for (const auto& [code, near, far] : {std::tuple{0x0406u, 50.0f, 150.0f}, std::tuple{0x0408u, 30.0f, 170.0f},
                                          std::tuple{0x0407u, 1.0f, 2.0f}}) {
        // Sub-place 7 has no override, so it falls back to map 4's planted distances, 1 and 2.
        place_->returns({code});
        frame();
        EXPECT_EQ(f(kViewRecord + 0x28), near) << std::hex << code;
        EXPECT_EQ(f(kViewRecord + 0x2C), far) << std::hex << code;
    }
}

// Both searches run from the lowest slot upwards. Registering takes the first zero key and
// unregistering clears the first equal key, so the order of these calls decides which slot each
// check looks at.
TEST_F(Minimap, DisplaySlotsFirstFreeAndFirstMatching) {
    mem().fill(kSlots, 48, 0);
    EXPECT_EQ(run_args(vram::display_slot_register, {7, 0xFFFF, 1, 2, 3}), 1u);
    EXPECT_EQ(run_args(vram::display_slot_register, {7, 0, 4, 5, 6}), 1u) << "one key, two slots";
    EXPECT_EQ(run_args(vram::display_slot_register, {9, 0, 7, 8, 9}), 1u);
    const std::vector<uint8_t> full = mem().bytes(kSlots, 48);
    // With all three keys in use the call returns 0, and the byte comparison shows that nothing
    // was overwritten.
    EXPECT_EQ(run_args(vram::display_slot_register, {10, 0, 1, 1, 1}), 0u);
    EXPECT_EQ(mem().bytes(kSlots, 48), full);
    EXPECT_EQ(mem().u32(kSlots + 16 + 12), 6u);
    EXPECT_EQ(run(vram::display_slot_unregister, 7), 1u);
    EXPECT_EQ(mem().u32(kSlots), 0u) << "the lower slot";
    EXPECT_EQ(mem().u32(kSlots + 16), 7u);
    EXPECT_EQ(run(vram::display_slot_unregister, 8), 0u);
    EXPECT_EQ(run_args(vram::display_slot_register, {11, 0, 1, 1, 1}), 1u);
    EXPECT_EQ(mem().u32(kSlots), 11u) << "refilled before the later slots";
    // The keys are now 11, 7 and 9. A zero argument is compared like any other key, so it fails
    // only because the table is full.
    EXPECT_EQ(run(vram::display_slot_unregister, 0), 0u) << "no free slot to match";
}

}  // namespace
