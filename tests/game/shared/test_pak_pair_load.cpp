// The two-controller load screen: both panels' state machines on their own
// pads and ports against fakes of the pak operations and the text system.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/shared/pak_screen_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace pm = game::pak_menu;

constexpr uint32_t kStatus = 0x80470010, kChoice = 0x80470020, kPad = 0x80089474;

class PakPairLoad : public PakScreenTest {
protected:
    void SetUp() override {
        mem().words(0x80181468, {pm::kState, pm::kStateB}).words(0x80181470, {kStatus, kStatus + 1});
        mem().words(0x80181478, {kChoice, kChoice + 1}).words(0x801812E8, {pm::kDirectoryA, pm::kDirectoryB});
        for (uint32_t i = 0; i < 24; ++i) mem().u8(0x801812F0 + i, static_cast<uint8_t>(i < 12 ? 20 + i : 40 + i));
        for (uint32_t i = 0; i < 88; ++i) mem().u32(0x80181308 + 4 * i, 0x80500000 + 4 * i);
        fake(vram::message_is_idle).returns({1});
        record(vram::message_start_if_idle, 'M', 1);
        record(vram::pak_list_panel_draw, 'D', 3);
        record(vram::pad_reset_repeat, 'K', 1);
        for (uint32_t c : {vram::pak_list_cursor_a, vram::pak_list_cursor_b, vram::pak_row_highlight}) record(c, 'c', 3);
        open_ = &fake(vram::pak_open).does([this](uint8_t*, vuderu_context* c) { c->r2 = status_[c->r4 & 1]; });
        find_ = &fake(vram::save_file_find).does([this](uint8_t*, vuderu_context* c) { c->r2 = find_status_[c->r4 & 1]; });
        fake(vram::pak_directory_check).returns({0});
        fake(vram::pak_header_read).returns({0});
        load_ = &record(vram::pak_port_slot_load_records, 'L', 3);
        mem().u16(kPad + 32, 1);  // controller 2 present
        mem().u16(pm::kState, 0);
    }
    uint32_t step() { return run(vram::func_8013EFF0_10377C0); }
    uint8_t a() { return mem().u8(pm::kState); }
    uint8_t b() { return mem().u8(pm::kStateB); }
    void press(uint32_t pad, uint16_t buttons, uint16_t stick = 0) {
        mem().u16(kPad + 32 * pad + 4, buttons).u16(kPad + 32 * pad + 0xC, stick);
    }
    // The panel messages shown (panel, message) from the text lines in the log.
    std::vector<std::pair<int, int>> messages() {
        std::vector<std::pair<int, int>> out;
        for (const Call& c : take_log())
            if (c.tag == 'P' && c.words.size() >= 6 && c.words[3] == static_cast<int32_t>(0x8018ED1C))
                out.emplace_back(c.words[0] == 20 ? 0 : 1, (c.words[5] - 0x80500000) / 16);
        return out;
    }
    uint32_t status_[2] = {0, 0}, find_status_[2] = {0, 0};
    Fake *open_ = nullptr, *find_ = nullptr, *load_ = nullptr;
};

// Message n's line k: the layout's (slot, x, y) of panel p, line k's format, 4
// and string 16 n + 4 k of the table; panel and message taken as bytes.
TEST_F(PakPairLoad, APanelMessagePrintsItsFourLinesInThePanelsSlots) {
    const auto line = [](uint32_t k) { return static_cast<int32_t>(0x80500000 + 16 * 21 + 4 * k); };
    const std::vector<Call> want = {print(52, 53, 54, 0x8018ED1C, {4, line(0)}), print(55, 56, 57, 0x8018ED24, {4, line(1)}),
                                    print(58, 59, 60, 0x8018ED2C, {4, line(2)}), print(61, 62, 63, 0x8018ED34, {4, line(3)})};
    take_log();
    run(vram::pak_panel_message, 1u, 21u);
    expect_calls(take_log(), want);
    run(vram::pak_panel_message, 0x101u, 0x315u);
    expect_calls(take_log(), want);
}

