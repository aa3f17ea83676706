// Area 80 with code file 21 in the slot: the alarm light, made by the object
// pass from its template, waits for its kind files and for flag 417, then
// builds its glow and base parts, runs the area's second environment colour and
// its glow to red, flashes on flag 418, fades back to red, holds 150 + 1
// frames and settles into the powered look; the first part of the object in
// 0x801BCC34 is hidden meanwhile and shown on flag 418.
#include "game/vram/area_80.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_alarm_test {

using namespace gametest::area_modules;  // NOLINT

// kSecond is the first of three adjacent bytes, red, green and blue, which the alarm steps once a
// frame. kWord holds the address of the object whose first part is hidden and shown.
constexpr uint32_t kSecond = 0x801BCB13, kWord = 0x801BCC34;
constexpr uint32_t kOther = 0x80372000, kOtherPart = 0x80372100;

class File21Alarm : public File21Test {
protected:
    static constexpr uint32_t kFilesWait = 0x80242DF8;
    // The planted floats all differ, so an assertion tells which one reached which field: 10 and
    // 20 become the base's x and z, 30 and 40 the second part's, and 2.0 and 2.5 land in the third
    // part.
    File21Alarm() {
        image_f32(0x80257094, 10.0f);
        image_f32(0x80257098, 20.0f);
        image_f32(0x8025709C, 30.0f);
        image_f32(0x802570A0, 40.0f);
        image_f32(0x802570A4, 1.0f);
        image_f32(0x802570A8, 2.0f);
        image_f32(0x802570AC, 3.0f);
        image_f32(0x802570B0, 2.5f);
    }
    void SetUp() override {
        File21Test::SetUp();
        // The object's word at 0x24 leads to its first part, whose byte at 0x22 is 1 while shown.
        // It starts at 1 so that hiding it is a visible change.
        mem().fill(kOther, 0x200, 0).u32(kOther + 0x24, kOtherPart).u8(kOtherPart + 0x22, 1).u32(kWord, kOther);
        second(200, 100, 1);
    }
    void second(uint8_t r, uint8_t g, uint8_t b) { mem().u8(kSecond, r).u8(kSecond + 1, g).u8(kSecond + 2, b); }
    std::array<uint32_t, 3> rgb(uint32_t at) { return {mem().u8(at), mem().u8(at + 1), mem().u8(at + 2)}; }
    // Two frames are enough to leave the files wait, because the fixture's resource request
    // answers 1. Where the alarm stands then depends on flag 417, so a test must set or clear that
    // flag before calling this.
    uint32_t alarm() {
        const uint32_t o = make(0, kFilesWait, 0, 0, -5000, 0, 1283);
        frame();
        frame();
        return o;
    }
};

