// The field lift and the sinking platform: their phases by the player's place,
// the ride's acceleration and braking against the MIPS results, the player
// turned 64 a frame and snapped within 47, the strict footprint, the set-up,
// and the sinking platform's silent area 13.
#include "game/field_player/lift.h"
#include "game/vram/shared.h"
#include "tests/game/field/field_services_fixture.h"
#include "tests/game/field/field_services_golden.h"

namespace lift_test {

using namespace gametest;
namespace fpv = game::field_player::vram;
namespace pf = game::field_player::platform;

// The lift object, its parts and their state blocks sit at least 0x100 apart, so the fills of 0xB4
// and 0x50 bytes in the constructor do not run into a neighbour.
constexpr uint32_t kLift = 0x80340000, kPart = 0x80341000, kPartState = 0x80341100;
constexpr uint32_t kPart1 = 0x80341200, kPart1State = 0x80341300, kPlacement = 0x80342000;

// Builds a two-part lift by hand in the test memory. The object points at its first part (+0x24)
// and its placement record (+0x38), and each part points at a state block (+0x30) whose float at
// +8 is the height. The tests run a state handler directly, then read back the next state, the
// ride's floats and the recorded calls.
class Lift : public FieldServicesTest {
protected:
    Lift() {
        sounds = &fake(game::vram::sound_play);
        rumble = &fake(game::vram::rumble_start);
        mem().fill(kLift, 0xB4, 0).fill(kPartState, 0x50, 0).fill(kPart1State, 0x50, 0);
        mem().u32(kLift + 0x24, kPart).u32(kLift + 0x38, kPlacement);
        mem().u32(kPart + 0x2C, 0).u32(kPart + 0x30, kPartState).u32(kPart1 + 0x2C, 0).u32(kPart1 + 0x30, kPart1State);
        // The handlers take this table as their second argument, so both parts must be listed here
        // as well as linked from the object.
        mem().u32(kPartTable, kPart).u32(kPartTable + 4, kPart1);
        placement(0, 40, 20, 0x10040000, 0x00000101);  // bottom 0.5, top 40.5; footprint 20; occupancy bit 0; two parts
    }
    // y10 bottom tenths, top units, P, the footprint word, the model word.
    void placement(int16_t y10, int16_t top, uint16_t p, uint32_t footprint, uint32_t model) {
        // The ends are derived from these two fields plus 0.5: tenths 0 and top 40 give 0.5 and
        // 40.5. The footprint word has the occupancy bits in its top nibble and the half-width, in
        // steps of 5 units, in its second byte, so 0x10040000 means bit 0 and 20 units.
        mem().u16(kPlacement + 8, static_cast<uint16_t>(y10)).u16(kPlacement + 0x10, static_cast<uint16_t>(top))
            .u16(kPlacement + 0x12, p).u32(kPlacement + 0x14, footprint).u32(kPlacement + 0x18, model);
        // Stays 20 whatever footprint word is passed. The footprint test narrows the half-width to
        // 10 through the word alone, and the edges it expects follow the word.
        mem().u16(kLift + 0x90, 20);
    }
    float y() { return f32(kPartState + 8); }
    void set_y(float v) { mem().f32(kPartState + 8, v); }
    // One frame of `state`, then the object's motion applied to its part (the
    // collision objects' mover does that in the game).
    void frame(uint32_t state) {
        // The handler must run first: it leaves this frame's velocity at +0x44, and the next line
        // adds it to the height. A test that calls run directly therefore sees the handler's
        // decision with the first part not yet moved.
        run(state, kLift, kPartTable);
        set_y(y() + f32(kLift + 0x44));
    }
    // Holds the address of the installed state handler. Tests preset it, to the current state or
    // to 0, so that a transition can be told from staying.
    uint32_t state() { return mem().u32(kLift + 0x1C); }
    Fake *sounds, *rumble;
};

TEST_F(Lift, AtRestTheLiftMeetsThePlayerOrCarriesItByWhereThePlayerIs) {
    struct Case {
        float part_y, player_y;
        bool standing;
        // Written over the low byte of the model word. Types 1 and 2 mirror each other: 1 plays
        // 376 going up and 375 going down, 2 the reverse.
        uint8_t sound_type;
        uint32_t next;  // 0: stays
        uint32_t sound;
    };
    // The rows at height 20 pin the middle to exactly 20, although the ends average 20.5. With
    // 20.5, a player at 20 would count as below it, and the lift at the top would leave empty
    // instead of carrying the player.
    const Case cases[] = {
        {0.5f, 30.0f, false, 1, fpv::lift_return_up, 0},    // player above the middle: go up empty
        {0.5f, 30.0f, true, 1, fpv::lift_return_up, 0},     //   even when the word names it
        {0.5f, 20.0f, true, 1, fpv::lift_ride_up, 376},     // (f32)M < y strictly: 20 is not above
        {0.5f, 10.0f, true, 2, fpv::lift_ride_up, 375},
        {0.5f, 10.0f, true, 7, fpv::lift_ride_up, 506},
        {0.5f, 10.0f, false, 1, 0, 0},                      // resting, nobody on it
        {40.5f, 10.0f, true, 1, fpv::lift_return_down, 0},  // player below the middle: down empty
        {40.5f, 41.0f, true, 1, fpv::lift_ride_down, 375},
        {40.5f, 41.0f, true, 2, fpv::lift_ride_down, 376},
        {40.5f, 20.0f, true, 2, fpv::lift_ride_down, 376},  // 20 is not below 20
        {20.0f, 41.0f, true, 1, 0, 0},                      // between the ends: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.part_y << " " << c.player_y << " " << c.standing);
        // Starting from 0xFF shows that just the lift's own bit goes: 0xFF becomes 0xFE and the
        // other seven bits survive.
        mem().u32(kLift + 0x1C, fpv::lift_wait).u8(kPlacement + 0x1B, c.sound_type).u8(pf::kOccupancy, 0xFF);
        mem().u32(pf::kStandingOn, c.standing ? kLift : 0);
        set_y(c.part_y);
        place_player(0.0f, c.player_y, 0.0f, 0);
        // The fakes keep their calls from one case to the next, so each case compares against the
        // counts taken here.
        const size_t s = sounds->count(), r = rumble->count();
        run(fpv::lift_wait, kLift, kPartTable);
        EXPECT_EQ(state(), c.next == 0 ? fpv::lift_wait : c.next);
        EXPECT_EQ(mem().u8(pf::kOccupancy), 0xFEu) << "its occupancy bit cleared";
        EXPECT_EQ(sounds->count() - s, c.sound != 0 ? 1u : 0u);
        if (c.sound != 0) {
            EXPECT_EQ(sounds->calls().back().a[0], c.sound);
            ASSERT_EQ(rumble->count() - r, 1u);
            EXPECT_EQ(rumble->calls().back().a[2], 6u);
        }
    }
}

// The resting check needs the height to equal the end exactly. 0.8f widens to about 0.80000001,
// which differs from 0.3 + 0.5 in double precision, so the lift is not seen as resting at the
// bottom even with the player standing on it.
TEST_F(Lift, AnInexactBottomNeverStartsTheLift) {
    placement(3, 40, 20, 0x10040000, 1);  // 0.3 + 0.5 is not a single-precision value
    set_y(0.8f);
    place_player(0.0f, 5.0f, 0.0f, 0);
    mem().u32(kLift + 0x1C, fpv::lift_wait).u32(pf::kStandingOn, kLift);
    run(fpv::lift_wait, kLift, kPartTable);
    EXPECT_EQ(state(), fpv::lift_wait);
    EXPECT_EQ(sounds->count(), 0u);
}

// The rides frame by frame against the MIPS results: speed, braking distance,
// height; the player carried at the height plus the speed and 1 (minus the
// speed going down) and put 1 above the end on arrival.
TEST_F(Lift, RidesAccelerateAndBrakeAsTheMipsCodeDoes) {
    for (const auto& g : field_services_oracle::kRides) {
        SCOPED_TRACE(::testing::Message() << "P " << g.p << (g.up ? " up" : " down"));
        placement(g.y10, g.top, g.p, 0x10040000, 0x101);
        // Clears the speed (+0xA0) and the braking distance (+0xA4) left by the previous ride.
        // State 0 stands for "nothing installed yet", so any other value means that the handler
        // has ended the ride.
        mem().f32(kLift + 0xA0, 0.0f).f32(kLift + 0xA4, 0.0f).u32(kLift + 0x1C, 0);
        const auto ends = game::field_player::platform_ends(rdram(), kPlacement);
        set_y(static_cast<float>(g.up ? ends.bottom : ends.top));
        const uint32_t ride = g.up ? fpv::lift_ride_up : fpv::lift_ride_down;
        size_t n = 0;
        for (const auto& want : g.frames) {
            // A row with both speed and height zero marks the end of the recorded frames.
            if (want.speed == 0 && want.height == 0) break;
            SCOPED_TRACE(n);
            ASSERT_EQ(state(), 0u) << "arrived early";
            // Taken before the move because the handler places the player from the old height.
            // From 0.5 at a speed of 0.25 going up, the player is put at 0.5 + 0.25 + 1 = 1.75.
            const float before = y();
            frame(ride);
            EXPECT_EQ(mem().u32(kLift + 0xA0), want.speed);
            EXPECT_EQ(mem().u32(kLift + 0xA4), want.braking);
            EXPECT_EQ(fb(y()), want.height);
            const float speed = std::bit_cast<float>(want.speed);
            // The arrival frame is left out: there the player is placed from the end itself, which
            // is checked after the loop.
            if (state() == 0) {
                EXPECT_EQ(position()[1], (g.up ? before + speed : before - speed) + 1.0f);
            }
            ++n;
        }
        EXPECT_EQ(state(), fpv::lift_arrive);
        EXPECT_EQ(position()[1], y() + 1.0f);
        // Going down, the second part finishes 2 units under the first; going up, they finish
        // level.
        EXPECT_EQ(f32(kPart1State + 8), g.up ? y() : y() - 2.0f) << "the second part follows";
    }
}

TEST_F(Lift, ThePlayerTurns64AFrameAndSnapsWithin47) {
    struct Case {
        int16_t lift_yaw;
        uint8_t offset;
        int16_t player_yaw;
        uint16_t after;
        uint8_t turning;
    };
    // The target is the lift's yaw less 256 for each offset step, on a circle of 8192. Yaw 1000
    // with offset 2 gives 488, so a player at 100 turns up to 164. A turn may overshoot: 50 past
    // the target, a step of 64 ends 14 on the other side, close enough to snap on a later frame.
    const Case cases[] = {
        {1000, 0, 1000 - 47, 1000, 0}, {1000, 0, 1000 - 48, 1000 - 48 + 64, 1},  // 47 snaps, 48 turns
        {1000, 0, 1000 + 47, 1000, 0}, {1000, 0, 1000 + 48, 1000 + 48 - 64, 1},
        {1000, 2, 100, 100 + 64, 1},                                              // target 1000 - 512
        {100, 0, 8100, (8100 + 64) & 0x1FFF, 1},                                  // the short way across 0
        {0, 1, 8192 - 256 + 50, 8192 - 256 + 50 - 64, 1},                         // target -256: 50 past it
        {0, 1, 8192 - 256 + 40, static_cast<uint16_t>(-256), 0},                  // 40: snapped to -256, unmasked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lift_yaw << " " << int(c.offset) << " " << c.player_yaw);
        mem().u16(kPartState + 0x12, static_cast<uint16_t>(c.lift_yaw)).u8(kPlacement + 0x17, c.offset);
        place_player(0.0f, 5.0f, 0.0f, c.player_yaw);
        set_y(0.5f);
        // Clears the ride's speed and braking distance so that every case is the first frame of a
        // ride.
        mem().f32(kLift + 0xA0, 0.0f).f32(kLift + 0xA4, 0.0f);
        run(fpv::lift_ride_up, kLift, kPartTable);
        EXPECT_EQ(heading(), c.after);
        EXPECT_EQ(mem().u8(pf::kTurning), c.turning);
    }
}

TEST_F(Lift, TheFootprintIsStrictAndLeavingItResetsTheRide) {
    placement(0, 40, 20, 0x50020000, 1);  // half-width 2 steps: 10 units; occupancy bits 5
    mem().f32(kPartState + 4, 100.0f).f32(kPartState + 12, -50.0f);
    struct Case {
        float x, z;
        bool on;
    };
    // The footprint is a square tested on each axis separately: the point 9.9 away on both axes is
    // on it, though it lies about 14 from the centre. Exactly 10 on either axis is off.
    const Case cases[] = {{100.0f, -50.0f, true}, {109.9f, -59.9f, true}, {110.0f, -50.0f, false},
                          {100.0f, -40.0f, false}, {90.1f, -40.1f, true}, {90.0f, -50.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.z);
        // Bit 4 stands for some other occupant. On the footprint, bits 5 are added to it, giving
        // 0x15; off the footprint, 0x10 must come through unchanged.
        mem().u32(kLift + 0x1C, fpv::lift_occupied).u32(pf::kStandingOn, kLift).u8(pf::kOccupancy, 0x10);
        // Non-zero values, so that a reset on leaving shows, and so does a wrong reset while the
        // player stays.
        mem().f32(kLift + 0xA0, 1.0f).f32(kLift + 0xA4, 2.0f);
        place_player(c.x, 41.0f, c.z, 0);
        run(fpv::lift_occupied, kLift, kPartTable);
        EXPECT_EQ(mem().u32(pf::kStandingOn), 0u);
        EXPECT_EQ(mem().u8(pf::kOccupancy), c.on ? 0x15u : 0x10u);
        EXPECT_EQ(state(), c.on ? fpv::lift_occupied : fpv::lift_wait);
        EXPECT_EQ(f32(kLift + 0xA0), c.on ? 1.0f : 0.0f);
        EXPECT_EQ(f32(kLift + 0xA4), c.on ? 2.0f : 0.0f);
    }
}

TEST_F(Lift, TheEmptyLiftMovesAtPUnitsAFrameWithoutAcceleration) {
    mem().u32(kLift + 0x1C, fpv::lift_return_up);
    set_y(0.5f);
    frame(fpv::lift_return_up);
    EXPECT_EQ(y(), 20.5f);
    EXPECT_EQ(f32(kPart1State + 8), 0.5f) << "the second part at the height before the move";
    frame(fpv::lift_return_up);
    EXPECT_EQ(y(), 40.5f);
    EXPECT_EQ(state(), fpv::lift_return_up);
    // The end is noticed from the height at the start of a frame. The second frame reaches 40.5
    // but keeps the state, and this third one finds the lift there and installs the wait.
    frame(fpv::lift_return_up);
    EXPECT_EQ(state(), fpv::lift_wait);
    run(fpv::lift_arrive, kLift);
    EXPECT_EQ(sounds->calls().back().a[0], 508u);
    EXPECT_EQ(state(), fpv::lift_occupied);
}

TEST_F(Lift, TheSetUpWaitsForThePlayerThenPlacesItsPartsAndShape) {
    fake(game::vram::part_create).returns({kPart, kPart1});
    fake(game::vram::object_gather_parts);
    fake(game::vram::place_part_from_spawn_record);
    Fake& anims = fake(game::vram::set_part_animation);
    fake(game::vram::part_set_priority);
    fake(game::vram::part_mode_display_list).returns({0x80501234});
    Fake& resolve = fake(game::vram::resource_resolve).returns({0x80600000});
    constexpr uint32_t kKindRecord = 0x80343000, kFiles = 0x80343100, kEntries = 0x80343200;
    // Kind 9 selects the tenth pointer in the table. Its record holds two pointers, first to the
    // file numbers and then to the entries.
    mem().u16(kLift + 0x36, 9).u32(0x80171CEC + 4 * 9, kKindRecord).u32(kKindRecord, kFiles).u32(kKindRecord + 4, kEntries);
    // The shape is entry E + 1. The model word below gives E = 3, so the shape is read from slot
    // 4.
    mem().u16(kFiles, 321).u32(kEntries + 4 * 4, 0x06001230);
    mem().bytes(0x801BCB22, {1, 2, 3, 4});
    placement(0, 40, 20, 0x10040000, 0x12330100);  // kind 0x123, entry 3, a second part
    // With no root part for the player, the set-up must return without installing a state, so that
    // it runs again on a later frame.
    mem().u32(gs(game::gs::player_root_part), 0);
    run(fpv::lift_init, kLift, kPartTable);
    EXPECT_EQ(installed.size(), 0u) << "no player yet";
    mem().u32(gs(game::gs::player_root_part), kRoot);
    place_player(0.0f, 21.0f, 0.0f, 0);
    run(fpv::lift_init, kLift, kPartTable);
    EXPECT_EQ(installed, std::vector<uint32_t>{fpv::lift_wait});
    EXPECT_EQ(mem().u32(kLift + 0x2C) & 0xC20, 0xC20u);
    EXPECT_EQ(mem().u16(kLift + 0x90), 20u);
    EXPECT_EQ(y(), 40.5f) << "the player is above the middle";
    EXPECT_EQ(f32(kPart1State + 8), 40.5f);
    ASSERT_EQ(resolve.count(), 1u);
    EXPECT_EQ(resolve.calls()[0].a[0], 321u);
    EXPECT_EQ(resolve.calls()[0].a[1], 0x06001230u);
    EXPECT_EQ(mem().u32(kLift + 0x74), 0x80600000u);
    EXPECT_EQ(mem().u32(kPartState + 0x24), 19u);
    EXPECT_EQ(mem().u32(kPartState + 0x30), 0x80501234u);
    // The four bytes planted at 0x801BCB22 arrive packed into one word, the first byte highest.
    EXPECT_EQ(mem().u32(kPartState + 0x4C), 0x01020304u);
    EXPECT_EQ(mem().u32(kPart1State + 0x30), 0xC017B608u);
    EXPECT_EQ(mem().u32(kPart1State + 0x48), 0xFFFFFF40u);
    EXPECT_EQ(mem().u32(kPart1State + 0x24) & 0x100, 0x100u);
    ASSERT_EQ(anims.count(), 2u);
    EXPECT_EQ(anims.calls()[0].a[2], 0x123u);
    EXPECT_EQ(anims.calls()[0].a[3], 3u);
    EXPECT_EQ(anims.calls()[1].a[1], 1u);
    // The second part's animation is entry E + 2 = 5, after E for the first part and E + 1 for the
    // shape.
    EXPECT_EQ(anims.calls()[1].a[3], 5u);
    place_player(0.0f, 20.0f, 0.0f, 0);
    run(fpv::lift_init, kLift, kPartTable);
    EXPECT_EQ(y(), 0.5f) << "at the middle: the bottom";
}

TEST_F(Lift, TheLinkedObjectIsKeptAtThePlayersHeight) {
    constexpr uint32_t kLinked = 0x80344000;
    // With no linked object the routine has to return without following the null pointer; the
    // second call then has a link to follow.
    mem().u32(kPlayer + 0x64, 0);
    place_player(0.0f, 12.5f, 0.0f, 0);
    run(fpv::player_link_height_sync);
    mem().u32(kPlayer + 0x64, kLinked).u32(kLinked + 0x24, kPart1);
    run(fpv::player_link_height_sync);
    EXPECT_EQ(f32(kPart1State + 8), 12.5f);
}

// Reuses the lift's object, parts and placement, so the ends are again 0.5 and 40.5 and the
// half-width is 20.
class SinkingPlatform : public Lift {};

TEST_F(SinkingPlatform, ItSinksWithThePlayerWaitsAndRisesBackSilentlyInArea13) {
    // The same cycle runs in an ordinary area and then in area 13, so the expected counts differ
    // by the area alone.
    for (const uint16_t area : {7, 13}) {
        SCOPED_TRACE(area);
        mem().u16(gs(game::gs::area_number), area);
        const size_t s0 = sounds->count(), r0 = rumble->count();
        set_y(40.5f);
        mem().u32(kLift + 0x1C, fv::sinking_platform_wait).u32(pf::kStandingOn, kLift);
        place_player(0.0f, 41.5f, 0.0f, 0);
        run(fv::sinking_platform_wait, kLift, kPartTable);
        EXPECT_EQ(state(), fv::sinking_platform_descend);
        EXPECT_EQ(sounds->count() - s0, 1u) << "the start sound even in area 13";
        // The limit of 200 frames keeps a platform that never arrives from hanging the test; the
        // height and state checks below then fail instead.
        for (int i = 0; i < 200 && state() == fv::sinking_platform_descend; ++i) frame(fv::sinking_platform_descend);
        EXPECT_EQ(y(), 0.5f);
        EXPECT_EQ(position()[1], 1.5f);
        EXPECT_EQ(state(), fv::sinking_platform_land);
        run(fv::sinking_platform_land, kLift);
        EXPECT_EQ(sounds->calls().back().a[0], 508u) << "at the bottom it sounds";
        // One rumble at the start and one on landing, in both areas.
        EXPECT_EQ(rumble->count() - r0, 2u);
        place_player(50.0f, 1.5f, 0.0f, 0);  // off the footprint
        run(fv::sinking_platform_occupied, kLift);
        EXPECT_EQ(state(), fv::sinking_platform_wait);
        // New baselines at the bottom, so the counts below cover just the rise and the landing at
        // the top, the part that area 13 silences.
        const size_t s1 = sounds->count(), r1 = rumble->count();
        run(fv::sinking_platform_wait, kLift, kPartTable);
        EXPECT_EQ(state(), fv::sinking_platform_rise);
        EXPECT_EQ(sounds->count() - s1, area == 13 ? 0u : 1u);
        for (int i = 0; i < 200 && state() == fv::sinking_platform_rise; ++i) frame(fv::sinking_platform_rise);
        EXPECT_EQ(y(), 40.5f);
        EXPECT_EQ(position()[1], 1.5f) << "the rise carries nobody";
        run(fv::sinking_platform_land, kLift);
        EXPECT_EQ(sounds->count() - s1, area == 13 ? 0u : 2u) << "the top is silent in area 13";
        // Outside area 13 the rise and the top landing give two sounds but a single rumble.
        EXPECT_EQ(rumble->count() - r1, area == 13 ? 0u : 1u);
    }
}

}  // namespace lift_test
