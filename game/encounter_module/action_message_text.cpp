// The action message's texts: the acting side's move and the other side's
// reaction, from the move names, the named rows, the category texts (a
// category text with its suffix built in a text buffer) and a few fixed texts.
#include "game/encounter_module/module_records.h"
#include "game/support/reserved_rdram.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/shared.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kMoveNames = 0x80184140;       // word per move: its name text
constexpr uint32_t kCategoryTexts = 0x80389754;   // ten words: categories 11 to 20
constexpr uint32_t kBufferTemplate = 0x8038BB50;  // the text buffer as it starts
constexpr uint32_t kSuffix = 0x8038BBD0, kSuffixBytes = 8;
constexpr uint32_t kCategory19Reaction = 0x8038BBD8, kCategory14Answered = 0x8038BBE8, kCategory14Unanswered = 0x8038BBF4;
constexpr uint32_t kFirstCategory = 11;
// The buffer outlives the call (its caller prints it after the return): a
// block of RDRAM kept for it, never the routine's own stack frame.
constexpr uint32_t kBuffer = reserved::kActionMessageText, kBufferBytes = reserved::kActionMessageTextBytes;
// The ten category texts and the suffix are copied onto the routine's stack
// frame, as the game copies them: a category outside 11..20 reads the frame
// word its index lands on.
constexpr uint32_t kFrameBytes = 0x48, kTextsAt = 0x10, kSuffixAt = 0x38;

namespace message {
constexpr uint32_t other_category = 0x91, other_move = 0x92, acting_category = 0x93, acting_move = 0x94, acting_2dd = 0x95,
                   other_2db = 0xAC, parent_98 = 0xAD;
}

// The characters of the text at `from` copied to the buffer from `at`, its
// last byte never written; the position after them.
uint32_t append(uint8_t* rdram, uint32_t at, uint32_t from) {
    for (uint8_t c; at < kBufferBytes - 1 && (c = load_u8(rdram, from)) != 0; ++from) store_u8(rdram, kBuffer + at++, c);
    return at;
}
}  // namespace

// a0 message, a1 line (low byte 0: the acting side's, else the other side's):
// v0 the text's address.
void action_message_text(uint8_t* rdram, vuderu_context* ctx) {
    using namespace message;  // NOLINT
    const uint32_t o = arg0(ctx);
    const bool other_line = (arg1(ctx) & 0xFF) != 0;
    StackFrame frame(ctx, kFrameBytes);
    for (uint32_t i = 0; i < kBufferBytes; ++i) store_u8(rdram, kBuffer + i, load_u8(rdram, kBufferTemplate + i));
    for (uint32_t i = 0; i < 10; ++i) store_u32(rdram, frame.addr(kTextsAt + 4 * i), load_u32(rdram, kCategoryTexts + 4 * i));
    for (uint32_t i = 0; i < kSuffixBytes; ++i) store_u8(rdram, frame.addr(kSuffixAt + i), load_u8(rdram, kSuffix + i));
    const auto category_text = [&](uint32_t c) {
        return load_u32(rdram, frame.addr(kTextsAt) + 4 * (c - kFirstCategory));
    };
    const auto move_name = [&](uint32_t m) { return load_u32(rdram, kMoveNames + 4 * m); };
    if (!other_line) {
        const uint32_t c = load_u8(rdram, o + acting_category), m = load_u8(rdram, o + acting_move);
        if (c == 11 || c == 12) return set_v0(ctx, call(rdram, ctx, gv::item_text_address, m));
        return set_v0(ctx, c == 19 ? category_text(19) : move_name(m));
    }
    const uint32_t c = load_u8(rdram, o + other_category);
    const bool answered = load_u8(rdram, o + other_2db) != 0, parent = load_u8(rdram, o + parent_98) != 0;
    if (load_u8(rdram, o + acting_2dd) != 0 || c <= 2 || c == 9 || c == 10)
        return set_v0(ctx, c == 19 ? kCategory19Reaction : move_name(load_u8(rdram, o + other_move)));
    if (c != 20 && !answered) {
        if (parent && c == 14) return set_v0(ctx, kCategory14Unanswered);
        const uint32_t end = append(rdram, 0, category_text(c));
        if (load_u8(rdram, frame.addr(kSuffixAt)) != 0) append(rdram, end, frame.addr(kSuffixAt));
        return set_v0(ctx, kBuffer);
    }
    set_v0(ctx, parent && c == 14 ? kCategory14Answered : category_text(c));
}

}  // namespace game::encounter_module