TEST_F(File21Alarm, Flag417RunsTheColourToRedFlag418FlashesItAndTheLightSettles) {
    const uint32_t o = alarm();
    ASSERT_EQ(state(o), a80::file21_alarm_wait);
    EXPECT_EQ(animations->calls().back().a[3], 18u);
    EXPECT_EQ(entries->calls().back().a[2], 0u);
    EXPECT_NE(part(o, 2), 0u) << "three parts";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(o), a80::file21_alarm_wait);
    EXPECT_EQ(mem().u8(kOtherPart + 0x22), 1u);
    set_flag(417);
    frame();
    ASSERT_EQ(state(o), a80::file21_alarm_redden);
    EXPECT_EQ(mem().u8(kOtherPart + 0x22), 0u) << "hidden";
    const uint32_t c0 = compact(o, 0), c1 = compact(o, 1), c2 = compact(o, 2);
    EXPECT_EQ(fx(c0 + 4), 10.0f);
    EXPECT_EQ(fx(c0 + 8), -504.0f);
    EXPECT_EQ(fx(c0 + 12), 20.0f);
    EXPECT_EQ(mem().u16(c0 + 0x12), 1443u);
    EXPECT_EQ(fx(c1 + 4), 30.0f);
    EXPECT_EQ(fx(c1 + 12), 40.0f);
    EXPECT_EQ(mem().u32(c1 + 0x30), 0x802510A0u | 0x40000000u);
    EXPECT_EQ(rgb(c1 + 0x4C), (std::array<uint32_t, 3>{118, 255, 255}));
    EXPECT_EQ(mem().u32(c1 + 0x48), 0xFFFFFFFFu);
    EXPECT_EQ(fx(c2 + 8), 2.0f);
    EXPECT_EQ(fx(c2 + 0x1C), 2.5f);
    EXPECT_EQ(mem().u32(c2 + 0x24), 0x400u);
    EXPECT_EQ(mem().u8(c2 + 0x4C), 11u) << "the area's colour";
    // The glow from (118, 255, 255) and the environment from (200, 100, 1):
    // red 150 at once, green and blue by 2 to 2; the glow's green takes 127 frames.
    frame();
    // Each channel stops at its own limit: red 200 is above 150 and is cut to it, green drops 100
    // to 98, and blue 1 is raised to the floor of 2.
    EXPECT_EQ(rgb(kSecond), (std::array<uint32_t, 3>{150, 98, 2}));
    EXPECT_EQ(rgb(c1 + 0x4C), (std::array<uint32_t, 3>{119, 253, 253}));
    // Green needs 127 steps from 255: after 126 it is 3, and the last step gives 1, which the
    // floor makes 2. One step was run above, so 126 remain. Red has long stopped at 130, twelve
    // steps up from 118.
    EXPECT_EQ(frames_in(o, a80::file21_alarm_redden), 126u);
    EXPECT_EQ(rgb(c1 + 0x4C), (std::array<uint32_t, 3>{130, 2, 2}));
    EXPECT_EQ(rgb(kSecond), (std::array<uint32_t, 3>{150, 2, 2}));
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(o), a80::file21_alarm_clear_wait);
    set_flag(418);
    frame();
    EXPECT_EQ(mem().u8(kOtherPart + 0x22), 1u) << "shown on flag 418";
    // The flash is written outright in the frame that sees the flag. The fade then takes 127
    // frames, again set by the channels that fall from 255 by 2.
    EXPECT_EQ(rgb(kSecond), (std::array<uint32_t, 3>{100, 255, 255}));
    EXPECT_EQ(frames_in(o, a80::file21_alarm_fade), 127u);
    EXPECT_EQ(rgb(kSecond), (std::array<uint32_t, 3>{150, 2, 2}));
    EXPECT_EQ(frames_in(o, a80::file21_alarm_end), 151u);
    EXPECT_EQ(state(o), a80::file21_alarm_rest);
    EXPECT_EQ(mem().u8(part(o, 1) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(o, 2) + 0x22), 0u);
    EXPECT_EQ(animations->calls().back().a[3], 18u);
    EXPECT_EQ(mem().u32(c0 + 0x30), 0x8017AF38u);
    frame();
    EXPECT_EQ(entries->calls().back().a[2], 1u) << "the powered look while 417 is set";
    EXPECT_EQ(rgb(kSecond), (std::array<uint32_t, 3>{150, 2, 2})) << "never cleared";
}

TEST_F(File21Alarm, ARedByteOf255WrapsAndClimbsAndLowBytesBecome2) {
    const uint32_t o = alarm();
    // Red is raised before it is limited: 200 would become 201 and be cut to 150, but 255 wraps to
    // 0 in its byte, passes the limit and climbs by 1 a frame. The first frame below only enters
    // the redden state; the second takes the first step.
    second(255, 1, 2);
    set_flag(417);
    frame();
    frame();
    EXPECT_EQ(rgb(kSecond), (std::array<uint32_t, 3>{0, 2, 2}));
    frame();
    EXPECT_EQ(rgb(kSecond), (std::array<uint32_t, 3>{1, 2, 2}));
    (void)o;
}

TEST_F(File21Alarm, WithFlag417SetAtItsSetUpTheColourIsRedAtOnceAndTheLightRests) {
    set_flag(417);
    const uint32_t o = alarm();
    EXPECT_EQ(state(o), a80::file21_alarm_rest);
    // Green and blue are 1 here, not the 2 where the stepped run ends, because this path writes
    // the colour directly.
    EXPECT_EQ(rgb(kSecond), (std::array<uint32_t, 3>{150, 1, 1}));
    EXPECT_EQ(entries->calls().back().a[2], 1u);
    EXPECT_EQ(mem().u8(kOtherPart + 0x22), 1u) << "nothing hidden";
}

TEST_F(File21Alarm, WithoutTheObjectInItsWordOrItsPartNothingIsHiddenOrShown) {
    // The first round has no object at all, the second an object whose part pointer is 0. Neither
    // may stop the alarm's own states from advancing.
    for (uint32_t word : {0u, kOther}) {
        SCOPED_TRACE(word);
        mem().u32(kWord, word).u32(kOther + 0x24, 0);
        // The round before left both flags set, and with 417 still set the new alarm would go
        // straight to rest.
        set_flag(417, false);
        set_flag(418, false);
        const uint32_t o = alarm();
        set_flag(417);
        frame();
        EXPECT_EQ(state(o), a80::file21_alarm_redden);
        while (state(o) == a80::file21_alarm_redden) frame();
        set_flag(418);
        frame();
        EXPECT_EQ(state(o), a80::file21_alarm_fade);
        EXPECT_EQ(mem().u8(kOtherPart + 0x22), 1u);
        // Takes this round's alarm out of its fade before the next round makes another from the
        // same template and record; two fades would step the same colour bytes.
        run(vram::object_set_state, o, 0x80244FCC);
    }
}

}  // namespace file21_alarm_test
