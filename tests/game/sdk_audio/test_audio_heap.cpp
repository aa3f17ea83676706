/*
 * Checks the audio heap, list, copy and bank-file routines by the words they leave in emulated
 * memory. The heap is a header of base, current address, length and a fourth word that init
 * clears; allocations move the current address up, so init has to run first. The bank tests share
 * a small file whose links are offsets. bank_file_init turns these into addresses in place and
 * sets flag bytes, so that an object reached twice is converted once.
 */
#include "game/vram/sdk_audio.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class AudioHeap : public GameTest {
protected:
    static constexpr uint32_t kHeap = 0x80100000;
    uint32_t alloc(uint32_t count, uint32_t size) { return run_args(vram::audio_heap_alloc, {0, 0, kHeap, count, size}); }
};

TEST_F(AudioHeap, InitRoundsTheBaseUpAndKeepsTheLength) {
    run(vram::audio_heap_init, kHeap, 0x80096AB0, 0x35000);
    EXPECT_EQ(mem().u32(kHeap), 0x80096AB0u);
    EXPECT_EQ(mem().u32(kHeap + 4), 0x80096AB0u);
    EXPECT_EQ(mem().u32(kHeap + 8), 0x35000u);
    EXPECT_EQ(mem().u32(kHeap + 12), 0u);
    mem().u32(kHeap + 12, 7);
    run(vram::audio_heap_init, kHeap, 0x80096AB4, 0x35000);
    EXPECT_EQ(mem().u32(kHeap), 0x80096AC0u);
    EXPECT_EQ(mem().u32(kHeap + 4), 0x80096AC0u);
    EXPECT_EQ(mem().u32(kHeap + 12), 0u);
    // the end moved up by the 12 bytes of rounding
    mem().u32(kHeap + 4, 0x800CBAC0 - 16);
    // The rounded base plus 0x35000 is 0x800CBAC0, so the 16 bytes below it can still be handed
    // out. Measured from the unrounded base, the end would be 0x800CBAB4 and they would not fit.
    EXPECT_EQ(alloc(1, 16), 0x800CBAC0u - 16);
}

TEST_F(AudioHeap, AllocationsRoundTo16AndFailWhenPastTheEnd) {
    run(vram::audio_heap_init, kHeap, 0x80200000, 0x100);
    // The product is rounded, not each item: 3 x 4 = 12 advances by 16. A count or size of 0
    // returns the current address and moves nothing.
    const struct { uint32_t count, size, advance; } rows[] = {{1, 28, 32}, {3, 4, 16}, {1, 0, 0}, {0, 9, 0}, {2, 8, 16}};
    uint32_t cur = 0x80200000;
    for (const auto& r : rows) {
        EXPECT_EQ(alloc(r.count, r.size), cur);
        cur += r.advance;
        EXPECT_EQ(mem().u32(kHeap + 4), cur);
    }
    // The rows advance by 64 in all, so 192 bytes are left; 193 rounds to 208 and fails without
    // moving the current address.
    const uint32_t left = 0x80200100 - cur;
    EXPECT_EQ(alloc(1, left + 1), 0u);  // rounds to 16 more than is left
    EXPECT_EQ(mem().u32(kHeap + 4), cur);
    EXPECT_EQ(alloc(1, left), cur);  // ends exactly at base + length
    EXPECT_EQ(alloc(1, 1), 0u);
    // On a full heap a request for 0 bytes still succeeds, with the end address as its result and
    // not 0.
    EXPECT_EQ(alloc(1, 0), 0x80200100u);
}

TEST_F(AudioHeap, LinkAndUnlink) {
    const uint32_t head = 0x80100100, a = 0x80100110, b = 0x80100120;
    mem().words(head, {0, 0});
    // A node starts with a next word and a previous word, and the new node goes right after the
    // given one. Here the head has no follower whose back link would need an update.
    run(vram::audio_link, a, head);
    EXPECT_EQ(mem().u32(head), a);
    EXPECT_EQ(mem().u32(a), 0u);
    EXPECT_EQ(mem().u32(a + 4), head);
    run(vram::audio_link, b, head);  // head, b, a
    EXPECT_EQ(mem().u32(head), b);
    EXPECT_EQ(mem().u32(b), a);
    EXPECT_EQ(mem().u32(b + 4), head);
    EXPECT_EQ(mem().u32(a + 4), b);
    // Unlinking rewrites the neighbours alone, so b still points into a list it has left.
    run(vram::audio_unlink, b);
    EXPECT_EQ(mem().u32(head), a);
    EXPECT_EQ(mem().u32(a + 4), head);
    EXPECT_EQ(mem().u32(b), a);  // own words left as they were
    EXPECT_EQ(mem().u32(b + 4), head);
}

