// The encounter cameras on the player camera's fixture field: the player and an
// opponent placed, the encounter code's angle choice and action index faked
// from tables, the distance and height constants planted; the look-at, the
// camera distance, the eye height and the turn of the azimuth compared with the
// golden rows of oracle/encounter_oracle.c.
#include <map>

#include "tests/game/player_camera_fixture.h"

namespace {

using namespace game;
using gametest::V3;

constexpr uint32_t kOrbitChoose = 0x80233430, kActionIndex = 0x8022560C;
// The opponent is reached through a chain: the record points to the object, its +0x24 to the part,
// and the part's +0x2C to the state, which holds the position as floats at +4, +8 and +12.
constexpr uint32_t kOppRecord = 0x80307000, kOpp = 0x80307100, kOppPart = 0x80307200, kOppState = 0x80307300;
constexpr uint32_t kFormat = 0x80188DE0;
// The oracle's constants.
constexpr double kC1 = 61.3, kC2 = 23.7, kK4 = 57.9, kK5 = 19.1;

// The encounter camera's and the orbit camera's memory.
constexpr uint32_t kAzimuth = 0x801BBB40, kLastLook = 0x80163C20, kSkipped = 0x80163C9C;
// The positions last taken for the player and the opponent; they stay as they are while both
// action bytes are clear.
constexpr uint32_t kTakenPlayer = 0x801BBB5C, kTakenOpponent = 0x801BBB68;
constexpr uint32_t kOrbitAngle = 0x801BBAF0, kOrbitLastLook = 0x80163980, kOrbitSkipped = 0x80163A04;
constexpr uint32_t kRefreshedPlayer = 0x801BBB0C, kRefreshedFocus = 0x801BBB18, kFastTurn = 0x80163A00;

// The first eight fields are raw float bits, so a mismatch in the last bit fails. The suffix 1
// belongs to the encounter camera and 2 to the orbit camera; the last two fields are the distance
// as printed, cut to one decimal.
struct Golden {
    uint32_t dist, lx, ly, lz, r1, r2, y1, y2;
    int32_t whole, tenth;
};
// The points are the player and the opponent; px and pz are the previous look-at, from which the
// smoothing starts.
struct Input {
    V3 a, b;
    float px, pz;
};
// Rows printed by oracle/encounter_oracle.c for its case table (the same inputs).
constexpr Input kInputs[] = {
    {{0, 0, 0}, {10, 0, 0}, 0, 0},
    {{0, 0, 0}, {0, 0, 40}, 0, 0},
    {{1.5f, 2.25f, -3.1f}, {-18.7f, 5.3f, 12.9f}, 0.4f, 1.7f},
    {{100.3f, -7.9f, 55.55f}, {133.1f, -2.2f, 91.03f}, 98.2f, 60.1f},
    {{-12.0f, 0.1f, 7.0f}, {-12.0f, 0.3f, 27.0f}, -11.9f, 17.3f},
};
// Row 1 is 40 apart, 20 past the near limit. The encounter distance is 61.3 * (20 / 20 * 0.5 + 1)
// = 91.95 and the orbit distance 57.9 * (20 / 20 * 0.25 + 1) = 72.375. Rows 0 and 4, at 10 and 20
// apart, give 55 for both cameras. The look-at height is the midpoint plus 8, and its x and z go a
// quarter of the way to the midpoint.
constexpr Golden kGolden[] = {
    {0x41200000, 0x3FA00000, 0x41000000, 0x00000000, 0x425C0000, 0x425C0000, 0x41BD999A, 0x4198CCCD, 10, 0},
    {0x42200000, 0x00000000, 0x41000000, 0x40A00000, 0x42B7E666, 0x4290C000, 0x41BD999A, 0x4198CCCD, 40, 0},
    {0x41CE26DC, 0xBFECCCCE, 0x413C6666, 0x40200000, 0x428C482B, 0x42784D1A, 0x41DBCCCD, 0x41B70000, 25, 7},
    {0x42414612, 0x42CDA666, 0x403CCCCC, 0x427D970A, 0x42D1655F, 0x429CCA7A, 0x41953333, 0x4160CCCD, 48, 3},
    {0x41A00000, 0xC13ECCCC, 0x41033333, 0x4189CCCC, 0x425C0000, 0x425C0000, 0x41BF3333, 0x419A6666, 20, 0},
};
// Turns: previous angle, target, divisor, the new angle.
struct Turn {
    int32_t prev, target, div, next;
};
// The difference is wrapped to half a circle either way, divided and cut toward zero. From 0x0100
// to 0x1F00 it is -0x200, so the step is -0x20 and the result 0x00E0. A difference of -8 over 16
// gives 0, where a right shift would give -1. Exactly half a circle counts as negative, so 0x0FF0
// goes down by 0x100.
constexpr Turn kTurns[] = {{0x0100, 0x1F00, 16, 0x00E0}, {0x0000, 0x0008, 16, 0x0000}, {0x0000, 0x1FF8, 16, 0x0000},
                           {0x0000, 0x0010, 16, 0x0001}, {0x1FF0, 0x0010, 16, 0x1FF2}, {0x0100, 0x0000, 16, 0x00F0},
                           {0x0000, 0x000A, 16, 0x0000}, {0x0000, 0x1F00, 8, 0x1FE0},  {0x0000, 0x0008, 8, 0x0001},
                           {0x0FF0, 0x1FF0, 16, 0x0EF0}};

// Builds on the player camera's fixture by adding the opponent's chain, the planted constants and
// two scripted callees. Each test sets the camera memory it depends on, runs one of the two
// routines, and reads the camera slot and the globals.
class EncounterCameras : public gametest::PlayerCameraTest {
protected:
    EncounterCameras() {
        // The constants are doubles; distances and heights pass through double arithmetic before
        // they are stored as float, which matters for the golden bits.
        put_f64(mem(), 0x80188E30, kC1);
        put_f64(mem(), 0x80188E38, kC2);
        put_f64(mem(), 0x80188038, kK4);
        put_f64(mem(), 0x80188040, kK5);
        mem().bytes(kFormat, {'%', 'd', '.', '%', 'd', 0});
        // The word at 0xF0 must be nonzero for a camera to be placed, and with the two bytes at
        // 0x230 and 0x231 set the frame takes the current positions.
        mem().u32(gs(0xF0), 1).u8(gs(0x230), 1).u8(gs(0x231), 1);
        mem().u32(gs(0x448), kOppRecord).u32(kOppRecord, kOpp).u32(kOpp + 0x24, kOppPart).u32(kOppPart + 0x2C, kOppState);
        // The fifth argument lies on the stack at +0x10, after the four register arguments, and is
        // the address where the chosen angle goes as a halfword. With choice at -1 the preferred
        // angle passed in first comes back unchanged.
        chooser = &fake(kOrbitChoose).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t out = vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10);
            vuderu::store_u16(r, out, static_cast<uint16_t>(choice < 0 ? c->r4 : static_cast<uint64_t>(choice)));
        });
        actions = &fake(kActionIndex).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t record = static_cast<uint32_t>(c->r4);
            // Records without an entry answer 255, which matches no index used by the tests.
            c->r2 = action_table.contains(record) ? action_table[record] : 255;
            (void)r;
        });
    }
    // Sets the two positions only. The previous look-at is left to the caller, because the two
    // cameras keep it at different addresses.
    void place(const Input& in) {
        place_player(in.a, 0);
        mem().f32(kOppState + 4, in.b.x).f32(kOppState + 8, in.b.y).f32(kOppState + 12, in.b.z);
    }
    void encounter_frame() { run(vram::encounter_camera_update, kObject, kTable); }
    void orbit_frame() { run(vram::encounter_orbit_camera_state, kObject, kTable); }
    uint32_t bits_at(uint32_t a) { return mem().u32(a); }

    int32_t choice = -1;  // the orbit angle the encounter code picks; -1: the preferred one
    std::map<uint32_t, uint32_t> action_table;
    gametest::Fake *chooser = nullptr, *actions = nullptr;
};

