#pragma once
// Code file 25 (the script library) mapped over the main segment: both parts of
// its rows at their addresses, the OS clock and pad 0 driven by the test, the
// runtime's 64-bit arithmetic, and fakes that log their calls in one order for
// the neighbours not written yet (file 100's support routines, the library's
// own routines of other groups). The library's actor records are faithful
// stand-ins where the written routines rely on them: record look-up, command
// precedence and copy.
#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "game/script_library/library_records.h"
#include "game/script_library/library_vram.h"
#include "game/script_library/script_library.h"
#include "game/sdk/sdk_replaced.h"
#include "runtime/overlays.h"
#include "services/sdk_replacements.h"
#include "tests/game/main_fixture.h"

namespace gametest {

namespace sl = game::script_library;

class LibraryTest : public MainTest {
protected:
    // Where the stand-ins keep the nine actor script records (0x200 apart).
    static constexpr uint32_t kActorRecords = 0x80380000;

    LibraryTest() {
        map_library();
        fake(game::sdk::osGetTime).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<uint32_t>(ticks_ >> 32);
            c->r3 = static_cast<uint32_t>(ticks_);
        });
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::sdk::ll_mul), __ll_mul_vuderu);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::sdk::ull_div), __ull_div_vuderu);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::sdk::ull_to_d), __ull_to_d_vuderu);
        // The double's conversion to u64: truncation, the MIPS result for values out of range.
        fake(game::sdk::d_to_ull).does([](uint8_t*, vuderu_context* c) {
            const double d = c->f12.d;
            const uint64_t v = (d >= 0.0 && d < 18446744073709551616.0) ? static_cast<uint64_t>(d)
                                                                         : 0x7FFFFFFFFFFFFFFFull;
            c->r2 = static_cast<uint32_t>(v >> 32);
            c->r3 = static_cast<uint32_t>(v);
        });
        for (uint32_t a = 0; a < 9; ++a) mem().u32(sl::actor::kRecordTable + 4 * a, kActorRecords + 0x200 * a);
    }

    // Maps both parts of code file 25's rows at their addresses (again after a fake replaced one).
    void map_library() {
        for (auto part : {sl::library_routines(), sl::library_effect_routines(), sl::library_effect_objects()})
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }

    // ---- the OS clock (46.875 ticks a microsecond) ----
    // The fewest ticks that convert to `us` microseconds.
    static constexpr uint64_t ticks_of_us(uint64_t us) { return (us * 375 + 7) / 8; }
    void set_ticks(uint64_t t) { ticks_ = t; }
    void set_us(uint64_t us) { ticks_ = ticks_of_us(us); }
    void advance_us(uint64_t us) { ticks_ += ticks_of_us(us); }
    uint64_t ticks() const { return ticks_; }

    // ---- pad 0: held and newly pressed buttons ----
    void pad0(uint16_t held, uint16_t pressed) {
        mem().u16(sl::director_uses::kPad0Held, held).u16(sl::director_uses::kPad0Pressed, pressed);
    }

    // ---- neighbours: fakes that log their address in one call order ----
    // v0 = `result` (changed by `answer`) unless an action is given (it then sets what it needs).
    Fake& neighbour(uint32_t vram, uint32_t result = 0,
                    std::function<void(uint8_t*, vuderu_context*)> action = {}) {
        answers_[vram] = result;
        return fake(vram).does([this, vram, action](uint8_t* r, vuderu_context* c) {
            order_.push_back(vram);
            if (action) {
                action(r, c);
            } else {
                c->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(answers_[vram])));
            }
        });
    }
    void answer(uint32_t vram, uint32_t result) { answers_[vram] = result; }
    Fake& neighbour(uint32_t vram, std::function<void(uint8_t*, vuderu_context*)> action) {
        return neighbour(vram, 0, std::move(action));
    }
    const std::vector<uint32_t>& order() const { return order_; }
    void clear_order() { order_.clear(); }

    // Stand-ins for the library's actor record routines, for tests that keep
    // the routine under test apart from them, as the records' contract gives them: the record of actor n, its start state, the
    // command's precedence (forced, else greater unsigned) and its copy.
    void fake_actor_records() {
        using namespace sl;
        neighbour(vram::actor_record, [](uint8_t* r, vuderu_context* c) {
            c->r2 = vuderu::load_u32(r, actor::kRecordTable + 4 * static_cast<uint32_t>(c->r4));
        });
        neighbour(vram::actor_record_init, [this](uint8_t*, vuderu_context* c) {
            init_actor(static_cast<uint32_t>(c->r4));
            c->r2 = 1;
        });
        neighbour(vram::actor_set_command, [this](uint8_t*, vuderu_context* c) {
            c->r2 = give_command(static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5),
                                 static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7));
        });
        neighbour(vram::actor_command_get, [this](uint8_t*, vuderu_context* c) {
            const uint32_t from = record(static_cast<uint32_t>(c->r4)) + actor::command;
            for (uint32_t i = 0; i < 12; i += 4) mem().u32(static_cast<uint32_t>(c->r5) + i, mem().u32(from + i));
            c->r2 = 1;
        });
    }
    uint32_t record(uint32_t n) { return mem().u32(sl::actor::kRecordTable + 4 * n); }
    void init_actor(uint32_t n) {
        const uint32_t r = record(n);
        mem().u32(r + sl::actor::index, n);
        for (uint32_t s = 0; s < sl::actor::kSlots; ++s)
            mem().words(r + sl::actor::slot_at(s), {n, 0, 0});
        mem().u32(r + sl::actor::command, sl::command::kIdle).u16(r + sl::actor::command + 4, 0).u32(r + sl::actor::command + 8, 0);
    }
    uint32_t give_command(uint32_t n, uint32_t word, uint32_t a, uint32_t b) {
        const uint32_t at = record(n) + sl::actor::command;
        if (word & sl::command::kForce) {
            mem().words(at, {word & 0x7FFF0000u, a, b});
            return 1;
        }
        if (word <= mem().u32(at)) return 0;
        mem().words(at, {word, a, b});
        return 1;
    }
    uint32_t command_word(uint32_t n) { return mem().u32(record(n) + sl::actor::command); }
    int32_t slot_step(uint32_t n, uint32_t slot) {
        return static_cast<int32_t>(mem().u32(record(n) + sl::actor::slot_at(slot) + sl::actor::slot_step));
    }

    uint64_t u64(uint32_t a) { return vuderu::load_u64(rdram(), a); }
    void put_u64(uint32_t a, uint64_t v) { vuderu::store_u64(rdram(), a, v); }
    void put_f64(uint32_t a, double v) { put_u64(a, std::bit_cast<uint64_t>(v)); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    static uint32_t f32_of(float f) { return std::bit_cast<uint32_t>(f); }
    uint64_t result64() { return (static_cast<uint64_t>(static_cast<uint32_t>(ctx().r2)) << 32) | static_cast<uint32_t>(ctx().r3); }

private:
    uint64_t ticks_ = 0;
    std::vector<uint32_t> order_;
    std::map<uint32_t, uint32_t> answers_;
};

}  // namespace gametest
