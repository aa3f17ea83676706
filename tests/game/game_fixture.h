#pragma once
// Fixtures for game routines: an RDRAM image with big-endian records planted at
// game addresses, an emulated stack, the boot and main segments' routines mapped at their
// addresses, and fakes that stand in for a callee at its address, record every
// call and answer with scripted results.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/boot_section.h"
#include "runtime/function_map.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "runtime/vuderu_context.h"
#include "tests/game/gtest_shared_failures.h"

namespace gametest {

// One call a fake received.
struct FakeCall {
    uint32_t a[4];
    uint32_t stack[4];  // arguments 5 to 8
    uint32_t sp;
    float f12, f14;
};

// A routine at a callee's address: records its calls; sets v0 to the next
// scripted result (the last one repeats; 0 when none), or runs an action.
class Fake {
public:
    explicit Fake(uint32_t vram) : vram_(vram) {}
    Fake& returns(std::initializer_list<uint32_t> results) {
        results_.assign(results);
        return *this;
    }
    Fake& does(std::function<void(uint8_t* rdram, vuderu_context* ctx)> action) {
        action_ = std::move(action);
        return *this;
    }
    const std::vector<FakeCall>& calls() const { return calls_; }
    std::size_t count() const { return calls_.size(); }
    uint32_t vram() const { return vram_; }
    // The action it runs, for a test that takes over some of its calls.
    std::function<void(uint8_t*, vuderu_context*)> action() const { return action_; }

    void invoke(uint8_t* rdram, vuderu_context* ctx);

private:
    uint32_t vram_;
    std::vector<uint32_t> results_;
    std::function<void(uint8_t*, vuderu_context*)> action_;
    std::vector<FakeCall> calls_;
};

// Big-endian words, halves and bytes at game addresses.
class RdramImage {
public:
    explicit RdramImage(uint8_t* rdram) : rdram_(rdram) {}
    RdramImage& u32(uint32_t addr, uint32_t v) { vuderu::store_u32(rdram_, addr, v); return *this; }
    RdramImage& u16(uint32_t addr, uint16_t v) { vuderu::store_u16(rdram_, addr, v); return *this; }
    RdramImage& u8(uint32_t addr, uint8_t v) { vuderu::store_u8(rdram_, addr, v); return *this; }
    RdramImage& f32(uint32_t addr, float v) { vuderu::store_f32(rdram_, addr, v); return *this; }
    RdramImage& words(uint32_t addr, std::initializer_list<uint32_t> ws) {
        for (uint32_t w : ws) u32(addr, w), addr += 4;
        return *this;
    }
    RdramImage& bytes(uint32_t addr, const std::vector<uint8_t>& bs) {
        for (uint8_t b : bs) u8(addr++, b);
        return *this;
    }
    RdramImage& fill(uint32_t addr, uint32_t count, uint8_t v) {
        for (uint32_t i = 0; i < count; ++i) u8(addr + i, v);
        return *this;
    }
    uint32_t u32(uint32_t addr) const { return vuderu::load_u32(rdram_, addr); }
    uint16_t u16(uint32_t addr) const { return vuderu::load_u16(rdram_, addr); }
    uint8_t u8(uint32_t addr) const { return vuderu::load_u8(rdram_, addr); }
    std::vector<uint8_t> bytes(uint32_t addr, uint32_t count) const {
        std::vector<uint8_t> out(count);
        for (uint32_t i = 0; i < count; ++i) out[i] = u8(addr + i);
        return out;
    }

private:
    uint8_t* rdram_;
};

// The test's RDRAM, register context and routine map: the boot segment's and the
// main segment's routines, and the cache maintenance calls as the no-ops they
// are here. Each test starts with no once-only report made.
class GameTest : public ::testing::Test {
protected:
    static constexpr uint32_t kStackTop = 0x807FF000;

    GameTest();
    ~GameTest() override;

    uint8_t* rdram() { return rdram_.data(); }
    RdramImage& mem() { return image_; }
    vuderu_context& ctx() { return ctx_; }

    // Runs the routine registered at vram with a0..a3; returns v0.
    template <typename... Args>
    uint32_t run(uint32_t vram, Args... args) {
        const uint32_t words[] = {static_cast<uint32_t>(args)..., 0u};
        uint64_t* a = &ctx_.r4;
        for (std::size_t i = 0; i < sizeof...(Args); ++i)
            a[i] = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(words[i])));
        get_function(static_cast<int32_t>(vram))(rdram(), &ctx_);
        return static_cast<uint32_t>(ctx_.r2);
    }
    // Runs it with the fifth and later arguments on the stack at sp + 0x10.
    uint32_t run_args(uint32_t vram, std::initializer_list<uint32_t> args);

    // A fake at vram in place of whatever is registered there.
    Fake& fake(uint32_t vram);
    // The last fake made at `vram` (nullptr when none).
    Fake* fake_at(uint32_t vram);

    // A synthetic cartridge served by a fake `rom_read`: ROM bytes copied into RDRAM.
    std::vector<uint8_t>& rom();
    // Every rom_read call as (ROM offset, RDRAM address, size).
    const Fake& rom_reads() const { return *rom_fake_; }

private:
    std::vector<uint8_t> rdram_;
    RdramImage image_;
    vuderu_context ctx_;
    std::vector<std::unique_ptr<Fake>> fakes_;
    std::vector<uint8_t> rom_;
    Fake* rom_fake_ = nullptr;
};

}  // namespace gametest
