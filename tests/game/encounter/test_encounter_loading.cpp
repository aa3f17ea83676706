// The plug-in host's loading query: 1 while its loading byte is nonzero.
#include "game/encounter/encounter.h"
#include "game/vram/encounter.h"
#include "game/code_files.h"
#include "tests/game/game_fixture.h"

namespace encounter_loading_test {

class EncounterLoading : public gametest::GameTest {
protected:
    EncounterLoading() {
        // Registers each encounter routine under its address, which is how run finds the query by
        // number.
        for (const auto& row : game::encounter::encounter_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
};

TEST_F(EncounterLoading, AnswersOneWhileTheLoadingByteIsSet) {
    for (const auto& [byte, busy] : {std::pair<uint8_t, uint32_t>{0, 0}, {1, 1}, {0x80, 1}, {0xFF, 1}}) {
        // Both neighbouring bytes are 0xFF, so the row with 0 fails if a wider or shifted read is
        // used. 0x80 and 0xFF must give 1, not the byte itself.
        mem().u8(0x8023E3B4, byte).u8(0x8023E3B5, 0xFF).u8(0x8023E3B3, 0xFF);
        EXPECT_EQ(run(game::encounter::vram::encounter_loading_busy), busy) << int(byte);
    }
}

}  // namespace encounter_loading_test