TEST_F(AudioHeap, CopyIsByteWiseAndForward) {
    mem().bytes(0x80100200, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    mem().fill(0x80100300, 16, 0xAA);
    run(vram::audio_copy, 0x80100201, 0x80100301, 7);
    EXPECT_EQ(mem().bytes(0x80100300, 10), (std::vector<uint8_t>{0xAA, 2, 3, 4, 5, 6, 7, 8, 0xAA, 0xAA}));
    run(vram::audio_copy, 0x80100200, 0x80100300, 0);
    // The count is signed: -5 copies nothing, where an unsigned reading would run on for about 4
    // billion bytes.
    run(vram::audio_copy, 0x80100200, 0x80100300, -5);
    EXPECT_EQ(mem().u8(0x80100300), 0xAA);
    // overlapping forward copy smears the first byte, as a byte loop does
    run(vram::audio_copy, 0x80100200, 0x80100201, 4);
    EXPECT_EQ(mem().bytes(0x80100200, 6), (std::vector<uint8_t>{1, 1, 1, 1, 1, 6}));
}

// A bank file: one bank with a percussion instrument and two instruments that
// share one sound; an ADPCM wave table with a loop and a raw one without.
class BankFile : public GameTest {
protected:
    static constexpr uint32_t kFile = 0x80300000, kSamples = 0x80400000;
    void SetUp() override {
        // Both entries name the bank at 0x20, so init meets it twice in one call, and the flag at
        // 0x22 has to stop a second conversion.
        mem().u16(kFile, 0x4231).u16(kFile + 2, 2).u32(kFile + 4, 0x20).u32(kFile + 8, 0x20);  // two entries, one bank
        mem().u16(kFile + 0x20, 2).u8(kFile + 0x22, 0).u32(kFile + 0x28, 0x40).u32(kFile + 0x2C, 0x60).u32(kFile + 0x30, 0x80);
        inst(0x40, 0xA0);
        inst(0x60, 0xA0);
        inst(0x80, 0xC0);
        sound(0xA0, 0xE0);
        sound(0xC0, 0x100);
        mem().u32(kFile + 0xE0, 0x1000).u8(kFile + 0xE8, 0).u32(kFile + 0xEC, 0x120).u32(kFile + 0xF0, 0x140);
        mem().u32(kFile + 0x100, 0x2000).u8(kFile + 0x108, 1).u32(kFile + 0x10C, 0);
    }
    void inst(uint32_t off, uint32_t sound_off) {
        mem().u8(kFile + off + 3, 0).u16(kFile + off + 0xE, 1).u32(kFile + off + 0x10, sound_off);
    }
    void sound(uint32_t off, uint32_t wt) {
        mem().u32(kFile + off, 0x200).u32(kFile + off + 4, 0x210).u32(kFile + off + 8, wt).u8(kFile + off + 0xE, 0);
    }
};

TEST_F(BankFile, OffsetsBecomeAddressesOnce) {
    run(vram::bank_file_init, kFile, kSamples);
    EXPECT_EQ(mem().u32(kFile + 4), kFile + 0x20);
    EXPECT_EQ(mem().u32(kFile + 8), kFile + 0x20);
    EXPECT_EQ(mem().u8(kFile + 0x22), 1);
    EXPECT_EQ(mem().u32(kFile + 0x28), kFile + 0x40);
    EXPECT_EQ(mem().u32(kFile + 0x2C), kFile + 0x60);
    EXPECT_EQ(mem().u32(kFile + 0x30), kFile + 0x80);
    for (uint32_t i : {0x40u, 0x60u}) EXPECT_EQ(mem().u32(kFile + i + 0x10), kFile + 0xA0);
    EXPECT_EQ(mem().u32(kFile + 0xA0), kFile + 0x200);  // shared sound patched once
    EXPECT_EQ(mem().u32(kFile + 0xA4), kFile + 0x210);
    EXPECT_EQ(mem().u32(kFile + 0xA8), kFile + 0xE0);
    // Sample offsets are counted from kSamples, not from the bank file as the other links are.
    EXPECT_EQ(mem().u32(kFile + 0xE0), kSamples + 0x1000);
    EXPECT_EQ(mem().u32(kFile + 0xEC), kFile + 0x120);
    EXPECT_EQ(mem().u32(kFile + 0xF0), kFile + 0x140);
    EXPECT_EQ(mem().u8(kFile + 0xE9), 1);
    EXPECT_EQ(mem().u32(kFile + 0x100), kSamples + 0x2000);
    EXPECT_EQ(mem().u32(kFile + 0x10C), 0u);  // no loop stays 0

}

using BankFileDeathTest = BankFile;
TEST_F(BankFileDeathTest, ASecondInitAddsTheFileAddressAgainAndEndsOutsideRdram) {
    run(vram::bank_file_init, kFile, kSamples);
    // The entry is already 0x80300020; adding 0x80300000 overflows 32 bits and leaves 0x00600020.
    // EXPECT_DEATH runs the call in a child process, so the test run goes on.
    EXPECT_DEATH(run(vram::bank_file_init, kFile, kSamples), "bank_file_init \\(0x80028694\\): bank 0 .* outside RDRAM");
}

TEST_F(BankFile, AlreadyFlaggedBankIsLeftAlone) {
    // The flag lies inside the bank, so init needs the entry as an address before it can read it.
    // Once set, it keeps the bank's own offsets as they are.
    mem().u8(kFile + 0x22, 1);
    run(vram::bank_file_init, kFile, kSamples);
    EXPECT_EQ(mem().u32(kFile + 4), kFile + 0x20);  // the offset is still made absolute
    EXPECT_EQ(mem().u32(kFile + 0x28), 0x40u);
    EXPECT_EQ(mem().u32(kFile + 0x2C), 0x60u);
}

TEST_F(BankFile, AnotherRevisionIsLeftAlone) {
    // The first halfword is the revision mark: with 0x4232 in place of 0x4231, neither the entry
    // offset nor the bank flag changes.
    mem().u16(kFile, 0x4232);
    run(vram::bank_file_init, kFile, kSamples);
    EXPECT_EQ(mem().u32(kFile + 4), 0x20u);
    EXPECT_EQ(mem().u8(kFile + 0x22), 0);
}

}  // namespace
