// The field code's sound request as the hooks call it: what each mode stores
// and plays, and a sound started only while it is not playing.
#include "tests/game/field_effects/mover_fixture.h"

namespace field_sound_request_test {

using namespace gametest;
namespace fv = game::field::vram;

// Both fixture members record the calls a sound request makes, one for the plain play hook and one
// for the grouped play hook. The tests run the hooks and then compare the request words left in
// guest memory with the number of calls recorded.
class FieldSoundRequest : public MoverTest {
protected:
    FieldSoundRequest() {
        plays = &fake(game::vram::sound_play);
        grouped = &fake(game::vram::sound_play_grouped);
    }
    Fake *plays = nullptr, *grouped = nullptr;
};

struct ModeCase {
    uint16_t mode;
    uint32_t v0;
    uint16_t id_after, mode_after, low_half;
    size_t plays, grouped;
};

TEST_F(FieldSoundRequest, EachModeStoresAndPlaysAsItShould) {
    const ModeCase cases[] = {
        {0, 1, 0, 0, 0, 0, 0},      {1, 1, 1693, 0, 0, 1, 0}, {2, 1, 1693, 2, 0x5678, 0, 0},
        {3, 1, 1693, 3, 0, 1, 0},   {4, 1, 1693, 0, 0, 0, 1}, {5, 1, 1693, 5, 0x5678, 0, 0},
        {6, 0, 0xEEEE, 0xEEEE, 0xEEEE, 0, 0}, {0xFFFF, 0, 0xEEEE, 0xEEEE, 0xEEEE, 0, 0},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // The 0xEEEE seed separates a field that was cleared from one that was not written: modes
        // 6 and 0xFFFF must return 0 and leave the seed in place.
        mem().u16(0x801BBE18, 0xEEEE).u16(0x801BBE0C, 0xEEEE).u16(0x801BBE14, 0xEEEE).u16(0x801BBE16, 0xEEEE);
        // The recorders live through the whole loop, so each case compares growth, not totals.
        const size_t p = plays->count(), g = grouped->count();
        EXPECT_EQ(run(fv::field_sound_request, 1693, c.mode, 0x12345678), c.v0);
        EXPECT_EQ(mem().u16(0x801BBE18), c.id_after);
        EXPECT_EQ(mem().u16(0x801BBE0C), c.mode_after);
        EXPECT_EQ(mem().u16(0x801BBE16), c.low_half);
        EXPECT_EQ(mem().u16(0x801BBE14), c.v0 == 1 ? 0 : 0xEEEE);
        if (c.v0 == 1) {
            EXPECT_EQ(mem().u32(0x801BBE10), 0x12345678u);
        }
        EXPECT_EQ(plays->count() - p, c.plays);
        EXPECT_EQ(grouped->count() - g, c.grouped);
    }
}

TEST_F(FieldSoundRequest, StartIfStoppedPlaysOnlyAStoppedSound) {
    fake(game::vram::sound_is_playing).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4 == 57 ? 1 : 0; });
    run(fv::sound_start_if_stopped, 57);
    run(fv::sound_start_if_stopped, 0x10038);  // only the low half is the id
    // The fake reports only 57 as playing, so the first run is silent; 0x10038 has low half 0x38,
    // which is 56, and starts.
    ASSERT_EQ(grouped->count(), 1u);
    EXPECT_EQ(grouped->calls()[0].a[0], 56u);
}

}  // namespace field_sound_request_test
