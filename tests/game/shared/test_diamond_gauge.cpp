// The diamond gauge: its vertices moved by quadrant (golden rows from the MIPS
// oracle, tests/game/oracle/screen_oracle.c), its colour and second colour by the
// fraction, the low-gauge alarm's states and sounds, the eased value.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/sound.h"
#include "tests/game/shared/panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

// Checks the diamond gauge's shape, colour, low alarm and eased value by running the routines on
// planted memory. SetUp() writes the two small tables, fills both vertex arrays with 0x77 so that
// untouched bytes stand out, and replaces the sound call with a logging fake. The colour routine
// also drives the alarm, whose on byte persists between calls, so some cases depend on the ones
// before them.
constexpr uint32_t kArray0 = 0x801817A0, kArray1 = 0x80181900, kAlarmOn = 0x801819E0, kMuted = 0x801819E4;
constexpr uint32_t kValues = 0x801BEC60;
constexpr uint8_t kMoving[4] = {1, 4, 7, 10};  // the quadrant vertex table

struct Vertex {
    int16_t x, y, s, t;
    bool operator==(const Vertex&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Vertex& v) { return o << v.x << "," << v.y << " " << v.s << "," << v.t; }

class DiamondGauge : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        mem().bytes(0x80181A94, {kMoving[0], kMoving[1], kMoving[2], kMoving[3]});
        // The bytes are signed, 0xFF being -1; scaled by 42 they give the corners expected in the
        // vertex test.
        mem().bytes(0x80181A98, {0, 1, 1, 0, 0, 0xFF, 0xFF, 0});  // end corners (0,1) (1,0) (0,-1) (-1,0)
        for (uint32_t a : {kArray0, kArray1}) mem().fill(a, 16 * 12, 0x77);
        sounds_ = &fake(vram::sound_play_twin);
    }
    // Entries are 16 bytes long, with x and y at 0 and 2, s and t at 8 and 0xA.
    Vertex vertex(uint32_t array, uint32_t q) {
        const uint32_t v = array + 16 * kMoving[q];
        return {static_cast<int16_t>(mem().u16(v)), static_cast<int16_t>(mem().u16(v + 2)),
                static_cast<int16_t>(mem().u16(v + 8)), static_cast<int16_t>(mem().u16(v + 0xA))};
    }
    std::vector<uint32_t> sounds() {
        std::vector<uint32_t> out;
        for (const FakeCall& c : sounds_->calls()) out.push_back(c.a[0]);
        return out;
    }
    void in_encounter(uint16_t scene, uint8_t flag) {
        mem().u16(gs(game::gs::scene_id), scene).u8(gs(game::gs::encounter_flag), flag);
    }
    // A kind-12 part with its compact record.
    uint32_t raw_gauge_part() {
        constexpr uint32_t kPart = 0x80480000, kRecord = 0x80481000;
        mem().fill(kPart, 0x34, 0).fill(kRecord, 0x50, 0).u16(kPart + 0x2A, 12).u32(kPart + 0x30, kRecord);
        return kPart;
    }
    Fake* sounds_ = nullptr;
};

// The moving vertex of each quadrant for a partly covered quadrant's angle
// (theta): (x, y, s = t) for q = 0..3.
struct Partial {
    int theta;
    int16_t q[4][3];
};
// Coordinates round down rather than toward zero, which is why 1144 has 22 in quadrant 0 but -23
// in quadrant 2. As theta grows, s and t fall from 2048 in quadrants 0 and 2 and rise from 0 in 1
// and 3.
constexpr Partial kPartial[] = {
    {0, {{0, 42, 2048}, {42, 0, 0}, {0, -42, 2048}, {-42, 0, 0}}},
    {-1, {{0, 42, 2049}, {42, 0, -1}, {0, -42, 2049}, {-42, 0, -1}}},
    {1144, {{22, 19, 929}, {19, -23, 1118}, {-23, -20, 929}, {-20, 22, 1118}}},
    {1192, {{23, 18, 891}, {18, -24, 1156}, {-24, -19, 891}, {-19, 23, 1156}}},
    {1596, {{30, 11, 543}, {11, -31, 1504}, {-31, -12, 543}, {-12, 30, 1504}}},
    {2047, {{41, 0, 1}, {0, -42, 2046}, {-42, -1, 1}, {-1, 41, 2046}}},
    {1, {{0, 41, 2046}, {41, -1, 1}, {-1, -42, 2046}, {-42, 0, 1}}},
    {682, {{15, 26, 1298}, {26, -16, 749}, {-16, -27, 1298}, {-27, 15, 749}}},
};
const Partial& partial(int theta) {
    for (const Partial& p : kPartial)
        if (p.theta == theta) return p;
    // A case that names an angle without a row has to fail here instead of comparing against a
    // wrong one.
    throw std::runtime_error("no row");
}

