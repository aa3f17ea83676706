#pragma once
// Display-list builder tests: a write pointer into free RDRAM, the commands
// written since, a part with its state record, and the video mode.
#include <cstddef>
#include <utility>
#include <vector>

#include "tests/game/game_fixture.h"

namespace gametest {

// What the display-list builder wrote, over the fixture `Base`: its write
// pointer set to free RDRAM, and the words and commands written since.
template <class Base>
class DisplayListOutput : public Base {
protected:
    static constexpr uint32_t kDisplayList = 0x80100000;
    static constexpr uint32_t kWritePointer = 0x8008D5BC;

    void restart() { this->mem().u32(kWritePointer, kDisplayList); }
    // The words written since the last restart.
    std::vector<uint32_t> words() {
        std::vector<uint32_t> out;
        for (uint32_t a = kDisplayList; a < this->mem().u32(kWritePointer); a += 4) out.push_back(this->mem().u32(a));
        return out;
    }
    // The commands written since the last restart whose word 0 starts with `op`.
    std::vector<std::pair<uint32_t, uint32_t>> commands(int op = -1) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        const auto w = words();
        for (std::size_t i = 0; i + 1 < w.size(); i += 2)
            if (op < 0 || (w[i] >> 24) == static_cast<uint32_t>(op)) out.emplace_back(w[i], w[i + 1]);
        return out;
    }
};

class DlistTest : public DisplayListOutput<GameTest> {
protected:
    static constexpr uint32_t kKernelState = 0x800892B0;
    static constexpr uint32_t kPart = 0x80200000, kState = 0x80200100, kParams = 0x80200400;

    void SetUp() override {
        restart();
        fake(0x80001060).does([this](uint8_t*, vuderu_context* c) { c->r2 = high ? 1 : 0; });
        mem().u32(kPart + 0x2C, kState);
    }
    void scissor(int16_t l, int16_t t, int16_t r, int16_t b) {
        mem().u16(kKernelState + 0x1B4, l).u16(kKernelState + 0x1B6, t).u16(kKernelState + 0x1B8, r).u16(
            kKernelState + 0x1BA, b);
    }
    bool high = false;
};

using Words = std::vector<uint32_t>;

}  // namespace gametest
