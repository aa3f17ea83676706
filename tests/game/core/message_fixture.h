#pragma once
// Message system tests: scripts encoded op by op (text words from codes, labels
// for jump and choice targets), the variable and pad tables, the line heights,
// templates and letter signals, style presets and key strings planted where the
// game keeps them; pad records driven by the test.
#include <map>
#include <string>
#include <vector>

#include "game/core/message_records.h"
#include "game/records/game_state.h"
#include "tests/game/core/text_fixture.h"

namespace gametest {

namespace msg = game::message;

// A script under construction: ops in the message system's word layout.
class ScriptBuilder {
public:
    // Op 0 and the text words, two codes a word (an odd count ends with filler).
    ScriptBuilder& text(std::vector<uint16_t> codes) {
        words_.push_back(0);
        if (codes.size() % 2 != 0) codes.push_back(0xF000);
        for (std::size_t i = 0; i < codes.size(); i += 2) words_.push_back(uint32_t{codes[i]} << 16 | codes[i + 1]);
        return *this;
    }
    // The same from an ASCII string of upper-case letters and spaces (full-width codes).
    static std::vector<uint16_t> letters(const std::string& s) {
        std::vector<uint16_t> out;
        for (char c : s) out.push_back(c == ' ' ? 0xA1A1 : static_cast<uint16_t>(0xA3C1 + (c - 'A')));
        return out;
    }
    ScriptBuilder& choice_or_jump(const std::string& label) { return op(1).ref(label); }
    ScriptBuilder& system(uint32_t s) { return op(s << 16 | 2); }
    ScriptBuilder& var(uint32_t kind, uint32_t v, uint32_t n) { return op(n << 16 | v << 8 | kind << 4 | 3); }
    ScriptBuilder& test(uint32_t kind, uint32_t v, uint32_t n) { return op(n << 16 | v << 8 | kind << 4 | 4); }
    ScriptBuilder& begin_choices() { return op(5); }
    ScriptBuilder& end_choices() { return op(6); }
    ScriptBuilder& jump(const std::string& label) { return op(7).ref(label); }  // mode 0
    ScriptBuilder& yield(uint32_t mode) { return op(mode << 8 | 7); }
    ScriptBuilder& call(const std::string& label) { return op(8).ref(label); }
    ScriptBuilder& end(uint32_t op_number = 15) { return op(op_number); }
    ScriptBuilder& op(uint32_t w) {
        words_.push_back(w);
        return *this;
    }
    ScriptBuilder& ref(const std::string& label) {
        fixups_.emplace_back(words_.size(), label);
        words_.push_back(0);
        return *this;
    }
    ScriptBuilder& label(const std::string& name) {
        labels_[name] = words_.size();
        return *this;
    }
    std::size_t size() const { return words_.size(); }

    // The words with their labels resolved at `base`.
    std::vector<uint32_t> at(uint32_t base) const {
        std::vector<uint32_t> out = words_;
        for (const auto& [i, name] : fixups_) out[i] = base + 4 * static_cast<uint32_t>(labels_.at(name));
        return out;
    }
    uint32_t address(uint32_t base, const std::string& name) const {
        return base + 4 * static_cast<uint32_t>(labels_.at(name));
    }

private:
    std::vector<uint32_t> words_;
    std::vector<std::pair<std::size_t, std::string>> fixups_;
    std::map<std::string, std::size_t> labels_;
};

class MessageTest : public TextTest {
protected:
    static constexpr uint32_t kScripts = 0x80340000;
    static constexpr uint32_t kScratch = 0x80350000;  // variables 16..31
    static constexpr uint32_t kPad0 = 0x80089474, kPad1 = kPad0 + 32;
    static constexpr uint8_t kLineHeight = 16;  // of the message font
    // Variables 0..15 name the message state and game state fields scripts use.
    static constexpr uint32_t kVarSystemResult = 2, kVarSystemValue = 3, kVarSkipLock = 4, kVarKind = 6,
                              kVarInstant = 7, kVarCancel = 10, kVarAnswer = 12, kVarNote = 13, kVarWait = 14;