TEST_F(PakPairLoad, WithoutController2TheScreenLeavesAfterPlayer1sPress) {
    run(vram::pak_pair_load_open);
    take_log();
    mem().u16(kPad + 32, 0);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(a(), 1u);
    EXPECT_EQ(b(), 5u);
    EXPECT_EQ(messages(), (std::vector<std::pair<int, int>>{{1, 21}}));
    EXPECT_EQ(step(), 0u) << "waits for pad 0";
    press(1, 0x8000);
    EXPECT_EQ(step(), 0u) << "pad 1's press does not count";
    press(0, 0x8000);
    step();
    EXPECT_EQ(a(), 2u);
    press(0, 0);
    step();
    step();
    expect_calls(take_log(), {{'K', {0}}, {'K', {1}}, {'M', {static_cast<int32_t>(0x801812D8)}}});
    EXPECT_EQ(step(), 2u);
}

TEST_F(PakPairLoad, EachPanelOnItsOwnPakAndPad) {
    // Panel A: no save note; panel B: a pak with a slot.
    find_status_[0] = 9;
    step();
    EXPECT_EQ(a(), 100u);
    EXPECT_EQ(b(), 100u);
    step();
    EXPECT_EQ(messages(), (std::vector<std::pair<int, int>>{{0, 12}, {1, 15}}));
    EXPECT_EQ(a(), 101u);
    EXPECT_EQ(b(), 200u);
    // A gives up: the question, the stick leaves choice 0, the press answers; B lists its slots.
    press(0, 0x8000);
    step();
    EXPECT_EQ(a(), 102u);
    press(0, 0x8000);
    step();
    EXPECT_EQ(a(), 103u);
    press(0, 0x8000);
    step();
    EXPECT_EQ(a(), 254u);
    EXPECT_EQ(b(), 201u);
    take_log();
    // B: the empty slot 0 first (message 16, back to the list), then slot 2.
    press(0, 0);
    press(1, 0x8000);
    step();
    EXPECT_EQ(b(), 202u);
    step();
    EXPECT_EQ(b(), 203u);
    step();
    EXPECT_EQ(b(), 200u);
    EXPECT_EQ(messages(), (std::vector<std::pair<int, int>>{{1, 17}, {1, 16}, {1, 15}}));
    press(1, 0);
    step();
    step();
    mem().u8(pm::kPanelBRow, 2).u8(pm::kDirectoryB + 16, 1);
    press(1, 0x8000);
    step();
    step();
    EXPECT_EQ(b(), 204u);
    step();
    ASSERT_EQ(load_->count(), 1u);
    EXPECT_EQ(load_->calls()[0].a[0], 1u) << "port 1";
    EXPECT_EQ(load_->calls()[0].a[1], 2u);
    EXPECT_EQ(load_->calls()[0].a[2], 1u) << "the second set of progress records";
    EXPECT_EQ(b(), 207u);
    step();  // B gives its press: 254, and both done moves both to 255 with message 0
    EXPECT_EQ(messages().back(), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(a(), 255u);
    EXPECT_EQ(b(), 255u);
    EXPECT_EQ(step(), 1u);
}

TEST_F(PakPairLoad, ErrorsRetryAndTheRemountAndAScrollHoldsBothPanels) {
    status_[0] = 5, status_[1] = 2;  // A: identity error; B: exchanged (tried twice), then nothing listed
    step();
    EXPECT_EQ(a(), 30u);
    EXPECT_EQ(b(), 0u) << "status 2 after the repeat keeps checking";
    EXPECT_EQ(open_->count(), 3u);
    Fake& mount = fake(vram::pak_mount_repair);
    press(0, 0x8000);
    step();
    EXPECT_EQ(a(), 31u);
    press(0, 0x8000, 0x800);  // flip to 1 and answer
    step();
    EXPECT_EQ(a(), 33u);
    press(0, 0x8000, 0x400);
    step();
    EXPECT_EQ(a(), 0u);
    EXPECT_EQ(mount.count(), 1u);
    EXPECT_EQ(mount.calls()[0].a[0], 0u);
    // A scroll in panel A: neither panel advances.
    mem().u8(pm::kPanels[0].scrolling, 1);
    fake(vram::pak_scroll_step).returns({0});
    status_[0] = 1;
    press(0, 0);
    step();
    EXPECT_EQ(a(), 0u);
}

}  // namespace
