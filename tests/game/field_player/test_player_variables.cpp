// Code file 10's variables after its image (0x8021AFB0 up to file 11's link
// address, the player's stick strength and approach target among them) are 0
// after every load of the file through the scene's code set, while the file's
// code and data, the player's counters among them, come from the dump.
#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/field_player/player_fixture.h"
#include "tests/game/file_fixture.h"

namespace player_variables_test {

namespace fp = game::field_player;

class PlayerVariables : public gametest::PlayerTest {
protected:
    static constexpr uint32_t kFile10 = 0x801E4AA0, kVariables = 0x8021AFB0, kFile11 = 0x8021B150;
    static std::vector<uint8_t> bytes(uint32_t n, uint8_t seed) {
        std::vector<uint8_t> b(n);
        for (uint32_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
        return b;
    }
};

TEST_F(PlayerVariables, EveryLoadOfTheFieldCodeClearsThemAndKeepsItsDataFromTheDump) {
    std::vector<gametest::FileSpec> files(11, gametest::FileSpec{{}, 0});
    files[8] = {bytes(0x40, 0x21), 0x801E4AA0 - 0x801BF1A0};
    files[9] = {bytes(kVariables - kFile10, 0x43), kFile11 - kFile10};
    files[10] = {bytes(0x40, 0x65), 0x100};
    gametest::make_dump(mem(), rom(), files);
    mem().u16(0x80175940 + 2 * 115, 12);  // area 115 is in scene 12: files 9, 10, 11
    mem().u16(gs(game::gs::area_number), 115);
    for (int load = 0; load < 2; ++load) {
        mem().fill(kVariables, kFile11 - kVariables, 0xAB).f32(fp::var::player_stick_strength, 9.0f);
        run(game::vram::func_801251BC_101D98C, 115);
        uint32_t nonzero = 0;
        for (uint32_t a = kVariables; a < kFile11; ++a) nonzero += mem().u8(a) != 0;
        EXPECT_EQ(nonzero, 0u) << "load " << load;
        EXPECT_EQ(mem().u32(fp::var::player_stick_strength), 0u);
        const uint32_t counter = fp::var::idle_frame_counter - kFile10;
        EXPECT_EQ(mem().u8(fp::var::idle_frame_counter), static_cast<uint8_t>(0x43 + counter * 7)) << "data from the dump";
        EXPECT_EQ(mem().u8(kFile11), 0x65) << "file 11 follows";
    }
}

}  // namespace player_variables_test
