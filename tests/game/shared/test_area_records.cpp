// The area records' clear: the eight 64-byte records and nothing around them.
#include "game/shared/shared_vram.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

class AreaRecords : public gametest::MainTest {};

TEST_F(AreaRecords, ClearTouchesTheEightRecordsOnly) {
    constexpr uint32_t kRecords = 0x801BED38, kBytes = 8 * 64;
    mem().fill(kRecords - 8, kBytes + 16, 0xC3);
    run(vram::clear_area_records);
    EXPECT_EQ(mem().bytes(kRecords, kBytes), std::vector<uint8_t>(kBytes, 0));
    EXPECT_EQ(mem().bytes(kRecords - 8, 8), std::vector<uint8_t>(8, 0xC3));
    EXPECT_EQ(mem().bytes(kRecords + kBytes, 8), std::vector<uint8_t>(8, 0xC3));
}

}  // namespace