TEST_F(EncounterCameras, EncounterFrameMatchesTheOracle) {
    auto& labels = fake(vram::label_print);
    for (size_t i = 0; i < std::size(kInputs); ++i) {
        SCOPED_TRACE(i);
        const Input& in = kInputs[i];
        const Golden& g = kGolden[i];
        place(in);
        // A fixed azimuth off the target makes the camera turn in this frame, so the eye is
        // checked against the azimuth read back afterwards.
        mem().f32(kLastLook, in.px).f32(kLastLook + 8, in.pz).u16(kAzimuth, 0x0123);
        encounter_frame();
        EXPECT_EQ(mem().u32(kSlot + 0x3C), g.lx);
        EXPECT_EQ(mem().u32(kSlot + 0x40), g.ly);
        EXPECT_EQ(mem().u32(kSlot + 0x44), g.lz);
        EXPECT_EQ(mem().u32(kSlot + 0x34), g.y1) << "eye height C2 + midpoint";
        const int32_t az = mem().u16(kAzimuth);
        const float r = std::bit_cast<float>(g.r1);
        // The eye sits behind the look-at by the golden distance along the new azimuth. The
        // product and the difference follow the routine's float steps so that the bits can agree.
        EXPECT_TRUE(gametest::same_bits(f32(kSlot + 0x30), gametest::bitsf(g.lx) - r * cosine(az)));
        EXPECT_TRUE(gametest::same_bits(f32(kSlot + 0x38), gametest::bitsf(g.lz) - r * sine(az)));
        EXPECT_EQ(mem().u16(gs(gs::view_yaw)), az);
        const auto& call = labels.calls().back();
        EXPECT_EQ((std::array<uint32_t, 4>{call.a[0], call.a[1], call.a[2], call.a[3]}),
                  (std::array<uint32_t, 4>{8, 20, 110, kFormat}));
        // The distance is printed as two integers, cut and not rounded: 25.769 gives 25 and 7.
        EXPECT_EQ(static_cast<int32_t>(call.stack[0]), g.whole);
        EXPECT_EQ(static_cast<int32_t>(call.stack[1]), g.tenth);
        // The frame's memory.
        EXPECT_EQ(mem().u32(kLastLook), g.lx);
        EXPECT_EQ(mem().u32(kLastLook + 8), g.lz);
        EXPECT_EQ(mem().u32(0x801BBB74 + 4), g.y1);
        EXPECT_EQ(mem().u32(0x80163C8C), std::bit_cast<uint32_t>(in.a.x));
        (void)g.dist;
    }
}

