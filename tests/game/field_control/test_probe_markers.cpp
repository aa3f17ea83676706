// The probe markers at the player's probe end points, and the zone sound played
// once on entering one of a list of zones, in scene 4 only.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/field_control/field_fixture.h"

namespace probe_markers_test {

namespace v = game::field_control::vram;

constexpr uint32_t kObject = 0x80308000, kPartBase = 0x8030A000;
constexpr uint32_t kList = 0x8030C000, kPlayed = 0x801E0C84;

// Sixteen parts are laid out 0x100 apart, each pointing at a record 0x40 into itself. The
// constructor also plants the animation table and the probe end arrays that the markers read.
class ProbeMarkers : public gametest::FieldTest {
protected:
    ProbeMarkers() {
        for (uint32_t i = 0; i < 16; ++i) {
            const uint32_t part = kPartBase + 0x100 * i;
            mem().u32(kParts + 4 * i, part).u32(part + 0x30, part + 0x40);
            // Entries are 6 bytes long and differ by index, so a marker given its neighbour's
            // entry shows up: part 5 must get 0x25 and 5.
            mem().u16(0x801E0C24 + 6 * i, static_cast<uint16_t>(0x20 + i)).u16(0x801E0C26 + 6 * i, static_cast<uint16_t>(i));
            // x, y and z grow differently with the index, so swapped axes or a wrong part can't
            // match. Marker 7 belongs at (7, 14, -7).
            mem().f32(0x801BC9F0 + 4 * i, 1.0f * i).f32(0x801BCA30 + 4 * i, 2.0f * i).f32(0x801BCA70 + 4 * i, -1.0f * i);
        }
        mem().f32(0x801E3020, 0.25f);
    }
};

TEST_F(ProbeMarkers, SixteenMarkersMadeAndMovedToTheProbeEnds) {
    auto& create = fake(game::vram::part_create);
    auto& gather = fake(game::vram::object_gather_parts);
    auto& anim = fake(game::vram::set_part_animation);
    auto& state = fake(game::vram::object_set_state);
    // Junk goes into two fields of part 5's record. The halfword at 0x12 must be cleared, while
    // the word at 0x24, right after the three scale floats, must survive.
    mem().u16(kPartBase + 0x500 + 0x40 + 0x12, 0x777).u32(kPartBase + 0x500 + 0x40 + 0x24, 0x12345678);
    run(v::probe_markers_init, kObject, kParts);
    ASSERT_EQ(create.count(), 16u);
    EXPECT_EQ(create.calls()[15].a[1], 0x801E0BE4u);
    EXPECT_EQ(gather.count(), 1u);
    ASSERT_EQ(anim.count(), 16u);
    EXPECT_EQ(anim.calls()[5].a[1], 5u);
    EXPECT_EQ(anim.calls()[5].a[2], 0x25u);
    EXPECT_EQ(anim.calls()[5].a[3], 5u);
    for (uint32_t k : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(kPartBase + 0x500 + 0x40 + k), 0.25f) << "scale x, y, z";
    EXPECT_EQ(mem().u32(kPartBase + 0x500 + 0x40 + 0x24), 0x12345678u) << "nothing past the scale";
    EXPECT_EQ(mem().u16(kPartBase + 0x500 + 0x40 + 0x12), 0u);
    EXPECT_EQ(state.calls()[0].a[1], v::probe_markers_state);
    // The state that init has just installed is run by hand here. It moves the markers; init only
    // creates them.
    run(v::probe_markers_state, kObject, kParts);
    EXPECT_EQ(f32(kPartBase + 0x700 + 0x44), 7.0f);
    EXPECT_EQ(f32(kPartBase + 0x700 + 0x48), 14.0f);
    EXPECT_EQ(f32(kPartBase + 0x700 + 0x4C), -7.0f);
}

// One flag byte, kPlayed, serves the whole list. The state sets it when a sound starts and clears
// it when the player is in no zone, and the tests follow that byte along with the play calls.
class ZoneSound : public gametest::FieldTest {
protected:
    ZoneSound() {
        mem().u32(kObject + 0x38, kList).u16(gs(game::gs::scene_id), 4).u8(gs(game::gs::camera_active), 1);
        // Centres are stored in tenths and radii in whole units: 100 means x 10, so this zone
        // spans 5 to 15 and the next one, centred on 15, spans 10 to 20.
        zone(1, 100, 0, 0, 5, 0x31);  // centre (10, 0, 0), radius 5
        zone(2, 150, 0, 0, 5, 0x32);  // overlaps the first
        // A zero in the first coordinate ends the list, so a zone can't be centred on x 0.
        mem().u16(kList + 0x60 + 6, 0);
        playing = &fake(game::vram::sound_is_playing).returns({0});
        played = &fake(game::vram::sound_play_grouped);
    }
    void zone(uint32_t i, int16_t x, int16_t y, int16_t z, int16_t r, uint16_t id) {
        // Zone numbers start at 1 because the walk begins 0x20 past the list's address.
        const uint32_t e = kList + 0x20 * i;
        mem().u16(e + 6, static_cast<uint16_t>(x)).u16(e + 8, static_cast<uint16_t>(y)).u16(e + 0xA, static_cast<uint16_t>(z));
        mem().u16(e + 0xC, static_cast<uint16_t>(r)).u16(e + 0x12, id);
    }
    void at(float x) {
        place_player(x, 0, 0, 0);
        run(v::zone_sound_state, kObject);
    }
    gametest::Fake *playing, *played;
};

TEST_F(ZoneSound, OncePerEntryTheBorderIsOutsideAndOverlapsDoNotReplay) {
    at(5.0f);  // exactly on the border
    EXPECT_EQ(played->count(), 0u);
    for (int i = 0; i < 3; ++i) at(6.0f);
    ASSERT_EQ(played->count(), 1u);
    EXPECT_EQ(played->calls()[0].a[0], 0x31u);
    at(12.5f);  // inside both: the first decides, the flag is set
    // The player has changed zones without ever being outside both, so the flag is still set and
    // the second sound stays silent.
    at(17.0f);  // only in the second
    EXPECT_EQ(played->count(), 1u);
    // Outside both zones the flag is cleared, which lets the next entry play the second zone's own
    // sound.
    at(40.0f);
    EXPECT_EQ(mem().u8(kPlayed), 0u);
    at(17.0f);
    ASSERT_EQ(played->count(), 2u);
    EXPECT_EQ(played->calls()[1].a[0], 0x32u);
    // A sound still playing is not started again, nor marked.
    at(40.0f);
    playing->returns({1});
    at(8.0f);
    EXPECT_EQ(played->count(), 2u);
    // With the flag left at 0, a later step inside the zone can try again.
    EXPECT_EQ(mem().u8(kPlayed), 0u);
}

TEST_F(ZoneSound, OtherScenesClearTheFlagAndTheListWalkStopsAtRdramsEnd) {
    // x 8 lies inside the first zone, so here it is the scene number alone that prevents the sound
    // and clears the flag.
    mem().u8(kPlayed, 1).u16(gs(game::gs::scene_id), 5);
    at(8.0f);
    EXPECT_EQ(mem().u8(kPlayed), 0u);
    EXPECT_EQ(played->count(), 0u);
    mem().u16(gs(game::gs::scene_id), 4).u16(kList + 0x26, 0).u8(kPlayed, 1);
    at(8.0f);
    EXPECT_EQ(mem().u8(kPlayed), 0u) << "an empty list";
    // A list with no end: entries to the last byte of RDRAM, then a report.
    constexpr uint32_t kLast = 0x80800000 - 0x20 * 64;
    // The pointer is set one entry early to make up for the skipped first 0x20 bytes. The 64
    // entries then end exactly at 0x80800000.
    mem().u32(kObject + 0x38, kLast - 0x20);
    // Each centre is 500 units away with radius 1, so no zone matches and the walk has to go on to
    // the end.
    for (uint32_t e = kLast; e < 0x80800000; e += 0x20) mem().u16(e + 6, 5000).u16(e + 0xC, 1);
    at(8.0f);
    EXPECT_EQ(played->count(), 0u);
}

}  // namespace probe_markers_test