TEST_F(DiamondGauge, VerticesFollowTheCoveredPartOfTheTurn) {
    const Vertex corner[4] = {{0, 42, 0, 0}, {42, 0, 0, 0}, {0, -42, 0, 0}, {-42, 0, 0, 0}};  // end corners
    struct Case {
        int32_t angle;
        uint32_t gauge;
        int theta[4];  // 9999: wholly covered
    };
    // A full turn is 8192 and the quadrants are covered in order as the angle falls, from upper
    // ends of 8192, 6144, 4096 and 2048. Theta is that end minus the angle: 5000 covers quadrant 0
    // wholly and gives 6144 - 5000 = 1144 for quadrant 1, while 2 and 3, not yet reached, get -1.
    const Case cases[] = {
        {8192, 0, {0, -1, -1, -1}},       {0, 0, {9999, 9999, 9999, 9999}}, {4096, 0x100, {9999, 9999, 0, -1}},
        {5000, 0, {9999, 1144, -1, -1}},  {7000, 1, {1192, -1, -1, -1}},    {2500, 0, {9999, 9999, 1596, -1}},
        {6145, 0, {2047, -1, -1, -1}},    {8191, 0, {1, -1, -1, -1}},       {1366, 0, {9999, 9999, 9999, 682}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        for (uint32_t a : {kArray0, kArray1}) mem().fill(a, 16 * 12, 0x77);
        run(vram::shape_gauge_diamond, static_cast<uint32_t>(c.angle), c.gauge);
        // The low byte alone picks the array, so 0x100 means gauge 0.
        const uint32_t array = (c.gauge & 0xFF) == 0 ? kArray0 : kArray1;
        for (uint32_t q = 0; q < 4; ++q) {
            SCOPED_TRACE(q);
            if (c.theta[q] == 9999) {
                // A wholly covered quadrant has its vertex put on the end corner, but s and t are
                // not written and keep the filler.
                EXPECT_EQ(vertex(array, q), (Vertex{corner[q].x, corner[q].y, 0x7777, 0x7777}));
            } else {
                const int16_t* w = partial(c.theta[q]).q[q];
                EXPECT_EQ(vertex(array, q), (Vertex{w[0], w[1], w[2], w[2]}));
            }
        }
        EXPECT_EQ(mem().bytes(array == kArray0 ? kArray1 : kArray0, 4), std::vector<uint8_t>(4, 0x77))
            << "the other gauge's array";
        EXPECT_EQ(mem().u32(array), 0x77777777u) << "vertex 0 is not a quadrant's";
    }
}

TEST_F(DiamondGauge, ColoursByQuarterAndTheAlarmOnlyBelowAQuarter) {
    const uint32_t part = raw_gauge_part();
    in_encounter(4, 1);
    struct Case {
        int32_t angle;
        uint8_t colour;  // 0: unchanged
        std::vector<uint32_t> sounds;
        uint8_t on;
    };
    // The order matters: 1023 starts the alarm with sound 1404, 1000 finds it on and stays silent,
    // 2048 changes the colour but leaves the alarm on, and 1024 stops it with 1608. An angle of -1
    // changes neither colour nor alarm.
    const Case cases[] = {
        {1023, 3, {1404}, 1}, {1000, 3, {}, 1},   {2048, 28, {}, 1}, {1024, 5, {1608}, 0},
        {1024, 5, {}, 0},     {2047, 5, {}, 0},   {-1, 0, {}, 0},     {0, 3, {1404}, 1}, {8192, 28, {}, 1},
    };
    mem().bytes(compact(part) + 0x48, {200, 101, 51, 9});
    uint8_t rgb[3] = {200, 101, 51};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const std::size_t before = sounds_->count();
        run(vram::set_part_color_with_shade, static_cast<uint32_t>(c.angle), part);
        // The expected colour carries over between cases, so -1 is checked against what 2047 left.
        if (c.colour != 0)
            for (uint32_t i = 0; i < 3; ++i) rgb[i] = mem().u8(kColorTable + 4 * c.colour + i);
        EXPECT_EQ(mem().bytes(compact(part) + 0x48, 3), std::vector<uint8_t>(rgb, rgb + 3));
        EXPECT_EQ(mem().bytes(compact(part) + 0x4C, 3),
                  (std::vector<uint8_t>{uint8_t(rgb[0] >> 1), uint8_t(rgb[1] >> 1), uint8_t(rgb[2] >> 1)}));
        const std::vector<uint32_t> all = sounds();
        EXPECT_EQ(std::vector<uint32_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.sounds);
        EXPECT_EQ(mem().u8(kAlarmOn), c.on);
    }
}

