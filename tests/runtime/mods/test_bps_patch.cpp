// ROM patches: every patch here is written by the tests' small BPS encoder (with
// its own bitwise CRC-32), from a list of actions, then damaged where a row says so.

#include "runtime/mods/bps_patch.h"
#include "runtime/mods/mod_file_handle.h"
#include "runtime/mods/rom_image_undo.h"
#include "tests/support/bps_writer.h"
#include "tests/support/subprocess.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using vuderu::mods::apply_bps_patch;
using cvtest::bitwise_crc32;
using cvtest::BpsWide;
using cvtest::Bytes;
using cvtest::encode_bps_patch;
using cvtest::put_bps_number;
using cvtest::put_bps_word;
using Kind = cvtest::BpsKind;
using PatchSpec = cvtest::BpsPatchSpec;

// Ten bytes, 'A' at offset 0 to 'J' at offset 9; the lengths and offsets in the table count
// against these.
const Bytes kSource = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'};

// Source "ABCDEFGHIJ" -> "ABCxyHIJBCCCCC": every action once, a SourceCopy that
// moves back, and a TargetCopy that repeats its own output.
PatchSpec every_action() {
    // Copy offsets are relative to a cursor that each copy kind keeps for itself. SourceCopy +7
    // reads HIJ and leaves its cursor at 10, so -9 brings it to 1 and reads BC. TargetCopy +9
    // starts at the last of the ten bytes written so far, a C, and repeats it four times: 3 + 2 +
    // 3 + 2 + 4 = 14.
    return PatchSpec{10,
                     14,
                     {},
                     {{Kind::SourceRead, 3},
                      {Kind::TargetRead, 2, 0, {'x', 'y'}},
                      {Kind::SourceCopy, 3, 7},
                      {Kind::SourceCopy, 2, -9},
                      {Kind::TargetCopy, 4, 9}},
                     Bytes{'A', 'B', 'C', 'x', 'y', 'H', 'I', 'J', 'B', 'C', 'C', 'C', 'C', 'C'}};
}

// The patch is a function, so it is built while its row runs and under that row's trace. The
// result is what apply_bps_patch returns: 0 for applied, 2 in the row where the source size
// differs, 1 in the other refusals.
struct Row {
    const char* name;
    std::function<Bytes()> patch;
    int result;
    Bytes target;  // on success
};

// Takes the spec by value, so a row changes its own copy of a valid patch and differs from it in
// one field.
PatchSpec with(PatchSpec spec, const std::function<void(PatchSpec&)>& change) {
    change(spec);
    return spec;
}

// With no actions and a target size of 0, the footer follows the header directly.
Bytes footer_only_patch() {
    PatchSpec spec{10, 0, {}, {}, {}};
    return encode_bps_patch(spec, kSource);
}

