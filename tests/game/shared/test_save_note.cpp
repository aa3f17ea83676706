// The save note's header and slots against a note builder written here from the
// note's layout tables alone: headers and packed slots byte for byte, notes made
// here unpacked by the game, round trips, and checks that refuse a changed byte
// with 14 and leave every destination as it was.
#include <algorithm>

#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;
using Bytes = std::vector<uint8_t>;

// Game data and state the note reads, by address.
constexpr uint32_t kIdEmpty = 0x80181480, kIdCheck = 0x80181490, kIdBuilt = 0x801814A0;
// The two sets lie back to back: 0x8017DC40 plus 158 (0x9E) is 0x8017DCDE, so a copy one byte too
// long into the first record changes the second.
constexpr uint32_t kRecord0 = 0x8017DC40, kRecord1 = 0x8017DCDE;
// Each table has 86 entries of 6 bytes, 516 in all, and the second starts right where the first
// ends.
constexpr uint32_t kTableA = 0x80183CE0, kTableB = 0x80183EE4;
// The first set keeps its 45 values at byte +4 of 8-byte entries, while the second keeps the same
// values as 45 consecutive bytes, so the two need different copy loops.
constexpr uint32_t kEntries8 = 0x8017E004, kSecondBytes = 0x801BC710;
constexpr uint32_t kItemsA = 0x8017DF14, kItemsB = 0x8017DF2C;
constexpr uint32_t kFlags0 = 0x8017DD7E, kFlags1 = 0x8017DD84;
constexpr uint32_t kCounters = 0x8017DDA4, kCounterTemplate = 0x80181580;
constexpr uint32_t kEventFlags = 0x8008DC20, kSavedActors = 0x801BED38;
// A slot takes 3328 bytes (0xD00), so it ends below the directory at +0x1000 and both can be in
// use at once.
constexpr uint32_t kBuf = 0x80300000, kDir = 0x80301000;

// A header as the layout gives it: identity, zeros, four entries, sum byte.
Bytes header_of(const Bytes& identity, const Bytes& directory) {
    // Bytes 0 to 15 hold the identity padded with zeros, 16 to 47 the directory, 48 to 254 stay
    // zero and 255 is the sum.
    Bytes h(256, 0);
    std::copy(identity.begin(), identity.end(), h.begin());
    std::copy(directory.begin(), directory.end(), h.begin() + 16);
    unsigned sum = 0;
    for (int i = 0; i < 255; ++i) sum += h[i];
    h[255] = static_cast<uint8_t>(sum);
    return h;
}

// Stores the low byte of the sum of bytes 0 to 3326 in the last byte. It must come after every
// other write to the slot, since a later change would leave the sum stale.
void seal_slot(Bytes& s) {
    unsigned sum = 0;
    for (int i = 0; i < 3327; ++i) sum += s[i];
    s[3327] = static_cast<uint8_t>(sum);
}

