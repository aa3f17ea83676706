// ROM patches: every patch here is written by a small BPS encoder of the test's
// own (with its own bitwise CRC-32), from a list of actions, then damaged where a
// row says so.

#include "runtime/mods/bps_patch.h"
#include "runtime/mods/mod_file_handle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using vuderu::mods::apply_bps_patch;
using Bytes = std::vector<uint8_t>;

uint32_t bitwise_crc32(const Bytes& bytes, size_t count) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

__extension__ typedef unsigned __int128 Wide;

void put_number(Bytes& out, Wide n) {
    for (;;) {
        const uint8_t low = static_cast<uint8_t>(n & 0x7F);
        n >>= 7;
        if (n == 0) {
            out.push_back(low | 0x80);
            return;
        }
        out.push_back(low);
        --n;
    }
}

void put_signed(Bytes& out, int64_t offset) {
    const uint64_t magnitude = offset < 0 ? static_cast<uint64_t>(-offset) : static_cast<uint64_t>(offset);
    put_number(out, magnitude << 1 | (offset < 0 ? 1 : 0));
}

void put_word(Bytes& out, uint32_t w) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

enum class Kind { SourceRead, TargetRead, SourceCopy, TargetCopy };
struct Action {
    Kind kind;
    uint64_t length;
    int64_t offset = 0;  // SourceCopy, TargetCopy
    Bytes data = {};     // TargetRead
};

// A patch from its parts; the CRCs are the standard ones unless a row overrides them.
struct PatchSpec {
    uint64_t source_size;
    uint64_t target_size;
    Bytes metadata;
    std::vector<Action> actions;
    Bytes expected_target;  // what the actions produce; its CRC goes in the footer
    std::optional<uint32_t> source_crc = std::nullopt, target_crc = std::nullopt, patch_crc = std::nullopt;
};

Bytes encode(const PatchSpec& spec, const Bytes& source) {
    Bytes out = {'B', 'P', 'S', '1'};
    put_number(out, spec.source_size);
    put_number(out, spec.target_size);
    put_number(out, spec.metadata.size());
    out.insert(out.end(), spec.metadata.begin(), spec.metadata.end());
    for (const Action& a : spec.actions) {
        put_number(out, (a.length - 1) << 2 | static_cast<uint64_t>(a.kind));
        if (a.kind == Kind::TargetRead) out.insert(out.end(), a.data.begin(), a.data.end());
        if (a.kind == Kind::SourceCopy || a.kind == Kind::TargetCopy) put_signed(out, a.offset);
    }
    put_word(out, spec.source_crc.value_or(bitwise_crc32(source, source.size())));
    put_word(out, spec.target_crc.value_or(bitwise_crc32(spec.expected_target, spec.expected_target.size())));
    put_word(out, spec.patch_crc.value_or(bitwise_crc32(out, out.size())));
    return out;
}

const Bytes kSource = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'};

