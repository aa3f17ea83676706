// The demo's blinking label and the camera readout through the real text and
// label formatters: what the text slot and the label slots hold afterwards.
#include <bit>

#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/kernel/frame_loop.h"
#include "game/records/game_state.h"
#include "tests/game/state/camera_readout_fixture.h"
#include "tests/game/core/text_fixture.h"

namespace {

using namespace game;
using gs::at;

// Runs the demo step and the frame input step with the real formatters and reads the finished
// slots back, so format strings, arguments and character codes are checked together.
class FrameInputText : public gametest::TextTest {
protected:
    // Ends the string with a zero byte; for an empty string that byte is all that is written.
    void plant_string(uint32_t address, const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i)
            mem().u8(address + static_cast<uint32_t>(i), static_cast<uint8_t>(s[i]));
        mem().u8(address + static_cast<uint32_t>(s.size()), 0);
    }
    // Turns the expected text into the game's character codes, the form in which label() returns a
    // slot's content.
    std::vector<uint16_t> codes_of(const std::string& s) {
        std::vector<uint16_t> out;
        for (char c : s) out.push_back(ascii_code(static_cast<uint8_t>(c)));
        return out;
    }
    // A label slot's codes up to the end code.
    std::vector<uint16_t> label(uint32_t n) {
        std::vector<uint16_t> out;
        const uint32_t codes = text::kLabels + n * text::kLabelSize + text::label::codes;
        // Stops after 40 codes, so a slot without an end code gives a failed comparison and not an
        // endless loop.
        for (uint32_t i = 0; i < 40 && mem().u16(codes + 2 * i) != text::label::kEndCode; ++i)
            out.push_back(mem().u16(codes + 2 * i));
        return out;
    }
};

TEST_F(FrameInputText, TheDemoLabelBlinksInTextSlot15) {
    plant_string(0x801909F0, "DEMO");
    plant_string(0x801909FC, "PLAY");
    plant_string(0x80190A08, "");
    const uint32_t script = 0x80360000;
    mem().words(script, {0x00010002, 0x03040000});
    // The scene picks the word and its place: scene 1 shows DEMO at 124, 116 and scene 5, further
    // down, PLAY at 24, 208.
    mem().u32(at(gs::demo_script), script).u16(at(gs::scene_id), 1);
    mem().u16(frame::kFrameCounter, 3);
    run(vram::demo_playback_step, 0x80370000);
    EXPECT_EQ(mem().u16(slot(15) + text::slot::x), 124u);
    EXPECT_EQ(mem().u16(slot(15) + text::slot::y), 116u);
    EXPECT_EQ(glyph_count(15), 4u) << "DEMO";
    EXPECT_EQ(mem().u8(slot(15) + text::slot::visible), 1u);
    // Frame counter 18 falls in the blank phase, while 3 and 21 fall in visible ones. The record
    // index goes back to 0 so that each call starts again at the first record of the short planted
    // script.
    mem().u16(frame::kFrameCounter, 18).u16(at(gs::demo_record_index), 0);
    run(vram::demo_playback_step, 0x80370000);
    EXPECT_EQ(mem().u8(slot(15) + text::slot::visible), 0u) << "the blank phase hides the slot";
    EXPECT_EQ(mem().u16(slot(15) + text::slot::x), 0u);
    mem().u16(frame::kFrameCounter, 21).u16(at(gs::scene_id), 5).u16(at(gs::demo_record_index), 0);
    run(vram::demo_playback_step, 0x80370000);
    EXPECT_EQ(glyph_count(15), 4u) << "PLAY";
    EXPECT_EQ(mem().u8(slot(15) + text::slot::visible), 1u);
    EXPECT_EQ(mem().u16(slot(15) + text::slot::x), 24u);
    EXPECT_EQ(mem().u16(slot(15) + text::slot::y), 208u);
}

TEST_F(FrameInputText, TheCameraReadoutFillsLabelSlots0To10) {
    const char* const formats[] = {"A",
                                   "B",
                                   "C",
                                   "E%d.%d %d.%d %d.%d",
                                   "L%d.%d %d.%d %d.%d",
                                   "Y%d P%d F%d D%d",
                                   "H%d.%d %d.%d",
                                   "U%d %d %d R%d",
                                   "S%d %d",
                                   "X%d.%d %d.%d %d.%d",
                                   "T%d %d %d"};
    const uint32_t addresses[] = {0x8018D38C, 0x8018D390, 0x8018D394, 0x8018D398, 0x8018D3B0, 0x8018D3C8,
                                  0x8018D3E0, 0x8018D3FC, 0x8018D410, 0x8018D424, 0x8018D43C};
    // Formats and addresses are paired by index, so the two lists must keep the same order.
    for (uint32_t i = 0; i < 11; ++i) plant_string(addresses[i], formats[i]);
    gametest::plant_camera_readout(mem(), [this](uint32_t v) -> gametest::Fake& { return fake(v); });
    mem().u16(at(gs::scene_id), 1).u8(at(gs::demo_mode), 1);
    run(vram::frame_input_step);
    // The text after formatting, in decimal: the yaw 0x1F00 reads 7936, the facing 0x1800 reads
    // 6144 and their difference -0x700 reads -1792. The distance of 5.48 appears as 5.4, because
    // the second digit is cut and not rounded.
    const struct {
        uint32_t slot, y;
        std::string text;
    } want[] = {
        {8, 50, "A"},
        {9, 50, "B"},
        {10, 50, "C"},
        {2, 50, "E0.0 100.2 0.0"},
        {3, 60, "L3.0 0.0 4.0"},
        {4, 70, "Y7936 P-256 F6144 D-1792"},
        {5, 80, "H5.0 5.4"},
        {6, 90, "U1 -1000 250 R-16"},
        {7, 100, "S35 120"},
        {0, 30, "X-3.7 12.5 4.0"},
        {1, 40, "T-2 4096 7"},
    };
    // Each label is looked up by its slot number, so the order of the table does not matter. All
    // of them share x = 20 and differ in y.
    for (const auto& w : want) {
        const uint32_t l = text::kLabels + w.slot * text::kLabelSize;
        EXPECT_EQ(mem().u8(l + text::label::active), 1u) << w.slot;
        EXPECT_EQ(mem().u16(l + text::label::x), 20u) << w.slot;
        EXPECT_EQ(mem().u16(l + text::label::y), w.y) << w.slot;
        EXPECT_EQ(label(w.slot), codes_of(w.text)) << w.slot << ": " << w.text;
    }
}

}  // namespace