TEST_F(EncounterCameras, EncounterAzimuthTurnsBySixteenthsOfTheWrappedDifference) {
    fake(vram::label_print);
    // B straight along +x of A: the line is 0 and the target 0x1800.
    place({{0, 0, 0}, {10, 0, 0}, 0, 0});
    ASSERT_EQ(atan2(0.0f, 10.0f), 0);
    for (const Turn& t : kTurns) {
        // The encounter camera has the one rate of a sixteenth, so the rows for an eighth do not
        // apply.
        if (t.div != 16) continue;
        SCOPED_TRACE(testing::Message() << std::hex << t.prev << " -> " << t.target);
        // The target is fixed at 0x1800 here, so each row is moved to keep its difference. The
        // first row's 0x1E00 puts the previous azimuth at 0x1A00; the wrapped difference is again
        // -0x200 and the result 0x19E0.
        const int32_t prev = (0x1800 - (t.target - t.prev)) & 0x1FFF;
        mem().u16(kAzimuth, static_cast<uint16_t>(prev));
        encounter_frame();
        EXPECT_EQ(mem().u16(kAzimuth), static_cast<uint16_t>((prev + (t.next - t.prev)) & 0x1FFF));
    }
}

TEST_F(EncounterCameras, OrbitFrameMatchesTheOracle) {
    for (size_t i = 0; i < std::size(kInputs); ++i) {
        SCOPED_TRACE(i);
        const Input& in = kInputs[i];
        const Golden& g = kGolden[i];
        place(in);
        mem().f32(kOrbitLastLook, in.px).f32(kOrbitLastLook + 8, in.pz).u16(kOrbitAngle, 0);
        choice = 0;  // no turn: the eye sits at angle 0
        orbit_frame();
        const auto& call = chooser->calls().back();
        // The preferred angle is the line from player to opponent less 0x200, wrapped: with the
        // opponent straight along +x it is 0x1E00.
        EXPECT_EQ(call.a[0], static_cast<uint32_t>((atan2(in.b.z - in.a.z, in.b.x - in.a.x) - 0x200) & 0x1FFF));
        EXPECT_EQ(call.a[1], g.r2) << "the orbit distance";
        EXPECT_EQ(call.a[2], g.ly) << "the look-at height";
        EXPECT_EQ(call.a[3], 0u);
        EXPECT_EQ(mem().u32(kSlot + 0x40), g.ly);
        // The height is not smoothed; it follows the midpoint of the current frame.
        EXPECT_EQ(mem().u32(kSlot + 0x34), g.y2) << "eye height midpoint + K5";
        // The eye: R behind the smoothed look-at along angle 0.
        const float r = gametest::bitsf(g.r2);
        EXPECT_TRUE(gametest::same_bits(f32(kSlot + 0x30), gametest::bitsf(g.lx) - r * cosine(0)));
        EXPECT_TRUE(gametest::same_bits(f32(kSlot + 0x38), gametest::bitsf(g.lz) - r * sine(0)));
        EXPECT_EQ(mem().u32(kOrbitLastLook), g.lx);
        EXPECT_EQ(mem().u32(kOrbitLastLook + 8), g.lz);
        EXPECT_EQ(mem().u16(gs(gs::view_yaw)), 0u);
    }
}