// Source "ABCDEFGHIJ" -> "ABCxyHIJBCCCCC": every action once, a SourceCopy that
// moves back, and a TargetCopy that repeats its own output.
PatchSpec every_action() {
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

struct Row {
    const char* name;
    std::function<Bytes()> patch;
    int result;
    Bytes target;  // on success
};

PatchSpec with(PatchSpec spec, const std::function<void(PatchSpec&)>& change) {
    change(spec);
    return spec;
}

Bytes footer_only_patch() {
    PatchSpec spec{10, 0, {}, {}, {}};
    return encode(spec, kSource);
}

const Row kRows[] = {
    {"every action", [] { return encode(every_action(), kSource); }, 0,
     Bytes{'A', 'B', 'C', 'x', 'y', 'H', 'I', 'J', 'B', 'C', 'C', 'C', 'C', 'C'}},
    {"metadata is skipped",
     [] { return encode(with(every_action(), [](PatchSpec& s) { s.metadata = {'{', '}', 0x80, 0x01}; }), kSource); },
     0, Bytes{'A', 'B', 'C', 'x', 'y', 'H', 'I', 'J', 'B', 'C', 'C', 'C', 'C', 'C'}},
    {"TargetCopy of 4 at the last byte repeats it",
     [] {
         return encode(PatchSpec{10, 6, {}, {{Kind::SourceRead, 2}, {Kind::TargetCopy, 4, 1}},
                                 Bytes{'A', 'B', 'B', 'B', 'B', 'B'}},
                       kSource);
     },
     0, Bytes{'A', 'B', 'B', 'B', 'B', 'B'}},
    {"no actions: empty target", footer_only_patch, 0, Bytes{}},
    {"three bytes", [] { return Bytes{'B', 'P', 'S'}; }, 1, {}},
    {"fourth byte not 1",
     [] {
         Bytes p = encode(every_action(), kSource);
         p[3] = '2';
         return p;
     },
     1, {}},
    {"source size one more than the source",
     [] { return encode(with(every_action(), [](PatchSpec& s) { s.source_size = 11; }), kSource); }, 2, {}},
    {"header and metadata use the whole patch",
     [] {
         Bytes p = {'B', 'P', 'S', '1'};
         put_number(p, 10);
         put_number(p, 0);
         put_number(p, 2);
         p.insert(p.end(), {'m', 'd'});
         return p;
     },
     1, {}},
    {"SourceRead past the end of the source",
     [] { return encode(PatchSpec{10, 11, {}, {{Kind::SourceRead, 11}}, Bytes(11, 0)}, kSource); }, 1, {}},
    {"TargetCopy at the current output length",
     [] {
         return encode(PatchSpec{10, 4, {}, {{Kind::SourceRead, 2}, {Kind::TargetCopy, 2, 2}}, Bytes(4, 0)}, kSource);
     },
     1, {}},
    {"SourceCopy below the start of the source",
     [] { return encode(PatchSpec{10, 2, {}, {{Kind::SourceCopy, 2, -1}}, Bytes(2, 0)}, kSource); }, 1, {}},
    {"SourceCopy past the end of the source",
     [] { return encode(PatchSpec{10, 2, {}, {{Kind::SourceCopy, 2, 9}}, Bytes(2, 0)}, kSource); }, 1, {}},
    {"TargetRead running into the footer",
     [] {
         PatchSpec spec{10, 20, {}, {{Kind::TargetRead, 20, 0, Bytes(8, 'z')}}, Bytes(20, 0)};
         return encode(spec, kSource);
     },
     1, {}},
    {"source CRC mismatch",
     [] { return encode(with(every_action(), [](PatchSpec& s) { s.source_crc = 0x12345678; }), kSource); }, 1, {}},
    {"target CRC mismatch",
     [] { return encode(with(every_action(), [](PatchSpec& s) { s.target_crc = 0x12345678; }), kSource); }, 1, {}},
    {"patch CRC mismatch",
     [] { return encode(with(every_action(), [](PatchSpec& s) { s.patch_crc = 0x12345678; }), kSource); }, 1, {}},
    {"a changed action byte fails the patch CRC",
     [] {
         Bytes p = encode(every_action(), kSource);
         p[p.size() - 13] ^= 0x01;  // the TargetCopy's offset
         return p;
     },
     1, {}},
    {"target size larger than produced",
     [] {
         return encode(with(every_action(), [](PatchSpec& s) { s.target_size = 15; }), kSource);
     },
     1, {}},
    {"target size smaller than produced",
     [] {
         return encode(with(every_action(), [](PatchSpec& s) { s.target_size = 13; }), kSource);
     },
     1, {}},
    {"target size above the mod file cap",
     [] {
         return encode(PatchSpec{10, vuderu::mods::kMaxModFileSize + 1, {}, {{Kind::SourceRead, 1}}, Bytes{'A'}},
                       kSource);
     },
     1, {}},
    {"a number longer than 64 bits",
     [] {
         // A target size of 2^64, which a wrapping reader would take for 0.
         PatchSpec spec{10, 0, {}, {}, {}};
         Bytes p = encode(spec, kSource);
         Bytes wide = {'B', 'P', 'S', '1'};
         put_number(wide, 10);
         put_number(wide, Wide{1} << 64);
         put_number(wide, 0);
         wide.insert(wide.end(), p.end() - 12, p.end() - 4);
         put_word(wide, bitwise_crc32(wide, wide.size()));
         return wide;
     },
     1, {}},
    {"an action length that overflows the target",
     [] {
         // d = 2^64 - 1: a TargetCopy of 2^62 bytes.
         return encode(PatchSpec{10, 4, {}, {{Kind::SourceRead, 1}, {Kind::TargetCopy, uint64_t{1} << 62, 0}},
                                 Bytes(4, 0)},
                       kSource);
     },
     1, {}},
};

TEST(BpsPatch, AppliesOrRefusesEachPatchOfTheTable) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const Bytes patch = row.patch();
        Bytes output = {0xEE, 0xEE};
        EXPECT_EQ(apply_bps_patch(kSource, patch, output), row.result);
        if (row.result == 0)
            EXPECT_EQ(output, row.target);
        else
            EXPECT_EQ(output, (Bytes{0xEE, 0xEE})) << "a refused patch leaves the output as it was";
    }
}

TEST(BpsPatch, ChecksumMatchesTheStandardCrc32) {
    const Bytes text = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(vuderu::mods::bps_crc32(text), 0xCBF43926u);
    EXPECT_EQ(vuderu::mods::bps_crc32(text), bitwise_crc32(text, text.size()));
}

}  // namespace
