// Code file 9's field interface as the listed objects use it: every row at its
// address in the file's section, the field modes, event code and event word at
// their game state addresses, the player's radius and ready tests, and the
// least forms of the action requests (accepted, carried out at once).
#include <bit>
#include <set>

#include "game/field_control/field_control.h"
#include "game/field_control/field_control_vram.h"
#include "runtime/overlays.h"
#include "tests/game/main_fixture.h"

namespace field_interface_test {

namespace fc = game::field_control::vram;
using game::gs::at;

// The root part's word at +0x2C points to the state block, so the player's position is reached
// through two pointers.
constexpr uint32_t kRoot = 0x80304000, kState = 0x80304100;

class FieldInterface : public gametest::MainTest {
protected:
    void SetUp() override {
        // Registered by address, so run() with an address from fc reaches the listed function.
        for (const auto& row : game::field_control::field_control_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        mem().u32(gs(game::gs::player_root_part), kRoot).u32(kRoot + 0x2C, kState);
        // x is at +4 and z at +12; the radius test's distances are measured from this point, (10,
        // -5).
        mem().f32(kState + 4, 10.0f).f32(kState + 12, -5.0f);
    }
    // The first two floats travel in f12 and f14, while the third argument, the radius, goes as
    // raw bits in an integer register; the zeros fill the two slots before it.
    uint32_t within(float x, float z, float r) {
        ctx().f12.fl = x;
        ctx().f14.fl = z;
        return run(fc::player_within_radius, 0, 0, std::bit_cast<uint32_t>(r));
    }
};

// Compared as sets, so listing order is free but a missing or extra address fails.
TEST(FieldInterfaceListing, EveryRowAtItsAddressInCodeFileNine) {
    std::set<uint32_t> rows;
    for (const auto& r : game::field_control::field_control_routines()) rows.insert(r.vram);
    EXPECT_EQ(rows, (std::set<uint32_t>{0x801C2F0C, 0x801C3044, 0x801C3B10, 0x801C3B2C, 0x801C3B5C, 0x801C3B70, 0x801C3B7C,
                                        0x801C3B88, 0x801C3BC8, 0x801C3C3C, 0x801C3D20, 0x801C3D90}));
    EXPECT_EQ(game::field_control::kFile, 9u);
}

TEST_F(FieldInterface, ModesEventCodeAndEventWordLiveInTheGameState) {
    // The mode is kept as a halfword: of 0x10001 only the low 16 bits, 1, are read back.
    run(fc::field_mode_set, 0x10001);
    run(fc::field_submode_set, 2);
    EXPECT_EQ(mem().u16(0x801BBD7E), 1);
    EXPECT_EQ(mem().u16(0x801BBD80), 2);
    mem().u16(0x801BBD94, 4);
    EXPECT_EQ(run(fc::field_event_code_take), 4u);
    EXPECT_EQ(run(fc::field_event_code_take), 0u) << "taken once";
    mem().u16(0x801BBD94, 2);
    run(fc::field_event_code_clear);
    EXPECT_EQ(mem().u16(0x801BBD94), 0);
    run(fc::field_event_word_set, 0x80310000);
    EXPECT_EQ(mem().u32(0x801BBD98), 0x80310000u);
    EXPECT_EQ(run(fc::field_event_word_get), 0x80310000u);
}

TEST_F(FieldInterface, RadiusAndReadyTestsReadThePlayer) {
    // 3 along x and 4 along z give 5, and the edge counts as within.
    EXPECT_EQ(within(13.0f, -1.0f, 5.0f), 1u) << "exactly 5 away";
    EXPECT_EQ(within(13.0f, -1.0f, 4.99f), 0u);
    EXPECT_EQ(within(10.0f, 100.0f, 50.0f), 0u);
    EXPECT_EQ(run(fc::player_ready), 0u) << "no player object";
    mem().u32(gs(game::gs::player_object), 0x80303000);
    EXPECT_EQ(run(fc::player_ready), 1u);
    // The object pointer is still set here, so readiness needs both pointers.
    mem().u32(gs(game::gs::player_root_part), 0);
    EXPECT_EQ(run(fc::player_ready), 0u);
    // This is the planted position itself, distance 0, so only the null root part can make the
    // answer 0.
    EXPECT_EQ(within(10.0f, -5.0f, 1.0f), 0u) << "no player: never within";
}

TEST_F(FieldInterface, ActionsAreAcceptedAndCarriedOutAtOnce) {
    EXPECT_EQ(run(fc::player_request_action, 2, 0x80200000), 1u);
    // No action is left pending after the accepted request.
    EXPECT_EQ(run(fc::player_action_get), 0u);
    EXPECT_EQ(run(fc::player_collision_mask_save), 0u);
}

}  // namespace field_interface_test