    void SetUp() override {
        TextTest::SetUp();
        const uint32_t named[16] = {msg::kPadIndex,  msg::kWindowIndex, msg::kSystemResult, msg::kSystemValue,
                                    msg::kSkipLock,  msg::kPositionMode, msg::kWindowKind,  msg::kInstant,
                                    msg::kFadeStep,  msg::kRevealWait,  msg::kCancel,       msg::kChoiceLineX,
                                    gs_at(0x352),    gs_at(0x354),      msg::kWaitCounter,  msg::kLines};
        for (uint32_t k = 0; k < 32; ++k) mem().u32(msg::kVariables + 4 * k, k < 16 ? named[k] : kScratch + 2 * k);
        mem().u32(msg::kPads, kPad0).u32(msg::kPads + 4, kPad1);
        for (uint32_t f = 0; f < 6; ++f) mem().u8(msg::kLineHeights + f, static_cast<uint8_t>(kLineHeight + f - 4));
        const std::vector<uint8_t> end{0xFF, 0, 0xFF, 0, 0, 0, 0, 0};
        mem().bytes(msg::kEndOfLine, end).bytes(msg::kClearedRecord, end).bytes(msg::kNewRecord, end);
        mem().bytes(msg::kEndAfterChar, end).bytes(msg::kEndAfterPrompt, {0xFF, 0, 0xFF, 0, 0, 0, 7, 0});
        mem().bytes(msg::kClearedControl, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        mem().bytes(msg::kNewControl, {3, 9, 0, 0, 0, 0, 0, 0, 0, 0});
        for (uint32_t i = 0; i < 26; ++i) mem().u8(msg::kLetterSignals + i, static_cast<uint8_t>(0x10 * (i % 7 + 1)));
        for (uint32_t p = 0; p < 4; ++p)
            for (uint32_t i = 0; i < 9; ++i)
                mem().u16(msg::kStylePresets + 18 * p + 2 * i, static_cast<uint16_t>(100 * (p + 1) + i));
        // The text layer leaves every slot empty: an end mark as its first glyph record.
        for (uint32_t n = 0; n < text::kSlotCount; ++n) mem().u8(slot(n) + text::slot::glyphs, 0xFF);
        key(msg::kKeyClear, "sx sy");
        key(msg::kEmptyFormat, "");
        key(0x8004CCA0, "px py sf sf sf wr wg wb wa fr fg");
        key(0x8004CCC0, "px py sx sy sf wr wg wb wa frfg");
        for (uint32_t k : {msg::kKeyGrown, msg::kKeyGrowing, msg::kKeyShrunk, msg::kKeyShrinking, msg::kKeyClosedAtOnce})
            key(k, "sx sy");
    }

    static constexpr uint32_t gs_at(uint32_t offset) { return game::gs::at(offset); }
    void key(uint32_t at, const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) mem().u8(at + static_cast<uint32_t>(i), static_cast<uint8_t>(s[i]));
        mem().u8(at + static_cast<uint32_t>(s.size()), 0);
    }

    // Plants the script at kScripts (or `base`) and returns its address.
    uint32_t plant(const ScriptBuilder& s, uint32_t base = kScripts) {
        const auto words = s.at(base);
        for (std::size_t i = 0; i < words.size(); ++i) mem().u32(base + 4 * static_cast<uint32_t>(i), words[i]);
        return base;
    }
    uint32_t script() { return mem().u32(msg::kScript); }

    uint16_t var(uint32_t k) { return mem().u16(mem().u32(msg::kVariables + 4 * k)); }
    void set_var(uint32_t k, uint16_t v) { mem().u16(mem().u32(msg::kVariables + 4 * k), v); }

    // The buttons newly pressed (and the stick directions newly entered) this frame.
    void press(uint16_t buttons, uint16_t directions = 0, uint32_t pad = kPad0) {
        mem().u16(pad + 4, buttons).u16(pad + 0xC, directions);
    }
    void release() {
        press(0, 0, kPad0);
        press(0, 0, kPad1);
    }

    uint32_t window(uint32_t i = 0) const { return msg::window_address(i); }
    uint32_t choice(uint32_t i) const { return msg::kChoices + msg::kChoiceSize * i; }
    uint32_t box(uint32_t i) const { return text::kBoxes + text::kBoxSize * i; }
};

}  // namespace gametest