// The eighth-rate rows need the fast-turn byte and action index 1; with either
// missing the same difference turns by a sixteenth.
TEST_F(EncounterCameras, OrbitAngleTurnsTowardTheChoice) {
    place({{0, 0, 0}, {10, 0, 0}, 0, 0});
    const uint32_t player_record = 0x80303100;  // the player's model record (fixture)
    struct Rate {
        uint8_t flag;
        uint32_t index;
    };
    // Each row runs under three settings, and its result is checked only where the rate in force
    // is the row's own: a sixteenth under two of them, an eighth under one.
    for (const Turn& t : kTurns) {
        for (const Rate& rate : {Rate{0, 1}, Rate{1, 1}, Rate{1, 2}}) {
            SCOPED_TRACE(testing::Message() << std::hex << t.prev << " -> " << t.target << " flag " << int(rate.flag)
                                            << " index " << rate.index);
            mem().u8(kFastTurn, rate.flag);
            action_table[player_record] = rate.index;
            // The count is taken per case, since the recorded calls add up over the whole test.
            const size_t asked = actions->count();
            mem().u16(kOrbitAngle, static_cast<uint16_t>(t.prev));
            choice = t.target;
            orbit_frame();
            EXPECT_EQ(actions->count(), asked + rate.flag) << "asked only while the byte is set";
            const bool eighth = rate.flag != 0 && rate.index == 1;
            if ((t.div == 8) == eighth) {
                EXPECT_EQ(mem().u16(kOrbitAngle), static_cast<uint16_t>(t.next));
                EXPECT_EQ(mem().u16(gs(gs::view_yaw)), static_cast<uint16_t>(t.next));
            }
        }
    }
    // The same difference at both rates: -0x100 turns by -0x20 or -0x10.
    mem().u8(kFastTurn, 1).u16(kOrbitAngle, 0);
    action_table[player_record] = 1;
    choice = 0x1F00;
    orbit_frame();
    EXPECT_EQ(mem().u16(kOrbitAngle), 0x1FE0u);
    // The byte is still set, but index 0 does not give the fast rate: -0x100 over 16 is -0x10, so
    // the angle ends at 0x1FF0.
    action_table[player_record] = 0;
    mem().u16(kOrbitAngle, 0);
    orbit_frame();
    EXPECT_EQ(mem().u16(kOrbitAngle), 0x1FF0u);
}

TEST_F(EncounterCameras, OrbitLineOfSightMovesTheEyeInXAndZOnly) {
    // A wall across x = -30 between the look-at (near 5, 8, 0) and the eye 55 back along -x.
    std::vector<gametest::MeshRecord> m;
    wall_x(m, -30, -50, 200, -100, 100, true);
    m.push_back(gametest::end_record());
    add_object(0, plant_mesh(kMeshes, m), {0, 0, 0});
    place({{0, 0, 0}, {10, 0, 0}, 0, 0});
    // The previous look-at is already the midpoint, so smoothing leaves it at x 5 and the line of
    // sight starts at a known point.
    mem().f32(kOrbitLastLook, 5.0f).f32(kOrbitLastLook + 8, 0.0f).u16(kOrbitAngle, 0);
    choice = 0;
    V3 hit{};
    // At 10 apart the orbit distance is 55, so the eye would stand at x -50, beyond the wall.
    const V3 free_eye{5.0f - 55.0f, gametest::bitsf(kGolden[0].y2), 0.0f};
    // The expected point comes from the same kind of query as the camera's. If the segment missed
    // the wall, the comparisons below would mean nothing, so the test stops here.
    ASSERT_TRUE(query({5.0f, 8.0f, 0.0f}, free_eye, &hit));
    orbit_frame();
    EXPECT_TRUE(gametest::same_bits(f32(kSlot + 0x30), hit.x));
    EXPECT_TRUE(gametest::same_bits(f32(kSlot + 0x38), hit.z));
    EXPECT_EQ(mem().u32(kSlot + 0x34), kGolden[0].y2) << "y stays";
    // The eye ends on the look-at's side of the wall.
    EXPECT_GT(f32(kSlot + 0x30), -30.0f);
}