const Row kRows[] = {
    {"every action", [] { return encode_bps_patch(every_action(), kSource); }, 0,
     Bytes{'A', 'B', 'C', 'x', 'y', 'H', 'I', 'J', 'B', 'C', 'C', 'C', 'C', 'C'}},
    {"metadata is skipped",
     [] { return encode_bps_patch(with(every_action(), [](PatchSpec& s) { s.metadata = {'{', '}', 0x80, 0x01}; }), kSource); },
     0, Bytes{'A', 'B', 'C', 'x', 'y', 'H', 'I', 'J', 'B', 'C', 'C', 'C', 'C', 'C'}},
    {"TargetCopy of 4 at the last byte repeats it",
     [] {
         // The copy starts at offset 1 with two bytes written, so after the first B it reads bytes
         // it has just made itself. A block copy of four existing bytes would not give this
         // result.
         return encode_bps_patch(PatchSpec{10, 6, {}, {{Kind::SourceRead, 2}, {Kind::TargetCopy, 4, 1}},
                                 Bytes{'A', 'B', 'B', 'B', 'B', 'B'}},
                       kSource);
     },
     0, Bytes{'A', 'B', 'B', 'B', 'B', 'B'}},
    {"no actions: empty target", footer_only_patch, 0, Bytes{}},
    {"three bytes", [] { return Bytes{'B', 'P', 'S'}; }, 1, {}},
    {"fourth byte not 1",
     [] {
         Bytes p = encode_bps_patch(every_action(), kSource);
         p[3] = '2';
         return p;
     },
     1, {}},
    {"source size one more than the source",
     [] { return encode_bps_patch(with(every_action(), [](PatchSpec& s) { s.source_size = 11; }), kSource); }, 2, {}},
    {"header and metadata use the whole patch",
     [] {
         // Written by hand: the metadata length of 2 is true, but the patch ends right after those
         // two bytes, with no room left for the footer.
         Bytes p = {'B', 'P', 'S', '1'};
         put_bps_number(p, 10);
         put_bps_number(p, 0);
         put_bps_number(p, 2);
         p.insert(p.end(), {'m', 'd'});
         return p;
     },
     1, {}},
    {"SourceRead past the end of the source",
     [] { return encode_bps_patch(PatchSpec{10, 11, {}, {{Kind::SourceRead, 11}}, Bytes(11, 0)}, kSource); }, 1, {}},
    {"TargetCopy at the current output length",
     [] {
         // Two bytes are written, at offsets 0 and 1, so offset 2 is the first one that does not
         // exist yet.
         return encode_bps_patch(PatchSpec{10, 4, {}, {{Kind::SourceRead, 2}, {Kind::TargetCopy, 2, 2}}, Bytes(4, 0)}, kSource);
     },
     1, {}},
    {"SourceCopy moved back to the very start",
     [] {
         // The first copy reads EF at 4 and leaves the cursor at 6; -6 lands exactly on 0, the
         // lowest offset allowed.
         return encode_bps_patch(PatchSpec{10, 4, {}, {{Kind::SourceCopy, 2, 4}, {Kind::SourceCopy, 2, -6}},
                                           Bytes{'E', 'F', 'A', 'B'}},
                                 kSource);
     },
     0, Bytes{'E', 'F', 'A', 'B'}},
    {"TargetCopy moved back to the very start",
     [] {
         // The first copy reads offsets 1 and 2 and leaves the cursor at 3; -3 lands on 0 and
         // reads the A.
         return encode_bps_patch(PatchSpec{10, 5, {}, {{Kind::SourceRead, 2}, {Kind::TargetCopy, 2, 1}, {Kind::TargetCopy, 1, -3}},
                                           Bytes{'A', 'B', 'B', 'B', 'A'}},
                                 kSource);
     },
     0, Bytes{'A', 'B', 'B', 'B', 'A'}},
    {"SourceCopy below the start of the source",
     [] { return encode_bps_patch(PatchSpec{10, 2, {}, {{Kind::SourceCopy, 2, -1}}, Bytes(2, 0)}, kSource); }, 1, {}},
    {"SourceCopy past the end of the source",
     [] { return encode_bps_patch(PatchSpec{10, 2, {}, {{Kind::SourceCopy, 2, 9}}, Bytes(2, 0)}, kSource); }, 1, {}},
    {"TargetRead running into the footer",
     [] {
         // The action claims 20 bytes but carries 8. With the 12 footer bytes exactly 20 remain,
         // so a reader that does not set the footer apart would find enough.
         PatchSpec spec{10, 20, {}, {{Kind::TargetRead, 20, 0, Bytes(8, 'z')}}, Bytes(20, 0)};
         return encode_bps_patch(spec, kSource);
     },
     1, {}},
    {"source CRC mismatch",
     [] { return encode_bps_patch(with(every_action(), [](PatchSpec& s) { s.source_crc = 0x12345678; }), kSource); }, 1, {}},
    {"target CRC mismatch",
     [] { return encode_bps_patch(with(every_action(), [](PatchSpec& s) { s.target_crc = 0x12345678; }), kSource); }, 1, {}},
    {"patch CRC mismatch",
     [] { return encode_bps_patch(with(every_action(), [](PatchSpec& s) { s.patch_crc = 0x12345678; }), kSource); }, 1, {}},
    {"a changed action byte fails the patch CRC",
     [] {
         Bytes p = encode_bps_patch(every_action(), kSource);
         // The footer takes 12 bytes, so this is the last byte of the last action. The lowest bit
         // of a BPS copy offset is its sign, so +9 becomes -9 while the stored checksums stay as
         // they were.
         p[p.size() - 13] ^= 0x01;  // the TargetCopy's offset
         return p;
     },
     1, {}},
    {"target size larger than produced",
     [] {
         // The actions still make 14 bytes, one less than announced.
         return encode_bps_patch(with(every_action(), [](PatchSpec& s) { s.target_size = 15; }), kSource);
     },
     1, {}},
    {"target size smaller than produced",
     [] {
         // The actions still make 14 bytes, one more than announced.
         return encode_bps_patch(with(every_action(), [](PatchSpec& s) { s.target_size = 13; }), kSource);
     },
     1, {}},
    {"target size above the mod file cap",
     [] {
         return encode_bps_patch(PatchSpec{10, vuderu::mods::kMaxModFileSize + 1, {}, {{Kind::SourceRead, 1}}, Bytes{'A'}},
                       kSource);
     },
     1, {}},
    {"target larger than the largest cartridge and its source",
     [] {
         // 64 MiB + 1 from a 10-byte source, all of it one run the actions make.
         const uint64_t size = (uint64_t{64} << 20) + 1;
         // 1 + (size - 1) bytes is exactly the announced size, so the actions agree with the
         // header and only the size itself can be the reason to refuse.
         return encode_bps_patch(PatchSpec{10, size, {}, {{Kind::SourceRead, 1}, {Kind::TargetCopy, size - 1, 0}}, {}},
                                 kSource);
     },
     1, {}},
    {"target the actions make one byte short of",
     [] {
         const uint64_t size = 1000;
         // 1 + 998 = 999 bytes for an announced 1000.
         return encode_bps_patch(PatchSpec{10, size, {}, {{Kind::SourceRead, 1}, {Kind::TargetCopy, size - 2, 0}}, {}},
                                 kSource);
     },
     1, {}},
    {"a number longer than 64 bits",
     [] {
         // A target size of 2^64, which a wrapping reader would take for 0.
         PatchSpec spec{10, 0, {}, {}, {}};
         // Encoded only for its footer: the checksums of the source and of an empty target, which
         // a reader that wraps to 0 would find correct.
         Bytes p = encode_bps_patch(spec, kSource);
         Bytes wide = {'B', 'P', 'S', '1'};
         put_bps_number(wide, 10);
         put_bps_number(wide, BpsWide{1} << 64);
         put_bps_number(wide, 0);
         // The last 12 bytes without the final 4 are the source and target checksums. The patch
         // checksum covers everything before it, so it is computed anew for the longer header;
         // otherwise it would be the reason for the refusal.
         wide.insert(wide.end(), p.end() - 12, p.end() - 4);
         put_bps_word(wide, bitwise_crc32(wide, wide.size()));
         return wide;
     },
     1, {}},
    {"an action length that overflows the target",
     [] {
         // d = 2^64 - 1: a TargetCopy of 2^62 bytes.
         return encode_bps_patch(PatchSpec{10, 4, {}, {{Kind::SourceRead, 1}, {Kind::TargetCopy, uint64_t{1} << 62, 0}},
                                 Bytes(4, 0)},
                       kSource);
     },
     1, {}},
};

