// Area 80 with code file 21 in the slot: field request 5 as the module's
// triggers post it claims the field mode (only while it is free) and writes
// the request code and the whole request record either way; the points come
// from module data or from the routine's own constants.
#include "game/area_80/field_request.h"
#include "game/records/game_state.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_field_request_test {

using namespace gametest::area_modules;  // NOLINT
namespace gs = game::gs;

class File21FieldRequest : public File21Test {
protected:
    File21FieldRequest() {
        image_f32(0x80256F80, 412.5f);  // a request point x
        image_f32(0x80256F84, 2.25f);   // a walking speed
        image_f32(0x80256F90, -705.0f); // a request point z
    }
    uint16_t u16(uint32_t offset) { return mem().u16(gs::at(offset)); }
    float f(uint32_t offset) { return f32(gs::at(offset)); }
};

struct Case {
    uint16_t mode, mode_after;
    game::area_80::FieldRequest r;
    float x, z, face_x, face_z;
};
const Case kCases[] = {
    // Free field mode: claimed.
    {0, 1, {{0x80256F80}, {0, 177.0f}, {0, 382.0f}, {0, 169.0f}, 0x80256F84}, 412.5f, 177.0f, 382.0f, 169.0f},
    // Taken: the claim changes nothing, the request is written all the same.
    {2, 2, {{0x80256F80}, {0x80256F90}, {0x80256F80}, {0, -720.0f}, 0x80256F84}, 412.5f, -705.0f, 412.5f, -720.0f},
};

TEST_F(File21FieldRequest, TheRequestCodeAndRecordAreWrittenWhetherOrNotTheFieldModeWasFree) {
    for (const Case& c : kCases) {
        mem().u16(gs::at(gs::field_mode), c.mode).u16(gs::at(gs::handoff_request), 9);
        mem().fill(gs::at(gs::seq_play_flags), 0x1C, 0xEE);
        mem().f32(gs::at(gs::entry_x), -1.0f).f32(gs::at(gs::entry_z), -1.0f);
        game::area_80::field_request_5(rdram(), &ctx(), c.r);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(u16(gs::field_mode), c.mode_after);
        EXPECT_EQ(u16(gs::handoff_request), 5u);
        EXPECT_EQ(f(gs::entry_x), c.x);
        EXPECT_EQ(f(gs::entry_z), c.z);
        EXPECT_EQ(f(gs::seq_face_x), c.face_x);
        EXPECT_EQ(f(gs::seq_face_z), c.face_z);
        EXPECT_EQ(u16(gs::seq_play_flags), 4352u);
        EXPECT_EQ(f(gs::seq_speed), 2.25f);
        EXPECT_EQ(f(gs::seq_rate), 1.0f);
        EXPECT_EQ(u16(gs::seq_heading_offset), 0u);
        EXPECT_EQ(mem().u32(gs::at(gs::seq_motion)), 0x0168003Eu);
    }
}

}  // namespace file21_field_request_test
