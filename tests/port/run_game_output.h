#pragma once
// Reading what the program and its synthetic game said on standard error
// (tests/port/synthetic_game.h), for the tests that run the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "os/controllers.h"

namespace cvtest {

// Each of `lines` appears in `text`, in this order.
inline ::testing::AssertionResult in_order(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = text.find(line, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << line << "\" in\n" << text;
        }
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

// What the controller scene says of one pad's record read with these buttons
// and this stick direction.
inline std::string pad_line(int pad, uint16_t buttons, float x, float y) {
    const n64os::StickPosition stick = n64os::map_stick(x, y);
    char text[96];
    std::snprintf(text, sizeof text, "test game: pad %d buttons 0x%04X stick %d %d\n", pad, buttons, stick.x,
                  stick.y);
    return text;
}

}  // namespace cvtest
