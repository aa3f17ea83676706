#pragma once
// The game's clock for routines that time themselves: osGetTime answers the
// test's count of 46.875 MHz ticks, the runtime's 64-bit helpers do the
// arithmetic, and the port's double-to-u64 conversion is stood in for
// (truncation, the MIPS result out of range), every double it is handed kept.
#include <cstdint>
#include <vector>

#include "game/sdk/sdk_replaced.h"
#include "runtime/overlays.h"
#include "services/sdk_replacements.h"

namespace gametest {

template <typename Base>
class WithGameClock : public Base {
protected:
    void install_game_clock() {
        this->fake(game::sdk::osGetTime).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<uint32_t>(ticks_ >> 32);
            c->r3 = static_cast<uint32_t>(ticks_);
        });
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::sdk::ll_mul), __ll_mul_vuderu);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::sdk::ull_div), __ull_div_vuderu);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::sdk::ull_to_d), __ull_to_d_vuderu);
        this->fake(game::sdk::d_to_ull).does([this](uint8_t*, vuderu_context* c) {
            const double d = c->f12.d;
            converted_.push_back(d);
            const uint64_t v = (d >= 0.0 && d < 18446744073709551616.0) ? static_cast<uint64_t>(d)
                                                                         : 0x7FFFFFFFFFFFFFFFull;
            c->r2 = static_cast<uint32_t>(v >> 32);
            c->r3 = static_cast<uint32_t>(v);
        });
    }
    void set_ticks(uint64_t t) { ticks_ = t; }
    uint64_t ticks() const { return ticks_; }
    // Every double handed to the conversion.
    const std::vector<double>& converted() const { return converted_; }

    uint64_t ticks_ = 0;

private:
    std::vector<double> converted_;
};

}  // namespace gametest
