#pragma once
// An 8 MB RDRAM image for tests of code that reads and writes game memory.
#include <cstdint>
#include <vector>

#include "runtime/rdram.h"

namespace cvtest {

class RdramFixture {
public:
    RdramFixture() : bytes_(vuderu::kRdramSize, 0) {}
    uint8_t* rdram() { return bytes_.data(); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace cvtest