// Plants a game whose neighbouring fields hold different values, so that a field read from the
// wrong place or packed in the wrong order shows up in a byte comparison.
class SaveNote : public gametest::MainTest {
protected:
    // The built and the checked identity are the same letters here and the empty one is their
    // upper case, so a built header parses while an empty one is refused until a test copies the
    // checked identity over it.
    SaveNote() {
        for (uint32_t i = 0; i < 13; ++i) {
            mem().u8(kIdEmpty + i, static_cast<uint8_t>('A' + i));
            mem().u8(kIdCheck + i, static_cast<uint8_t>('a' + i));
            mem().u8(kIdBuilt + i, static_cast<uint8_t>('a' + i));
        }
        mem().bytes(kRecord0, pattern(158, 0x11));
        mem().bytes(kRecord1, pattern(158, 0x91));
        for (uint32_t e = 0; e < 86; ++e) {
            mem().u8(kTableA + 6 * e, static_cast<uint8_t>(e)).u16(kTableA + 6 * e + 2, static_cast<uint16_t>(e * 7));
            // Bytes +1 and +5 have no place in the slot; their fixed marks would show if the
            // packer took them.
            mem().u8(kTableA + 6 * e + 1, 0xC1).u8(kTableA + 6 * e + 4, static_cast<uint8_t>(0x80 + e));
            mem().u8(kTableA + 6 * e + 5, 0xC5);
        }
        // 300 is 0x12C, which does not fit the single byte the slot has for this halfword; only
        // 0x2C, that is 44, survives.
        mem().u16(kTableA + 6 * 5 + 2, 300);
        for (uint32_t e = 0; e < 45; ++e) mem().u8(kEntries8 + 8 * e + 4, static_cast<uint8_t>(0x40 + e));
        mem().bytes(kItemsA, pattern(21, 0x55));
        mem().bytes(kFlags0, {1, 2, 4, 8, 16, 32});
        mem().bytes(kFlags1, {9, 9, 9, 9, 9, 9});
        mem().u16(kCounters, 0x0102).u8(kCounters + 2, 3).u8(kCounters + 3, 4).u16(kCounters + 4, 0x0506);
        mem().bytes(kCounterTemplate, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
        mem().bytes(kEventFlags, pattern(100, 0x23));
        mem().bytes(kSavedActors, pattern(512, 0x37));
        mem().u16(gs(0x02), 0x0202).u16(gs(0x04), 0x0404).u16(gs(0x06), 0x0606);
        mem().u16(gs(0x08), 0x8012).u16(gs(0x0A), 0x1234);
        // 0xF6 and 0x80 both have the top bit set, but the slot widens the first with zeros and
        // the second with its sign, so these values tell the two apart.
        mem().u8(gs(0x16), 0xF6).u8(gs(0x17), 0x17).u8(gs(0x18), 0x80).u8(gs(0x19), 0xFF);
        mem().u8(gs(0x1A), 0x1A).u8(gs(0x1B), 0x1B).u8(gs(0x1C), 0x1C).u8(gs(0x1D), 2).u8(gs(0x39D), 0x9D);
        // The halfwords at 0x0E to 0x14 get their values only when this routine runs, so a pack
        // that read them before the call would store something other than 0xE000 to 0xE003.
        sound_ = &fake(vram::save_sound_players).does([](uint8_t* r, vuderu_context*) {
            for (uint32_t i = 0; i < 4; ++i) vuderu::store_u16(r, game::gs::at(0x0E + 2 * i), static_cast<uint16_t>(0xE000 + i));
        });
        // The pattern leaves 0x32 in the last actor byte (0x37 + 5 x 511, low byte), so a copy
        // taken before this call differs from the expected 0x5A.
        actors_ = &fake(vram::save_field_actors).does([](uint8_t* r, vuderu_context*) {
            vuderu::store_u8(r, kSavedActors + 511, 0x5A);  // brought up to date before the copy
        });
    }

    // The step of 5 is odd, so values repeat only after 256 bytes and a copy shifted by a few
    // bytes never matches.
    static Bytes pattern(uint32_t n, uint8_t seed) {
        Bytes b(n);
        for (uint32_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + 5 * i);
        return b;
    }

    // The slot the present game packs into, from the layout tables: read after
    // the counters are folded and the sound players and actors brought up to date.
    Bytes expected_slot() {
        // The sections are the records at 0 to 487, event flags at 768, actors at 868 and game
        // state at 1380 to 1408. The gaps stay zero, and they count towards the sum too.
        Bytes s(3328, 0);
        size_t at = 0;
        const auto put = [&](uint8_t b) { s[at++] = b; };
        // The counters are folded into this copy and not into memory. A test must therefore call
        // this before it packs: the pack changes the record and resets the counters, and the same
        // call afterwards would fold the template's values in.
        Bytes rec = mem().bytes(kRecord0, 158);
        // Adds to a big-endian halfword and drops the carry out of bit 15, so the byte before it
        // is never touched.
        const auto add16 = [&](uint32_t off, uint16_t v) {
            const uint16_t x = static_cast<uint16_t>(((rec[off] << 8) | rec[off + 1]) + v);
            rec[off] = static_cast<uint8_t>(x >> 8), rec[off + 1] = static_cast<uint8_t>(x);
        };
        add16(0x9C, mem().u16(kCounters));
        rec[0x88] = static_cast<uint8_t>(rec[0x88] + mem().u8(kCounters + 2));
        rec[0x89] = static_cast<uint8_t>(rec[0x89] + mem().u8(kCounters + 3));
        add16(0x8A, mem().u16(kCounters + 4));
        for (uint8_t b : rec) put(b);
        for (uint32_t e = 0; e < 86; ++e) {
            put(mem().u8(kTableA + 6 * e));
            put(static_cast<uint8_t>(mem().u16(kTableA + 6 * e + 2)));
            put(mem().u8(kTableA + 6 * e + 4));
        }
        for (uint32_t e = 0; e < 45; ++e) put(mem().u8(kEntries8 + 8 * e + 4));
        for (uint8_t b : mem().bytes(kItemsA, 21)) put(b);
        for (uint8_t b : mem().bytes(kFlags0, 6)) put(b);
        // 158 record bytes, 86 x 3 from the table, 45 entry bytes, 21 items and 6 flags make 488.
        // The check is an EXPECT because an ASSERT can't be used in a function that returns a
        // value.
        EXPECT_EQ(at, 488u);
        const Bytes flags = mem().bytes(kEventFlags, 100);
        std::copy(flags.begin(), flags.end(), s.begin() + 768);
        Bytes actors = mem().bytes(kSavedActors, 512);
        actors[511] = 0x5A;
        std::copy(actors.begin(), actors.end(), s.begin() + 868);
        at = 1380;
        const auto put16 = [&](uint16_t v) { put(static_cast<uint8_t>(v >> 8)), put(static_cast<uint8_t>(v)); };
        put16(mem().u16(gs(0x02)));
        put16(mem().u16(gs(0x04)));
        put16(mem().u16(gs(0x06)));
        for (uint16_t i = 0; i < 4; ++i) put16(static_cast<uint16_t>(0xE000 + i));
        // This byte takes a whole halfword at 1394 and becomes 0x00F6; the next one, at 1396, is
        // sign-extended from 0x80 to 0xFF80.
        put16(mem().u8(gs(0x16)));
        put16(static_cast<uint16_t>(static_cast<int8_t>(mem().u8(gs(0x18)))));
        put16(mem().u16(gs(0x08)));
        // Three single bytes, not in address order, end at 1402, so the halfword after them starts
        // at the odd offset 1403 and has to be written byte by byte.
        for (uint32_t o : {0x19u, 0x17u, 0x39Du}) put(mem().u8(gs(o)));
        put16(mem().u16(gs(0x0A)));
        for (uint32_t o : {0x1Au, 0x1Bu, 0x1Cu, 0x1Du}) put(mem().u8(gs(o)));
        EXPECT_EQ(at, 1409u);
        seal_slot(s);
        return s;
    }

    Bytes directory() {
        return {1, 1, 0xFF, 0x42, 0x12, 0x34, 0x07, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                1, 1, 0x0C, 0x10, 0xF9, 0xC0, 0x80, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    }

    // Every byte of RDRAM outside the emulated stack.
    Bytes snapshot() { return Bytes(rdram(), rdram() + 0x700000); }

    // Kept so that a test can check that one pack calls each of the two routines exactly once.
    gametest::Fake* sound_ = nullptr;
    gametest::Fake* actors_ = nullptr;
};

TEST_F(SaveNote, HeadersAreTheLayoutsBytesAndParseBack) {
    // The 0xEE fill makes any byte the routine fails to write visible, including the zeros of the
    // padding.
    mem().fill(kBuf, 256, 0xEE);
    run(vram::pak_header_init, kBuf);
    const Bytes empty = header_of(mem().bytes(kIdEmpty, 13), Bytes(32, 0));
    EXPECT_EQ(mem().bytes(kBuf, 256), empty);

    mem().bytes(kDir, directory());
    mem().fill(kBuf, 256, 0xEE);
    run(vram::pak_header_build, kDir, kBuf);
    EXPECT_EQ(mem().bytes(kBuf, 256), header_of(mem().bytes(kIdBuilt, 13), directory()));

    // A header written elsewhere parses into its directory; the empty one's
    // identity is not the checked one here, so an empty header with the checked
    // identity gives four empty entries.
    mem().fill(kDir, 32, 0xAA);
    mem().bytes(kBuf, header_of(mem().bytes(kIdCheck, 13), directory()));
    EXPECT_EQ(run(vram::pak_header_parse, kDir, kBuf), 0u);
    EXPECT_EQ(mem().bytes(kDir, 32), directory());
    mem().bytes(kIdEmpty, mem().bytes(kIdCheck, 13));
    run(vram::pak_header_init, kBuf);
    EXPECT_EQ(run(vram::pak_header_parse, kDir, kBuf), 0u);
    EXPECT_EQ(mem().bytes(kDir, 32), Bytes(32, 0));
}

TEST_F(SaveNote, AHeaderWithAnyByteChangedOrAnotherIdentityGives14AndCopiesNothing) {
    const Bytes good = header_of(mem().bytes(kIdCheck, 13), directory());
    // Flipping bit 0 moves the sum by exactly one, so the stored sum can't match whichever byte is
    // changed. The directory is refilled each time to show that nothing was copied before the
    // refusal.
    for (uint32_t i = 0; i < 255; ++i) {
        Bytes h = good;
        h[i] ^= 0x01;
        mem().bytes(kBuf, h).fill(kDir, 32, 0xAA);
        EXPECT_EQ(run(vram::pak_header_parse, kDir, kBuf), 14u) << "byte " << i;
        EXPECT_EQ(mem().bytes(kDir, 32), Bytes(32, 0xAA)) << "byte " << i;
    }
    // The identity of an empty header made elsewhere (another game), sum byte right.
    mem().bytes(kBuf, header_of(mem().bytes(kIdEmpty, 13), Bytes(32, 0))).fill(kDir, 32, 0xAA);
    // The sum is right here, so only the comparison of the identities can give the 14.
    EXPECT_EQ(run(vram::pak_header_parse, kDir, kBuf), 14u);
    EXPECT_EQ(mem().bytes(kDir, 32), Bytes(32, 0xAA));
}

TEST_F(SaveNote, APackedSlotIsTheLayoutsBytesAndResetsThePlayCounters) {
    // Taken before the pack, which folds the counters into the record and then overwrites them.
    const Bytes want = expected_slot();
    mem().fill(kBuf, 3328, 0xEE);
    run(vram::pak_slot_pack, kBuf);
    EXPECT_EQ(mem().bytes(kBuf, 3328), want);
    EXPECT_EQ(mem().bytes(kCounters, 6), (Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}));
    EXPECT_EQ(actors_->count(), 1u);
    EXPECT_EQ(sound_->count(), 1u);
    // The details that go wrong: 300 kept as its low byte, 0x80 sign-extended.
    EXPECT_EQ(mem().u8(kBuf + 158 + 3 * 5 + 1), 44u);
    EXPECT_EQ(mem().u16(kBuf + 1396), 0xFF80u);
    EXPECT_EQ(mem().u16(kBuf + 1394), 0x00F6u);
}

TEST_F(SaveNote, PlayCountersFoldWrappingEachFieldAlone) {
    // 0xFFF0 + 0x20 wraps to 0x0010, 0xFF + 2 to 0x01 and 0x10 + 0xF0 to 0x00, while 0x00FF + 1
    // carries inside its own halfword to 0x0100. The 0x01 at 0x88 also shows that the overflow of
    // 0x89 went nowhere.
    mem().u16(kRecord0 + 0x9C, 0xFFF0).u8(kRecord0 + 0x88, 0xFF).u8(kRecord0 + 0x89, 0x10).u16(kRecord0 + 0x8A, 0x00FF);
    mem().u16(kCounters, 0x0020).u8(kCounters + 2, 2).u8(kCounters + 3, 0xF0).u16(kCounters + 4, 0x0001);
    run(vram::pak_slot_pack, kBuf);
    EXPECT_EQ(mem().u16(kRecord0 + 0x9C), 0x0010u);
    EXPECT_EQ(mem().u8(kRecord0 + 0x88), 0x01u);
    EXPECT_EQ(mem().u8(kRecord0 + 0x89), 0x00u);
    EXPECT_EQ(mem().u16(kRecord0 + 0x8A), 0x0100u);
    EXPECT_EQ(mem().u8(kRecord0 + 0x87), pattern(158, 0x11)[0x87]) << "no carry out of a field";
    EXPECT_EQ(mem().u8(kRecord0 + 0x9B), pattern(158, 0x11)[0x9B]) << "no carry out of a field";
}

TEST_F(SaveNote, ASlotMadeElsewhereUnpacksIntoTheWholeGame) {
    Bytes s = expected_slot();  // the present game, counters folded
    const Bytes folded(s.begin(), s.begin() + 158);
    mem().bytes(kBuf, s);
    // Change everything the slot restores.
    mem().fill(kRecord0, 158, 0).fill(kTableA, 516, 0).fill(kItemsA, 21, 0).fill(kFlags0, 6, 0);
    // Byte +3 gets a mark of its own, since the unpack may write only byte +4 of each entry.
    for (uint32_t e = 0; e < 45; ++e) mem().u8(kEntries8 + 8 * e + 4, 0).u8(kEntries8 + 8 * e + 3, 0x33);
    mem().fill(kEventFlags, 100, 0).fill(kSavedActors, 512, 0);
    for (uint32_t o : {0x02u, 0x04u, 0x06u, 0x08u, 0x0Au, 0x0Eu, 0x10u, 0x12u, 0x14u}) mem().u16(gs(o), 0);
    for (uint32_t o = 0x16; o <= 0x1D; ++o) mem().u8(gs(o), 0);
    mem().u8(gs(0x39D), 0).u16(gs(0x18C), 0);

    EXPECT_EQ(run(vram::pak_slot_unpack, kBuf), 0u);
    EXPECT_EQ(mem().bytes(kRecord0, 158), folded);
    EXPECT_EQ(mem().u16(kTableA + 6 * 5 + 2), 44u) << "300 comes back as its low byte";
    EXPECT_EQ(mem().u16(kTableA + 6 * 9 + 2), 63u);
    EXPECT_EQ(mem().u8(kTableA + 6 * 9), 9u);
    EXPECT_EQ(mem().u8(kTableA + 6 * 9 + 4), 0x89u);
    EXPECT_EQ(mem().u8(kTableA + 6 * 9 + 1), 0u) << "bytes +1 and +5 are not kept";
    EXPECT_EQ(mem().u8(kEntries8 + 8 * 44 + 4), 0x40u + 44);
    EXPECT_EQ(mem().u8(kEntries8 + 8 * 44 + 3), 0x33u);
    EXPECT_EQ(mem().bytes(kItemsA, 21), pattern(21, 0x55));
    EXPECT_EQ(mem().bytes(kFlags0, 6), (Bytes{1, 2, 4, 8, 16, 32}));
    EXPECT_EQ(mem().bytes(kEventFlags, 100), pattern(100, 0x23));
    // Compared with the slot and not with the pattern, because the last actor byte in the slot is
    // 0x5A.
    EXPECT_EQ(mem().bytes(kSavedActors, 512), Bytes(s.begin() + 868, s.begin() + 1380));
    EXPECT_EQ(mem().u16(gs(0x02)), 0x0202u);
    EXPECT_EQ(mem().u16(gs(0x06)), 0x0606u);
    EXPECT_EQ(mem().u16(gs(0x18C)), 0x0606u) << "the exit entry is copied on";
    EXPECT_EQ(mem().u16(gs(0x14)), 0xE003u);
    EXPECT_EQ(mem().u8(gs(0x16)), 0xF6u);
    EXPECT_EQ(mem().u8(gs(0x18)), 0x80u);
    EXPECT_EQ(mem().u8(gs(0x19)), 0xFFu);
    EXPECT_EQ(mem().u16(gs(0x08)), 0x8012u);
    EXPECT_EQ(mem().u16(gs(0x0A)), 0x1234u);
    EXPECT_EQ(mem().u8(gs(0x39D)), 0x9Du);
    EXPECT_EQ(mem().u8(gs(0x1D)), 2u);
    EXPECT_EQ(mem().u8(gs(0x1A)), 0x1Au);
}

TEST_F(SaveNote, PackThenUnpackGivesBackTheGameItSaved) {
    run(vram::pak_slot_pack, kBuf);
    // Taken after the pack, so the folded record and the reset counters belong to the state that
    // must come back.
    const Bytes saved = snapshot();
    mem().fill(kRecord0, 158, 0x01).fill(kEventFlags, 100, 0x02).u8(gs(0x18), 0x7F).u16(gs(0x0A), 0);
    EXPECT_EQ(run(vram::pak_slot_unpack, kBuf), 0u);
    const Bytes back = snapshot();
    // The only changes: the 6-byte table's halfwords and the exit entry's copy.
    for (uint32_t a = 0; a < back.size(); ++a) {
        // RDRAM is held with the bytes of each 32-bit word reversed, so host index 0 is the game's
        // address 0x80000003; the XOR with 3 converts either way.
        const uint32_t addr = 0x80000000 + (a ^ 3);
        // Picks bytes 2 and 3 of each 6-byte entry: offset 32 is 32 % 6 = 2 and 2 / 2 = 1, while
        // offset 34 gives 2 and is still compared.
        const bool table = addr >= kTableA && addr < kTableA + 516 && (addr - kTableA) % 6 / 2 == 1;
        const bool entry_copy = addr == gs(0x18C) || addr == gs(0x18D);
        if (!table && !entry_copy) {
            ASSERT_EQ(back[a], saved[a]) << std::hex << addr;
        }
    }
    EXPECT_EQ(mem().u16(gs(0x18C)), 0x0606u);
}

TEST_F(SaveNote, ASlotWithAnyByteChangedGives14AndChangesNothing) {
    Bytes good = expected_slot();
    // Mostly the first and last bytes of the sections, with 600, 2000 and 3326 from the zero gaps,
    // which the sum covers as well.
    for (uint32_t i : {0u, 157u, 158u, 415u, 487u, 600u, 768u, 867u, 868u, 1379u, 1380u, 1396u, 1408u, 2000u, 3326u}) {
        Bytes s = good;
        s[i] = static_cast<uint8_t>(s[i] + 0x40);
        mem().bytes(kBuf, s);
        // Taken once the damaged slot is in the buffer, so the comparison covers the buffer too
        // and all three refused calls share it.
        const Bytes before = snapshot();
        EXPECT_EQ(run(vram::pak_slot_unpack, kBuf), 14u) << "byte " << i;
        EXPECT_EQ(run(vram::pak_slot_unpack_records, 0u, kBuf), 14u) << "byte " << i;
        EXPECT_EQ(run(vram::pak_slot_unpack_records, 1u, kBuf), 14u) << "byte " << i;
        EXPECT_TRUE(snapshot() == before) << "byte " << i;
    }
    // A changed sum byte alone.
    good[3327] ^= 0x80;
    mem().bytes(kBuf, good);
    EXPECT_EQ(run(vram::pak_slot_unpack, kBuf), 14u);
}

TEST_F(SaveNote, RecordsOfASlotGoToTheSetTheSelectorsBitZeroNames) {
    Bytes s(3328, 0);
    for (uint32_t i = 0; i < 488; ++i) s[i] = static_cast<uint8_t>(0x60 + i);
    // The sections beyond the records are filled with 0x77, so that a records-only unpack that
    // went on into them would change the flags, actors or game state checked below.
    for (uint32_t i = 768; i < 1409; ++i) s[i] = 0x77;
    seal_slot(s);
    mem().bytes(kBuf, s);
    mem().fill(kTableB, 516, 0xBB).fill(kSecondBytes, 45, 0xBB);
    const Bytes first = mem().bytes(kRecord0, 158);
    const Bytes before = snapshot();

    EXPECT_EQ(run(vram::pak_slot_unpack_records, 0x0301u, kBuf), 0u);  // a u8 selector: 1
    EXPECT_EQ(mem().bytes(kRecord1, 158), Bytes(s.begin(), s.begin() + 158));
    // The last entry's three bytes are at 158 + 3 x 85 = 413 to 415; the middle one comes back as
    // a halfword with a zero high byte.
    EXPECT_EQ(mem().u8(kTableB + 6 * 85), s[158 + 255]);
    EXPECT_EQ(mem().u16(kTableB + 6 * 85 + 2), s[158 + 256]);
    EXPECT_EQ(mem().u8(kTableB + 6 * 85 + 4), s[158 + 257]);
    EXPECT_EQ(mem().u8(kTableB + 6 * 85 + 5), 0xBBu);
    EXPECT_EQ(mem().bytes(kSecondBytes, 45), Bytes(s.begin() + 416, s.begin() + 461));
    EXPECT_EQ(mem().bytes(kItemsB, 21), Bytes(s.begin() + 461, s.begin() + 482));
    EXPECT_EQ(mem().bytes(kFlags1, 6), Bytes(s.begin() + 482, s.begin() + 488));
    // The first set, the flags, the actors and the game state as they were.
    EXPECT_EQ(mem().bytes(kRecord0, 158), first);
    const Bytes after = snapshot();
    // A failed ASSERT leaves only this lambda, so the ranges after it are still checked.
    const auto untouched = [&](uint32_t addr, uint32_t n) {
        for (uint32_t a = addr; a < addr + n; ++a)
            ASSERT_EQ(after[(a - 0x80000000) ^ 3], before[(a - 0x80000000) ^ 3]) << std::hex << a;
    };
    untouched(kTableA, 516);
    untouched(kEntries8, 360);
    untouched(kItemsA, 21);
    untouched(kFlags0, 6);
    untouched(kEventFlags, 100);
    untouched(kSavedActors, 512);
    untouched(gs(0), 0x3A0);
    untouched(kCounters, 6);

    // The selector 2 is not zero but still picks the first set, so a test for non-zero in place of
    // bit 0 would fail here.
    EXPECT_EQ(run(vram::pak_slot_unpack_records, 2u, kBuf), 0u);  // bit 0 clear: the first set
    EXPECT_EQ(mem().bytes(kRecord0, 158), Bytes(s.begin(), s.begin() + 158));
    EXPECT_EQ(mem().bytes(kItemsA, 21), Bytes(s.begin() + 461, s.begin() + 482));
}

}  // namespace
