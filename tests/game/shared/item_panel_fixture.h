#pragma once
// The item panel over the kernel's real parts: a planted item table (page 0:
// items 1..20 with cell 5 empty; page 1: items 21..40; page 2: item 3 again in
// cell 0, the rest 41..59), the icon kind 541, a panel object with its fields, a
// faithful fake of the item counts (`side_record_byte`: a count per item and
// side set by the test) and the closing of slot objects recorded.
#include <map>

#include "game/shared/shared_callees.h"
#include "tests/game/shared/panel_fixture.h"

namespace gametest {

class ItemPanelTest : public PanelTest {
protected:
    static constexpr uint32_t kItems = 0x80181ABC, kPlayerSide = 0x801BC03C, kOpponentSide = 0x801BC3D8;
    static constexpr uint32_t kPad = 0x80089474;

    void SetUp() override {
        PanelTest::SetUp();
        for (uint32_t p = 0; p < 3; ++p)
            for (uint32_t c = 0; c < 20; ++c) {
                uint8_t n = static_cast<uint8_t>(20 * p + c + 1);
                if (p == 0 && c == 5) n = 0;
                if (p == 2) n = c == 0 ? 3 : static_cast<uint8_t>(40 + c);
                const uint32_t r = kItems + 120 * p + 6 * c;
                mem().u8(r, static_cast<uint8_t>(1u << (c % 3))).u8(r + 1, n).u16(r + 2, 541);
                mem().u8(r + 4, static_cast<uint8_t>(c + 1)).u8(r + 5, static_cast<uint8_t>(c + 21));
            }
        mem().f32(0x8018FB54, 0.75f).f32(0x8018FB58, 0.5f);
        counts_ = std::make_shared<std::map<std::pair<uint32_t, uint32_t>, uint8_t>>();
        auto counts = counts_;
        fake(game::vram::side_record_byte).does([counts](uint8_t*, vuderu_context* c) {
            const auto key = std::make_pair(static_cast<uint32_t>(c->r4) & 0xFF, (static_cast<uint32_t>(c->r5) & 0xFF) != 0 ? 1u : 0u);
            const auto it = counts->find(key);
            c->r2 = it == counts->end() ? 0 : it->second;
        });
        closed_ = &fake(game::vram::close_slot_object);
        panel_ = owner();
        mem().fill(panel_ + 0x90, 0x20, 0).u8(panel_ + 0x92, 1).u8(panel_ + 0x93, 3);
        mem().u32(panel_ + 0x98, kPlayerSide).u32(panel_ + 0x9C, kOpponentSide).u32(panel_ + 0xA4, kPad);
    }
    // Every item of the table counts `n` for both sides.
    void count_all(uint8_t n) {
        for (uint32_t i = 0; i < 64; ++i) (*counts_)[{i, 0}] = (*counts_)[{i, 1}] = n;
    }
    void count(uint32_t item, uint32_t side, uint8_t n) { (*counts_)[{item, side}] = n; }

    uint32_t panel() const { return panel_; }
    Fake& closed() { return *closed_; }

private:
    std::shared_ptr<std::map<std::pair<uint32_t, uint32_t>, uint8_t>> counts_;
    Fake* closed_ = nullptr;
    uint32_t panel_ = 0;
};

}  // namespace gametest