TEST(BpsPatch, AppliesOrRefusesEachPatchOfTheTable) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const Bytes patch = row.patch();
        // Filled beforehand so that both outcomes show: a success has to replace these bytes, a
        // refusal has to keep them.
        Bytes output = {0xEE, 0xEE};
        EXPECT_EQ(apply_bps_patch(kSource, patch, output), row.result);
        if (row.result == 0)
            EXPECT_EQ(output, row.target);
        else
            EXPECT_EQ(output, (Bytes{0xEE, 0xEE})) << "a refused patch leaves the output as it was";
    }
}

// A small patch that announces a large target whose actions do not make it, or
// whose target is no ROM, allocates nothing for it: the target is measured from
// the header and the actions before it is built.
TEST(BpsPatch, ADeclaredTargetIsCheckedBeforeItIsBuilt) {
    const uint64_t mib = uint64_t{1} << 20;
    const Bytes patches[] = {
        // 60 MiB announced, a run one byte short of it (the target CRC of nothing).
        encode_bps_patch(PatchSpec{10, 60 * mib, {}, {{Kind::SourceRead, 1}, {Kind::TargetCopy, 60 * mib - 2, 0}}, {}},
                         kSource),
        // 200 MiB made exactly by one run from a 10-byte source.
        encode_bps_patch(PatchSpec{10, 200 * mib, {}, {{Kind::SourceRead, 1}, {Kind::TargetCopy, 200 * mib - 1, 0}}, {}},
                         kSource),
    };
    // The patches themselves are tiny, so any large growth measured below comes from building a
    // target.
    for (const Bytes& patch : patches) ASSERT_LT(patch.size(), 64u);
    // The peak memory of a process never falls, so memory used by earlier tests could hide the
    // growth. The child takes its own reading before and after.
    const cvtest::ChildResult child = cvtest::run_in_child([&] {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        int refused = 0;
        for (const Bytes& patch : patches) {
            Bytes output;
            refused += apply_bps_patch(kSource, patch, output) == 1;
        }
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // Linux gives ru_maxrss in KiB. The limit of 8 MiB lies far below both targets, 60 and 200
        // MiB, so filling either one would exceed it.
        const long grown_kib = after.ru_maxrss - before.ru_maxrss;
        std::fprintf(stderr, "peak memory grew by %ld KiB\n", grown_kib);
        // The parent learns the verdict from the exit status; the figure printed to stderr
        // explains a failure.
        return refused == 2 && grown_kib < 8 * 1024 ? 0 : 1;
    });
    ASSERT_TRUE(child.exited) << child.err;
    EXPECT_EQ(child.status, 0) << child.err;
}

