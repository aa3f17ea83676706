// Code file 9's variables (0x801E4010..0x801E4A9F) are 0 after every load of the
// file through the scene's code set, while its data comes from the dump.
#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/field_control/field_fixture.h"
#include "tests/game/file_fixture.h"

namespace field_variables_test {

namespace fc = game::field_control;

// The fixture adds only a byte pattern to the field tests; the test builds a small dump, loads
// area 115's code set twice and checks the memory after each load.
class FieldVariables : public gametest::FieldTest {
protected:
    static std::vector<uint8_t> bytes(uint32_t n, uint8_t seed) {
        std::vector<uint8_t> b(n);
        for (uint32_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 13);
        return b;
    }
};

TEST_F(FieldVariables, EveryLoadOfTheCodeSetClearsThem) {
    constexpr uint32_t kStart = 0x801BF1A0;
    std::vector<gametest::FileSpec> specs(11, gametest::FileSpec{{}, 0});
    // Data stops at kVariables while the given size runs on to kVariablesEnd, so the variables
    // have no bytes in the dump and their zeros must come from the load.
    specs[8] = {bytes(fc::kVariables - kStart, 0x21), fc::kVariablesEnd - kStart};
    specs[9] = {bytes(0x40, 0x43), 0x100};
    specs[10] = {bytes(0x40, 0x65), 0x100};
    gametest::make_dump(mem(), rom(), specs);
    mem().u16(0x80175940 + 2 * 115, 12);  // area 115 is in scene 12: files 9, 10, 11
    mem().u16(gs(game::gs::area_number), 115);
    for (int load = 0; load < 2; ++load) {
        // Refilled before each load, so zeros left by the first load can't pass for the work of
        // the second.
        mem().fill(fc::kVariables, fc::kVariablesEnd - fc::kVariables, 0xAB);
        run(game::vram::func_801251BC_101D98C, 115);
        bool all_zero = true;
        for (uint32_t a = fc::kVariables; a < fc::kVariablesEnd; ++a) all_zero = all_zero && mem().u8(a) == 0;
        EXPECT_TRUE(all_zero) << "load " << load;
        // Repeats the formula of bytes() for this offset, cut to 8 bits.
        const uint32_t row = fc::kProbeDirections - kStart;
        EXPECT_EQ(mem().u8(fc::kProbeDirections), static_cast<uint8_t>(0x21 + row * 13)) << "data from the dump";
        EXPECT_EQ(mem().u8(0x801E4AA0), 0x43) << "file 10 follows";
    }
}

}  // namespace field_variables_test