TEST_F(EncounterCameras, OrbitLookAtTurnsOnlyPast0x180) {
    // A and B 60 apart across the look-at: as the orbit angle goes round, the
    // player's angle from the eye swings up to about 0x1B0 either side of the view.
    place({{0, 0, -30}, {0, 0, 30}, 0, 0});
    bool seen[4] = {};  // 0x180, 0x181, -0x180, -0x181
    // Every angle of the circle is tried, one unit at a time, so that the offsets on both sides of
    // the limit are met exactly.
    for (int32_t theta = 0; theta < 0x2000; theta += 1) {
        // The remembered look-at is put back to the origin, which is also the midpoint. Any x or z
        // other than 0 after the frame therefore means that the look-at was turned; without the
        // reset, one turn would carry over into the next angle.
        mem().f32(kOrbitLastLook, 0.0f).f32(kOrbitLastLook + 8, 0.0f).u16(kOrbitAngle, static_cast<uint16_t>(theta));
        choice = theta;
        orbit_frame();
        ASSERT_EQ(mem().u16(kOrbitAngle), theta);
        const V3 e = eye();
        // The player's direction from the eye, measured from the view direction and then brought
        // into the signed half circle.
        int32_t off = (atan2(-30.0f - e.z, 0.0f - e.x) - theta) & 0x1FFF;
        if (off >= 0x1000) off -= 0x2000;
        const bool turned = f32(kSlot + 0x3C) != 0.0f || f32(kSlot + 0x44) != 0.0f;
        ASSERT_EQ(turned, off > 0x180 || off < -0x180) << std::hex << theta << " off " << off;
        if (turned) {
            // The view turns by just the part beyond 0x180: at theta 0x100 an offset of 0x190
            // gives 0x110, which leaves the player exactly 0x180 off the view. The look-at then
            // lies at the camera distance from the eye in that direction.
            const int32_t a = static_cast<int16_t>(off > 0 ? off + theta - 0x180 : off + theta + 0x180);
            const float radius = gametest::bitsf(chooser->calls().back().a[1]);  // R as handed to the chooser
            EXPECT_TRUE(gametest::same_bits(f32(kSlot + 0x3C), e.x + radius * cosine(a)));
            EXPECT_TRUE(gametest::same_bits(f32(kSlot + 0x44), e.z + radius * sine(a)));
        }
        seen[0] |= off == 0x180;
        seen[1] |= off == 0x181;
        seen[2] |= off == -0x180;
        seen[3] |= off == -0x181;
    }
    // Without this the loop could pass without having met the limit itself on either side.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

TEST_F(EncounterCameras, PhaseFifteenWritesNothingAndMissingPiecesSkipTheFrame) {
    fake(vram::label_print);
    place(kInputs[2]);
    for (auto routine : {vram::encounter_camera_update, vram::encounter_orbit_camera_state}) {
        SCOPED_TRACE(testing::Message() << std::hex << routine);
        // Near, far and the eye's x get values that no frame would write here, so an untouched
        // slot can be told from a written one.
        mem().f32(kSlot + 0x24, 1.0f).f32(kSlot + 0x28, 2.0f).f32(kSlot + 0x30, 77.0f);
        mem().u8(gs(gs::encounter_phase), 15);
        run(routine, kObject, kTable);
        EXPECT_EQ(f32(kSlot + 0x24), 1.0f) << "not even near and far";
        EXPECT_EQ(f32(kSlot + 0x30), 77.0f);
        // Any phase from here on must let the frame run, so that the following skips come from the
        // cleared values alone.
        mem().u8(gs(gs::encounter_phase), 3);
        // Missing markers: near and far copied, the camera not placed.
        for (auto clear : {std::pair{0xF0u, 4}, std::pair{0xF5u, 1}, std::pair{0xE0u, 4}}) {
            const uint32_t a = gs(clear.first);
            const uint32_t saved = clear.second == 4 ? mem().u32(a) : mem().u8(a);
            clear.second == 4 ? (void)mem().u32(a, 0) : (void)mem().u8(a, 0);
            run(routine, kObject, kTable);
            // Near is written before the checks that skip the placing, so it changes even though
            // the eye does not.
            EXPECT_EQ(f32(kSlot + 0x24), 4.0f);
            EXPECT_EQ(f32(kSlot + 0x30), 77.0f);
            clear.second == 4 ? (void)mem().u32(a, saved) : (void)mem().u8(a, static_cast<uint8_t>(saved));
        }
        // The class-0 parent without its part: skipped and counted.
        const uint32_t counter = routine == vram::encounter_camera_update ? kSkipped : kOrbitSkipped;
        // Clears the link to the part. The counter rises by one per skipped frame, 2 after two
        // frames, and the first frame that places the camera sets it back to 0.
        mem().u32(counter, 0).u32(kClass0 + 0x24, 0);
        run(routine, kObject, kTable);
        run(routine, kObject, kTable);
        EXPECT_EQ(mem().u32(counter), 2u);
        EXPECT_EQ(f32(kSlot + 0x30), 77.0f);
        mem().u32(kClass0 + 0x24, 0x80306000);
        run(routine, kObject, kTable);
        EXPECT_EQ(mem().u32(counter), 0u);
        EXPECT_NE(f32(kSlot + 0x30), 77.0f);
        // No opponent object: reported, skipped, nothing dereferenced.
        mem().f32(kSlot + 0x30, 77.0f).u32(kOppRecord, 0);
        run(routine, kObject, kTable);
        EXPECT_EQ(f32(kSlot + 0x30), 77.0f);
        // Restored because the loop runs the second routine on the same memory.
        mem().u32(kOppRecord, kOpp);
    }
}

TEST_F(EncounterCameras, BothActionBytesClearKeepTheFocusPointsAndStillTurn) {
    fake(vram::label_print);
    place({{0, 0, 0}, {10, 0, 0}, 0, 0});
    // These frames run with both bytes set and record x 0 for the player and 10 for the opponent;
    // the later frames must keep these points.
    encounter_frame();
    orbit_frame();
    mem().u8(gs(0x230), 0).u8(gs(0x231), 0);
    place({{300, 0, 300}, {-300, 0, 0}, 0, 0});  // moved, but not taken
    mem().u16(kAzimuth, 0x1000).u16(kOrbitAngle, 0x1000);
    choice = 0;
    const float before = f32(kLastLook);
    encounter_frame();
    orbit_frame();
    EXPECT_EQ(f32(kTakenPlayer), 0.0f);
    EXPECT_EQ(f32(kTakenOpponent), 10.0f);
    EXPECT_EQ(f32(kRefreshedPlayer), 0.0f);
    EXPECT_EQ(f32(kRefreshedFocus), 10.0f);
    EXPECT_NE(mem().u16(kAzimuth), 0x1000u) << "the azimuth still turns toward 0x1800";
    EXPECT_NE(mem().u16(kOrbitAngle), 0x1000u);
    EXPECT_NE(f32(kLastLook), before - 1000.0f);
}

TEST_F(EncounterCameras, PendingMovesByKind) {
    fake(vram::label_print);
    auto& apply = fake(vram::camera_apply_slot);
    auto& release = fake(vram::func_8011A7FC_1012FCC);
    place(kInputs[0]);
    // Each camera routine is paired with the routine that a request of kind 2 puts in its place.
    const std::pair<uint32_t, uint32_t> routines[] = {{vram::encounter_camera_update, 0x80116150},
                                                      {vram::encounter_orbit_camera_state, 0x801133D0}};
    for (const auto& [routine, stepped] : routines) {
        for (uint8_t kind : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << std::hex << routine << " kind " << int(kind));
            const size_t applies = apply.count(), releases = release.count();
            // An accepted request of the given kind is waiting, and the object's routine word
            // names the camera under test, so a replacement shows.
            mem().u8(gs(gs::req_accepted), 1).u8(gs(gs::req_mode), kind).u32(kObject + 0x1C, routine);
            mem().f32(kSlot + 0x30, 77.0f);
            run(routine, kObject, kTable);
            // Kind 1 applies slot 1 and calls the release routine, once each, and the camera still
            // places the eye in the same frame.
            EXPECT_EQ(apply.count(), applies + (kind == 1));
            EXPECT_EQ(release.count(), releases + (kind == 1));
            if (kind == 1) {
                EXPECT_EQ(apply.calls().back().a[0], 1u);
            }
            // Kind 2 changes the object's routine and leaves at once: the eye is not placed, and
            // the request stays accepted for the routine that follows.
            if (kind == 2) {
                EXPECT_EQ(mem().u32(kObject + 0x1C), stepped);
                EXPECT_EQ(f32(kSlot + 0x30), 77.0f);
                EXPECT_EQ(mem().u8(gs(gs::req_accepted)), 1u);
            } else {
                EXPECT_NE(f32(kSlot + 0x30), 77.0f);
            }
            // Kind 3 drops the request by clearing both bytes, then the frame goes on as usual.
            if (kind == 3) {
                EXPECT_EQ(mem().u8(gs(gs::req_accepted)) | mem().u8(gs(gs::req_mode)), 0u);
            }
        }
    }
}

