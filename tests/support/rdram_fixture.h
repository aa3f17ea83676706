#pragma once
// An RDRAM image for tests of code that reads and writes game memory: the 8 MB of
// RDRAM and, as in the runtime's window, room above them for the runtime's own
// records (the PI handles at 0x80800000, patch data, ...).
#include <cstdint>
#include <vector>

#include "runtime/rdram.h"

namespace cvtest {

class RdramFixture {
public:
    static constexpr uint32_t kRuntimeRecordsSize = 0x800000;
    RdramFixture() : bytes_(vuderu::kRdramSize + kRuntimeRecordsSize, 0) {}
    uint8_t* rdram() { return bytes_.data(); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace cvtest
