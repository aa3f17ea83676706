#pragma once
// A display-list state over a plain 8 MB RDRAM (so that AddressSanitizer sees any
// read past its end), with a display-list processor linked to it, an MI_INTR word
// and an interrupt callback that counts its calls.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <memory>
#include <vector>

#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"

namespace cvtest {

// Display-list commands in F3DEX2 numbering.
inline constexpr uint32_t kDL = 0xDE000000u;       // call
inline constexpr uint32_t kBranch = 0xDE010000u;   // call without return
inline constexpr uint32_t kEndDL = 0xDF000000u;
inline constexpr uint32_t kHook = 0xE0525464u;     // the renderer's hook command
inline constexpr uint32_t kFullSyncW0 = 0xE9000000u;
inline constexpr uint32_t kNoop = 0x00000000u;

// Fills `bytes` bytes at a physical address with a pattern that differs per seed.
inline void plantMicrocode(uint8_t* rdram, uint32_t address, uint32_t bytes, uint32_t seed) {
    uint32_t x = seed * 2654435761u + 1;
    for (uint32_t i = 0; i < bytes; ++i) {
        x = x * 1664525u + 1013904223u;
        rdram[address + i] = static_cast<uint8_t>(x >> 24);
    }
}

// XXH3-64 of RDRAM bytes, in one piece.
inline uint64_t hashOf(const uint8_t* rdram, uint32_t address, uint32_t bytes) {
    return VE64::GBIManager::hashSegment(rdram, address, bytes);
}

// Where the fixture's synthetic F3DEX2 build lies, and how much of it is hashed.
inline constexpr uint32_t kTestText = 0x100000, kTestTextSize = 0x180;
inline constexpr uint32_t kTestData = 0x102000, kTestDataSize = 0x80;
inline const VE64::GBIDescription kTestF3DEX2{"F3DEX2 test build", VE64::GBIFamily::F3DEX2,
                                              false, false, false, false, false};

class RendererFixture {
public:
    // A processor whose databases know only the fixture's synthetic build, planted
    // in RDRAM and loaded: its lists run with the F3DEX2 handlers.
    RendererFixture()
        : rdram_(vuderu::kRdramSize, 0),
          processor_(makeProcessor(rdram_.data())),
          state_(rdram_.data(), &miIntr_, [this](VE64::State&) { ++interruptChecks_; }) {
        processor_->setState(&state_);
        VE64::ComponentLinks links;
        links.displayListProcessor = processor_.get();
        state_.setup(links);
        processor_->loadUcodeGBI(kTestText, kTestData, true);
    }

    uint8_t* rdram() { return rdram_.data(); }
    VE64::State& state() { return state_; }
    VE64::DisplayListProcessor& processor() { return *processor_; }
    uint32_t miIntr() const { return miIntr_; }
    int interruptChecks() const { return interruptChecks_; }

    // A command at a physical address, as the game writes it (host-order words).
    void command(uint32_t address, uint32_t w0, uint32_t w1) {
        std::memcpy(rdram_.data() + address, &w0, 4);
        std::memcpy(rdram_.data() + address + 4, &w1, 4);
    }
    // Commands one after another from `address`, then the walk of that list.
    void run(uint32_t address, const std::vector<std::pair<uint32_t, uint32_t>>& commands) {
        uint32_t at = address;
        for (const auto& [w0, w1] : commands) {
            command(at, w0, w1);
            at += 8;
        }
        processor_->processDisplayList(address);
    }
    uint32_t word(uint32_t address) const {
        uint32_t v;
        std::memcpy(&v, rdram_.data() + address, 4);
        return v;
    }

    // A handler at `opcode` of the current family that records where each command
    // it runs lies.
    void addMarker(uint8_t opcode) {
        current_ = this;
        processor_->currentGBI()->handlers[opcode] = &RendererFixture::marker;
    }
    const std::vector<uint32_t>& visited() const { return visited_; }

private:
    static std::unique_ptr<VE64::DisplayListProcessor> makeProcessor(uint8_t* rdram) {
        plantMicrocode(rdram, kTestText, kTestTextSize, 1);
        plantMicrocode(rdram, kTestData, kTestDataSize, 2);
        std::vector<VE64::GBIDatabaseEntry> text{{kTestTextSize, hashOf(rdram, kTestText, kTestTextSize), {&kTestF3DEX2}}};
        std::vector<VE64::GBIDatabaseEntry> data{{kTestDataSize, hashOf(rdram, kTestData, kTestDataSize), {&kTestF3DEX2}}};
        return std::make_unique<VE64::DisplayListProcessor>(std::move(text), std::move(data));
    }
    static void marker(VE64::State* state, const VE64::DisplayListCommand*& cursor) {
        current_->visited_.push_back(
            static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(cursor) - state->rdram()));
    }

    static inline RendererFixture* current_ = nullptr;
    std::vector<uint8_t> rdram_;
    uint32_t miIntr_ = 0;
    int interruptChecks_ = 0;
    std::unique_ptr<VE64::DisplayListProcessor> processor_;
    VE64::State state_;
    std::vector<uint32_t> visited_;
};

}  // namespace cvtest