// Sixty frames of the encounter camera with the combatants closing in: the
// distance stays 55 once they are 20 or less apart, the look-at follows the
// midpoint a quarter of the way each frame, and the azimuth never overshoots.
TEST_F(EncounterCameras, SixtyFramesClosingIn) {
    fake(vram::label_print);
    mem().u16(kAzimuth, 0x0400).f32(kLastLook, 0.0f).f32(kLastLook + 8, 0.0f);
    float prev_lx = 0.0f;
    int32_t prev_az = 0x0400;
    for (int f = 0; f < 60; ++f) {
        SCOPED_TRACE(f);
        const float half = 60.0f - static_cast<float>(f);  // from 120 apart to 2 apart
        // The z positions stay 6 apart, which is the 36 under the root below, so the distance
        // never reaches 0.
        place({{-half, 0, 3.0f}, {half, 0, -3.0f}, 0, 0});
        encounter_frame();
        const float lx = f32(kSlot + 0x3C), lz = f32(kSlot + 0x44);
        const float sx = -half + half;
        // The midpoint is worked out in double and narrowed to float once at the end, and each
        // frame starts from the look-at the routine produced.
        EXPECT_TRUE(gametest::same_bits(lx, static_cast<float>(prev_lx + (sx * 0.5 - prev_lx) * 0.25)));
        prev_lx = lx;
        const float ex = f32(kSlot + 0x30), ez = f32(kSlot + 0x38);
        // The distance is recovered from rounded positions, so it is compared within a tolerance
        // and not by bits.
        const float r = std::sqrt((lx - ex) * (lx - ex) + (lz - ez) * (lz - ez));
        const double dist = std::sqrt(static_cast<double>(2 * half) * (2 * half) + 36.0);
        if (dist <= 20.0) {
            EXPECT_NEAR(r, 55.0f, 0.01f);
        } else {
            // In the first frame the two are about 120.15 apart, which gives about 214.8. Just
            // above 20 the formula starts from 61.3, while at 20 or less the distance is 55, so it
            // does not pass smoothly from one to the other.
            EXPECT_NEAR(r, kC1 * ((dist - 20.0) / 20.0 * 0.5 + 1.0), 0.01 * r);
        }
        // Adding 0x1800 puts the target a quarter turn back from the line between the two.
        const int32_t target = (atan2(-6.0f, 2 * half) + 0x1800) & 0x1FFF;
        int32_t gap = (target - prev_az) & 0x1FFF;
        if (gap >= 0x1000) gap -= 0x2000;
        // Integer division cuts toward zero, so the azimuth stops moving once the gap is under 16
        // units and cannot pass the target.
        EXPECT_EQ(mem().u16(kAzimuth), static_cast<uint16_t>((prev_az + gap / 16) & 0x1FFF));
        prev_az = mem().u16(kAzimuth);
    }
}

}  // namespace