TEST(BpsPatch, ChecksumMatchesTheStandardCrc32) {
    const Bytes text = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // 0xCBF43926 is the published CRC-32 check value for the text "123456789". The second
    // comparison ties the encoder's own checksum to the same value, so the two cannot be wrong
    // together.
    EXPECT_EQ(vuderu::mods::bps_crc32(text), 0xCBF43926u);
    EXPECT_EQ(vuderu::mods::bps_crc32(text), bitwise_crc32(text, text.size()));
}

// What a patch changed is given back byte for byte, whatever the change, and is
// kept small when the change is: runs close together share one run.
TEST(RomImageUndo, GivesBackTheImageBeforeTheChange) {
    Bytes image(0x4000);
    // Neighbouring bytes differ and each block of 256 is shifted by one, so bytes restored at a
    // wrong offset do not match by chance.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    // Flipping all the bits guarantees that each listed byte really differs from the image.
    auto changed = [&](std::initializer_list<size_t> offsets) {
        Bytes after = image;
        for (size_t offset : offsets) after[offset] ^= 0xFF;
        return after;
    };
    struct Row {
        const char* name;
        Bytes after;
        // An upper bound, so the recorder may join more runs than a row expects.
        size_t max_runs;
    };
    Bytes grown = changed({3});
    // The added bytes have no earlier content to keep, so the one run is for byte 3; undoing has
    // to cut the rest off.
    grown.resize(image.size() + 100, 0xEE);
    // Two runs at most: the changed byte at 0x10 and the lost tail from 0x1000 on.
    Bytes shrunk(image.begin(), image.begin() + 0x1000);
    shrunk[0x10] ^= 1;
    // Gaps of up to 0x1F bytes must share a run, while gaps of 0x100 may split. In "everything" a
    // few bytes already hold 0x33, such as offset 117 (117 * 7 = 819, low byte 0x33), and those
    // must not split the run.
    const Row rows[] = {
        {"unchanged", image, 0},
        {"first and last byte", changed({0, image.size() - 1}), 2},
        {"bytes a little apart", changed({0x100, 0x108, 0x120, 0x13F}), 1},
        {"bytes far apart", changed({0x100, 0x200, 0x300}), 3},
        {"everything", Bytes(image.size(), 0x33), 1},
        {"grown", grown, 1},
        {"cut short", shrunk, 2},
        {"emptied", Bytes{}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const vuderu::mods::RomImageUndo undo = vuderu::mods::record_rom_change(image, row.after);
        EXPECT_LE(undo.runs.size(), row.max_runs);
        if (std::string(row.name) == "first and last byte") {
            // Each run holds its changed bytes only: one byte here, the last one at the image's end.
            ASSERT_EQ(undo.runs.size(), 2u);
            EXPECT_EQ(undo.runs[0].second.size(), 1u);
            EXPECT_EQ(undo.runs[1].first, image.size() - 1);
            EXPECT_EQ(undo.runs[1].second.size(), 1u);
        }
        // Starts from the changed image, so the undo has to bring back the size as well as the
        // bytes.
        Bytes restored = row.after;
        vuderu::mods::undo_rom_change(undo, restored);
        EXPECT_EQ(restored, image);
    }
}

}  // namespace