TEST_F(DiamondGauge, AlarmOnlyInScenes4And5DuringAnEncounterAndMutedForGood) {
    struct Case {
        uint16_t scene;
        uint8_t flag;
        bool starts;
    };
    for (const Case& c : {Case{4, 1, true}, Case{5, 1, true}, Case{6, 1, false}, Case{5, 0, false}, Case{5, 2, false}}) {
        mem().u8(kAlarmOn, 0).u8(kMuted, 0);
        in_encounter(c.scene, c.flag);
        const std::size_t before = sounds_->count();
        // The low bytes 1, 1 and 7 all ask for the alarm, yet it sounds once, because the on byte
        // is set after the first call.
        run(vram::update_gauge_alarm, 0x101);
        run(vram::update_gauge_alarm, 1);
        run(vram::update_gauge_alarm, 7);
        EXPECT_EQ(sounds_->count() - before, c.starts ? 1u : 0u) << c.scene << " " << int(c.flag);
        EXPECT_EQ(mem().u8(kAlarmOn), c.starts ? 1u : 0u);
    }
    in_encounter(4, 1);
    run(vram::update_gauge_alarm, 1);
    // Muting plays the stop sound but leaves the on byte at 1; the update with 0 that follows
    // neither clears it nor plays 1608 again.
    run(vram::mute_gauge_alarm);
    EXPECT_EQ(sounds().back(), 1608u);
    EXPECT_EQ(mem().u8(kMuted), 1u);
    const std::size_t before = sounds_->count();
    run(vram::update_gauge_alarm, 0);
    EXPECT_EQ(mem().u8(kAlarmOn), 1u) << "muted: not stopped";
    EXPECT_EQ(sounds_->count(), before);
    // Both setters take the low byte, so 0x100 stores 0.
    run(vram::set_gauge_alarm_muted, 0x100);
    run(vram::set_gauge_alarm_on, 0x100);
    EXPECT_EQ(mem().u8(kMuted), 0u);
    EXPECT_EQ(mem().u8(kAlarmOn), 0u);
}

TEST_F(DiamondGauge, EasedValuesAsTheMipsCodeComputesThem) {
    struct Case {
        uint32_t start;
        int16_t real;
        uint32_t once, twice;
    };
    // Each call moves the value an eighth of the way to the target: 0 + (80 - 0) / 8 = 10, then 10
    // + (80 - 10) / 8 = 18.75. Bit patterns are compared, so even a difference in the last bit
    // fails.
    const Case cases[] = {{0x00000000, 80, 0x41200000, 0x41960000},  // 0 -> 10 -> 18.75
                          {0x40533333, -77, 0xC0D7999A, 0xC1785333},
                          {0xC37A2000, 499, 0xC31C7C00, 0xC2951900},
                          {0x3A83126F, 1, 0x3E00E560, 0x3E70C8B4}};
    constexpr uint32_t kRecord = 0x80490100;
    for (const Case& c : cases) {
        mem().u32(kValues + 4 * 3, c.start).u16(kRecord + 2, static_cast<uint16_t>(c.real));
        // The slot number is cut to its low byte: 0x103 is slot 3, at kValues + 12.
        run(vram::ease_gauge_value, kRecord, 0x103);
        EXPECT_EQ(std::bit_cast<uint32_t>(ctx().f0.fl), c.once);
        EXPECT_EQ(mem().u32(kValues + 12), c.once);
        run(vram::ease_gauge_value, kRecord, 3);
        EXPECT_EQ(mem().u32(kValues + 12), c.twice);
    }
}

}  // namespace
