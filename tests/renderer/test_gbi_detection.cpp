// Microcode detection with synthetic microcode planted in an 8 MB RDRAM and
// database rows made for it; the shipped databases' own invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include <sys/mman.h>
#include <unistd.h>
#include <xxhash.h>

#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "renderer/display_lists/processor/gbi_manager.h"
#include "renderer/display_lists/records/gbi_test_rows.h"
#include "runtime/rdram.h"
#include "support/renderer_fixture.h"
#include "tests/support/fresh_process.h"

namespace {

using VE64::GBI;
using VE64::GBIDatabaseEntry;
using VE64::GBIDescription;
using VE64::GBIFamily;
using VE64::GBIManager;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// A and B share a family but have opposite flags: A sets just noN and B sets everything except
// noN. The tests below use this to tell which build was chosen when both lead to the same F3DEX2
// slot.
const GBIDescription kA{"A", GBIFamily::F3DEX2, false, true, false, false, false};
const GBIDescription kB{"B", GBIFamily::F3DEX2, true, false, true, true, true};
const GBIDescription kZ{"Z", GBIFamily::F3DZEX2, false, false, false, false, false};
const GBIDescription kU{"U", GBIFamily::Unsupported, false, true, false, false, false};
const GBIDescription kS{"S", GBIFamily::S2DEX, false, false, false, false, false};

// The regions lie far enough apart for the largest planted segment (0x400 bytes) not to run into
// the next one. Nothing is planted at kUnplanted, so it stays zero until a test writes there.
constexpr uint32_t kTextA = 0x10000, kDataA = 0x20000;
constexpr uint32_t kTextB = 0x30000, kDataB = 0x40000;
constexpr uint32_t kTextU = 0x50000, kDataU = 0x60000;
constexpr uint32_t kTextS = 0x70000, kDataS = 0x78000;
constexpr uint32_t kUnplanted = 0x200000;

const std::string kUnknownMessage =
    "[cv-dl] Unable to find a matching GBI in the current database. This game is not supported in HLE.\n";
const std::string kNotSharedMessage =
    "[cv-dl] Unable to find a GBI that is shared between the text and data segment. Is the GBI database "
    "configured incorrectly?\n";

// Writes text in the microcode's byte order (byte k at host offset (a + k) ^ 3).
void plantBytes(uint8_t* rdram, uint32_t address, const std::string& bytes) {
    for (size_t k = 0; k < bytes.size(); ++k) rdram[(address + k) ^ 3] = static_cast<uint8_t>(bytes[k]);
}
void plantWord(uint8_t* rdram, uint32_t address, uint32_t value) {
    // The bytes are split off high byte first and then stored through the ^ 3 swap, so at a
    // 4-aligned address a little-endian host reads the word back as value. The brace form builds
    // the string from a character list, which keeps zero bytes, and plantBytes goes by size().
    plantBytes(rdram, address, std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)});
}

class Detection : public testing::Test {
protected:
    Detection() : rdram_(vuderu::kRdramSize, 0) {
        // The segments have to be in place before a test builds its manager, because the rows take
        // their hashes from the bytes as they are at that moment.
        cvtest::plantMicrocode(rdram(), kTextA, 0x400, 11);
        cvtest::plantMicrocode(rdram(), kDataA, 0x100, 12);
        cvtest::plantMicrocode(rdram(), kTextB, 0x400, 13);
        cvtest::plantMicrocode(rdram(), kDataB, 0x100, 14);
        cvtest::plantMicrocode(rdram(), kTextU, 0x400, 15);
        cvtest::plantMicrocode(rdram(), kDataU, 0x100, 16);
        cvtest::plantMicrocode(rdram(), kTextS, 0x400, 17);
        cvtest::plantMicrocode(rdram(), kDataS, 0x100, 18);
    }
    uint8_t* rdram() { return rdram_.data(); }
    // This hashes the bytes in host order, without the ^ 3 swap that plantBytes uses, so a row
    // matches only if detection hashes RDRAM the same way.
    uint64_t hash(uint32_t address, uint32_t size) { return XXH3_64bits(rdram() + address, size); }

    // Rows for builds A, B (sharing neither), U (Unsupported) and S (S2DEX).
    GBIManager standardManager() {
        // Each row is a prefix size, the hash of that prefix and the builds it may belong to. The
        // sizes are shorter than the planted segments, and they are not in ascending order, so the
        // manager has to cope with unsorted rows.
        return GBIManager({{0x200, hash(kTextA, 0x200), {&kA}},
                           {0x280, hash(kTextB, 0x280), {&kB}},
                           {0x100, hash(kTextU, 0x100), {&kU}},
                           {0x180, hash(kTextS, 0x180), {&kS}}},
                          {{0x80, hash(kDataA, 0x80), {&kA}},
                           {0x88, hash(kDataB, 0x88), {&kB}},
                           {0x80, hash(kDataU, 0x80), {&kU}},
                           {0x80, hash(kDataS, 0x80), {&kS}}});
    }

    std::vector<uint8_t> rdram_;
};

TEST_F(Detection, KnownTextAndDataSelectTheFamilySlot) {
    GBIManager manager = standardManager();
    CaptureStderr();
    GBI* gbi = manager.detectGBI(rdram(), kTextA, kDataA);
    EXPECT_EQ(GetCapturedStderr(), "");
    // The result points at the manager's own slot for the family, not at a new object. It
    // therefore lives no longer than the manager, and a later detection of the same family changes
    // what it shows.
    ASSERT_EQ(gbi, &manager.slot(GBIFamily::F3DEX2));
    EXPECT_EQ(gbi->family, GBIFamily::F3DEX2);
    EXPECT_TRUE(gbi->flags.noN);
    EXPECT_FALSE(gbi->flags.hVariant);
    EXPECT_FALSE(gbi->pointLighting);
    EXPECT_EQ(gbi->handlers[VE64::kF3DEX2DisplayList], &VE64::displayListCall);
    EXPECT_EQ(gbi->handlers[VE64::kF3DEX2EndDisplayList], &VE64::endDisplayList);
    EXPECT_EQ(gbi->handlers[VE64::kF3DEX2ExtendedMode], &VE64::extendedMode);
    EXPECT_EQ(gbi->handlers[VE64::kFullSync], &VE64::fullSyncCommand);
    EXPECT_EQ(gbi->constants.at(1), 0x4u);
    EXPECT_EQ(gbi->constants.at(10), 0x600u);
    EXPECT_EQ(gbi->constants.size(), 11u);
}

TEST_F(Detection, TextMatchWithUnknownDataReportsTheNameInTheData) {
    GBIManager manager = standardManager();
    // The reported name starts at "RSP", not at the junk before it, and stops before the newline,
    // so " more" must not appear.
    plantBytes(rdram(), kUnplanted, std::string("junk RSP SW Version: F3DEX2.fifo 2.08, 07-30-98\x0A more"));
    // The text size is the word at 0x410 plus the halfword at 0x414 plus one: 0x1300 + 0x8F + 1 =
    // 0x1390. The data size is the halfword at 0x380 as it stands.
    plantWord(rdram(), kUnplanted + 0x410, 0x1300);
    plantWord(rdram(), kUnplanted + 0x414, 0x008F0000);  // halfword 0x008F
    plantWord(rdram(), kUnplanted + 0x380, 0x04200000);  // halfword 0x0420
    CaptureStderr();
    EXPECT_EQ(manager.detectGBI(rdram(), kTextA, kUnplanted), nullptr);
    EXPECT_EQ(GetCapturedStderr(), kUnknownMessage +
                                       "[cv-dl] Detected name in data: RSP SW Version: F3DEX2.fifo 2.08, 07-30-98\n"
                                       "[cv-dl] Detected text size is 0x1390\n"
                                       "[cv-dl] Estimated data size is 0x420\n");
    EXPECT_EQ(manager.slot(GBIFamily::F3DEX2).family, GBIFamily::Unsupported) << "no slot was set up";
}

// The reported sizes take every byte of their words, none of the neighbours'.
TEST_F(Detection, TheReportedSizesTakeEveryByteOfTheirWords) {
    GBIManager manager = standardManager();
    plantBytes(rdram(), kUnplanted, std::string("RSP SW Version: F3DEX2.fifo 2.08\x0A"));
    // Words around the ones that are read hold distinct bytes, so a read at the wrong offset or
    // width changes the printed number. The expected text size is 0x01020304 + 0x0506 + 1 =
    // 0x0102080B.
    plantWord(rdram(), kUnplanted + 0x40C, 0xA1A2A3A4u);
    plantWord(rdram(), kUnplanted + 0x410, 0x01020304u);
    plantWord(rdram(), kUnplanted + 0x414, 0x0506B1B2u);  // halfword 0x0506
    plantWord(rdram(), kUnplanted + 0x37C, 0xC1C2C3C4u);
    plantWord(rdram(), kUnplanted + 0x380, 0x0708D1D2u);  // halfword 0x0708
    CaptureStderr();
    manager.reportUcodeName(rdram(), kUnplanted);
    EXPECT_EQ(GetCapturedStderr(), "[cv-dl] Detected name in data: RSP SW Version: F3DEX2.fifo 2.08\n"
                                   "[cv-dl] Detected text size is 0x102080B\n"
                                   "[cv-dl] Estimated data size is 0x708\n");
}

TEST_F(Detection, NameReportForS2DEX2AndSilentWithoutRSP) {
    GBIManager manager = standardManager();
    // This name ends at byte 5 instead of a newline. For S2DEX2 the size words sit at 0x31C and
    // 0x320, giving 0x1000 + 0x3BF + 1 = 0x13C0, and no data size line is printed.
    plantBytes(rdram(), kUnplanted, std::string("RSP Gfx ucode S2DEX2 fifo 2.05 Yoshitaka\x05"));
    plantWord(rdram(), kUnplanted + 0x31C, 0x1000);
    plantWord(rdram(), kUnplanted + 0x320, 0x03BF0000);
    CaptureStderr();
    manager.reportUcodeName(rdram(), kUnplanted);
    EXPECT_EQ(GetCapturedStderr(), "[cv-dl] Detected name in data: RSP Gfx ucode S2DEX2 fifo 2.05 Yoshitaka\n"
                                   "[cv-dl] Detected text size is 0x13C0\n");
    CaptureStderr();
    // The memory here is still zero, so there is no "RSP" to find and the report prints nothing at
    // all.
    manager.reportUcodeName(rdram(), kUnplanted + 0x1000);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(Detection, NameWithoutEndRunsToTheWindowOrTheEndOfRDRAM) {
    GBIManager manager = standardManager();
    // The name is 3003 characters with no terminator, so the report cuts it at 2048. It contains
    // neither microcode name used above, and no size lines follow.
    std::string name = "RSP" + std::string(3000, 'x');
    plantBytes(rdram(), kUnplanted, name);
    CaptureStderr();
    manager.reportUcodeName(rdram(), kUnplanted);
    EXPECT_EQ(GetCapturedStderr(), "[cv-dl] Detected name in data: " + name.substr(0, 2048) + "\n");

    const uint32_t nearEnd = vuderu::kRdramSize - 0x100;
    // The name is cut to the 0x100 bytes that remain before the end of RDRAM, which keeps the
    // planting inside the vector. The ^ 3 swap stays within bounds too, since the end is a
    // multiple of 4.
    plantBytes(rdram(), nearEnd, name.substr(0, 0x100));
    CaptureStderr();
    manager.reportUcodeName(rdram(), nearEnd);
    EXPECT_EQ(GetCapturedStderr(), "[cv-dl] Detected name in data: " + name.substr(0, 0x100) + "\n");
}

TEST_F(Detection, TextAndDataOfDifferentBuildsShareNoCandidate) {
    GBIManager manager = standardManager();
    CaptureStderr();
    // Both segments are known here, unlike in the unknown case, but their candidate lists {A} and
    // {B} have nothing in common. Belonging to the same family is not enough: candidates are
    // compared build by build, and a different message is printed.
    EXPECT_EQ(manager.detectGBI(rdram(), kTextA, kDataB), nullptr);
    EXPECT_EQ(GetCapturedStderr(), kNotSharedMessage);
}

TEST_F(Detection, UnsupportedBuildGetsSlotZeroWithTheRDPCommandsOnly) {
    GBIManager manager = standardManager();
    GBI* gbi = manager.detectGBI(rdram(), kTextU, kDataU);
    // A recognised but unsupported build returns a non-null slot whose family is Unsupported. Null
    // means that no build was found, so callers have to tell the two apart.
    ASSERT_EQ(gbi, &manager.slot(GBIFamily::Unsupported));
    EXPECT_EQ(gbi->family, GBIFamily::Unsupported);
    EXPECT_EQ(gbi->handlers[VE64::kFullSync], &VE64::fullSyncCommand);
    EXPECT_EQ(gbi->handlers[VE64::kF3DEX2DisplayList], nullptr);
    EXPECT_TRUE(gbi->flags.noN);
    // It stays at family 0 and gets the RDP handlers again at the next detection.
    gbi->handlers[VE64::kFullSync] = nullptr;
    EXPECT_EQ(manager.detectGBI(rdram(), kTextU, kDataU), gbi);
    EXPECT_EQ(gbi->handlers[VE64::kFullSync], &VE64::fullSyncCommand);
}

TEST_F(Detection, SwitchBetweenTwoBuildsOfOneFamilyKeepsTheSlotAndTakesTheFlags) {
    GBIManager manager = standardManager();
    GBI* first = manager.detectGBI(rdram(), kTextA, kDataA);
    ASSERT_NE(first, nullptr);
    first->handlers[VE64::kF3DEX2DisplayList] = nullptr;  // set-up would put it back
    GBI* second = manager.detectGBI(rdram(), kTextB, kDataB);
    // Both detections return one object, so first now shows B's settings as well. The flags are
    // replaced, not accumulated: noN was true for A and must be false after B.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->handlers[VE64::kF3DEX2DisplayList], nullptr) << "the set-up ran once";
    EXPECT_TRUE(second->flags.lxVariant);
    EXPECT_FALSE(second->flags.noN);
    EXPECT_TRUE(second->flags.rej);
    EXPECT_TRUE(second->flags.hVariant);
    EXPECT_TRUE(second->pointLighting);
    EXPECT_FALSE(manager.detectGBI(rdram(), kTextA, kDataA)->pointLighting);
}

TEST_F(Detection, S2DEXIsDetectedWithItsBackgroundAndObjectHandlers) {
    GBIManager manager = standardManager();
    CaptureStderr();
    GBI* gbi = manager.detectGBI(rdram(), kTextS, kDataS);
    const std::string log = GetCapturedStderr();
    ASSERT_NE(gbi, nullptr);
    EXPECT_EQ(gbi->family, GBIFamily::S2DEX);
    EXPECT_EQ(log, "") << "every family has its command handlers: nothing to say";
    for (uint8_t opcode : {0x01, 0x02, 0xB1, 0xC1, 0xC2, 0xC3, 0xC4, 0xE4})
        EXPECT_NE(gbi->handlers[opcode], nullptr) << std::hex << int(opcode);
    // These opcodes must stay null in the table. The loop above checks just that a handler is
    // present, not which function it is.
    for (uint8_t opcode : {0x03, 0x04, 0x05}) EXPECT_EQ(gbi->handlers[opcode], nullptr) << "objects and sprites are skipped";
}

TEST_F(Detection, SegmentsAtTheEndOfRDRAM) {
    const uint32_t text = vuderu::kRdramSize - 0x200, data = vuderu::kRdramSize - 0x80;
    cvtest::plantMicrocode(rdram(), text, 0x200, 21);
    // The data segment lies inside the last 0x80 bytes of the text segment, so planting it
    // overwrites the end of the text. Both plantings must come before the row hashes are taken
    // below.
    cvtest::plantMicrocode(rdram(), data, 0x80, 22);
    // Rows that end exactly at the end of RDRAM match; a row longer than what is
    // left is no match (nothing past the 8 MB is read).
    GBIManager fits({{0x200, hash(text, 0x200), {&kA}}}, {{0x80, hash(data, 0x80), {&kA}}});
    EXPECT_EQ(fits.detectGBI(rdram(), text, data), &fits.slot(GBIFamily::F3DEX2));

    // With 0x200 bytes left for text, the 0x400 row cannot be hashed. It must be passed over
    // without spoiling the match of the shorter row.
    GBIManager tooLong({{0x200, hash(text, 0x200), {&kA}}, {0x400, 0x1234, {&kB}}},
                       {{0x80, hash(data, 0x80), {&kA}}, {0x100, 0x5678, {&kB}}});
    EXPECT_EQ(tooLong.detectGBI(rdram(), text, data), &tooLong.slot(GBIFamily::F3DEX2));
    CaptureStderr();
    GBIManager onlyLong({{0x400, 0x1234, {&kA}}}, {{0x80, hash(data, 0x80), {&kA}}});
    // The data row would match, but the one text row does not fit, so the result is unknown. The
    // call after this one fails as well, which is why the message is expected twice.
    EXPECT_EQ(onlyLong.detectGBI(rdram(), text, data), nullptr);
    // Above the 8 MB (the 24-bit mask allows 16 MB): nothing to hash.
    EXPECT_EQ(onlyLong.detectGBI(rdram(), 0xFFFFF8, 0xFFFFF8), nullptr);
    EXPECT_EQ(GetCapturedStderr(), kUnknownMessage + kUnknownMessage);
}

TEST_F(Detection, StreamingHashEqualsOneShotHashAtEverySize) {
    // Three text rows over growing prefixes, each with the one-shot hash of its own
    // prefix: all match, and the longest wins. A placeholder row prints what the
    // streaming hash gave at its size.
    GBIManager manager({{0x180, hash(kTextA, 0x180), {&kZ}},
                        {0x08, hash(kTextA, 0x08), {&kA}},
                        {0x100, hash(kTextA, 0x100), {&kB}},
                        {0x140, VE64::kGBIPlaceholderHash, {}}},
                       {{0x80, hash(kDataA, 0x80), {&kA, &kB, &kZ}}});
    char expected[96];
    std::snprintf(expected, sizeof expected, "[cv-dl] HASH: 0x%016llXULL SIZE: 0x140\n",
                  static_cast<unsigned long long>(hash(kTextA, 0x140)));
    // Placeholder hashes go to stdout while the other messages go to stderr, so this test captures
    // stdout.
    CaptureStdout();
    GBI* gbi = manager.detectGBI(rdram(), kTextA, kDataA);
    EXPECT_EQ(GetCapturedStdout(), expected);
    ASSERT_NE(gbi, nullptr);
    // All three builds are in the data row, so the text row alone decides. The 0x180 row is listed
    // first and still wins, which shows that the prefix size counts and not the position in the
    // list.
    EXPECT_EQ(gbi->family, GBIFamily::F3DZEX2);
}

// An RDRAM of exactly 8 MB followed by a page nothing may read: a read past its
// end ends the test program.
class GuardedRDRAM {
public:
    GuardedRDRAM() {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        // One extra page is mapped and then made inaccessible. The RDRAM size must be a multiple
        // of the page size, because mprotect needs a page-aligned start. Anonymous memory starts
        // out zeroed.
        void* p = mmap(nullptr, vuderu::kRdramSize + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // On failure base_ stays null: the test asserts on bytes(), and the destructor skips the
        // unmapping.
        if (p == MAP_FAILED) return;
        base_ = static_cast<uint8_t*>(p);
        mprotect(base_ + vuderu::kRdramSize, page, PROT_NONE);
        size_ = vuderu::kRdramSize + page;
    }
    ~GuardedRDRAM() {
        // size_ includes the guard page, so the whole mapping is released in one call.
        if (base_) munmap(base_, size_);
    }
    uint8_t* bytes() { return base_; }

private:
    uint8_t* base_ = nullptr;
    size_t size_ = 0;
};

// A microcode the databases do not hold, its segments ending exactly at the end
// of RDRAM, and one byte short of what the last row needs: at the end every row
// is hashed, the last one (the largest, a placeholder here) over the segment's
// final byte and printed with its size; one byte short the last row is not
// reached and nothing past RDRAM is read. Either way the microcode is unknown.
TEST(DetectionAtTheEnd, AMicrocodeNoRowHoldsIsHashedUpToTheLastRowThatFitsAndNoFurther) {
    GuardedRDRAM rdram;
    ASSERT_NE(rdram.bytes(), nullptr);
    const uint32_t end = vuderu::kRdramSize;
    cvtest::plantMicrocode(rdram.bytes(), end - 0x400, 0x400, 31);
    struct Case {
        const char* name;
        uint32_t left;   // bytes from the segment's start to the end of RDRAM
        bool lastHashed;
    };
    for (const Case c : {Case{"the last row ends at the end of RDRAM", 0x300, true},
                         Case{"the last row needs one byte past it", 0x2FF, false}}) {
        SCOPED_TRACE(c.name);
        // detectGBI takes this address as given. With 0x2FF bytes left it is odd, and rounding it
        // down to 8 would make the 0x300 row fit again and defeat the second case.
        const uint32_t text = end - c.left;
        // The hashes 0x1111 and 0x2222 are made-up values for rows that should not match, so
        // detection runs through to the placeholder row.
        GBIManager manager({{0x100, 0x1111, {&kA}}, {0x300, VE64::kGBIPlaceholderHash, {}}},
                           {{0x80, 0x2222, {&kA}}, {0x300, VE64::kGBIPlaceholderHash, {}}});
        CaptureStdout();
        CaptureStderr();
        EXPECT_EQ(manager.detectGBI(rdram.bytes(), text, text), nullptr);
        const std::string printed = GetCapturedStdout();
        // The text is discarded, but the capture has to be ended: GoogleTest allows one capturer
        // per stream at a time, and the next pass starts another.
        GetCapturedStderr();
        std::string expected;
        if (c.lastHashed) {
            char line[96];
            std::snprintf(line, sizeof line, "[cv-dl] HASH: 0x%016llXULL SIZE: 0x300\n",
                          static_cast<unsigned long long>(XXH3_64bits(rdram.bytes() + text, 0x300)));
            // Text and data are the same address here, so the same line is expected twice.
            expected = std::string(line) + line;  // text, then data
        }
        EXPECT_EQ(printed, expected);
    }
}

TEST_F(Detection, LastSharedCandidateInTextOrderWins) {
    // The text row lists A, B, U and the data row lists B, A. The shared builds are A and B, and
    // the last of them in text order is B. Going by the data row's order would pick A instead.
    GBIManager manager({{0x200, hash(kTextA, 0x200), {&kA, &kB, &kU}}}, {{0x80, hash(kDataA, 0x80), {&kB, &kA}}});
    GBI* gbi = manager.detectGBI(rdram(), kTextA, kDataA);
    ASSERT_NE(gbi, nullptr);
    EXPECT_TRUE(gbi->flags.hVariant) << "B is the last description of the text row that data lists too";
}

TEST_F(Detection, OverrideForcesTheFamilyOfUnknownMicrocodeOnly) {
    GBIManager manager = standardManager();
    manager.setForcedFamily(GBIFamily::F3DEX2);
    CaptureStderr();
    GBI* gbi = manager.detectGBI(rdram(), kUnplanted, kUnplanted);
    const std::string log = GetCapturedStderr();
    ASSERT_EQ(gbi, &manager.slot(GBIFamily::F3DEX2));
    // A forced family comes with no build description, so there is nothing to set noN, even though
    // build A of the same family has it.
    EXPECT_FALSE(gbi->flags.noN);
    EXPECT_NE(log.find("interpreting the unrecognised microcode as F3DEX2"), std::string::npos) << log;
    // The forced family applies only when detection finds nothing. A build that the rows know
    // keeps its own family, even when that is Unsupported.
    EXPECT_EQ(manager.detectGBI(rdram(), kTextU, kDataU), &manager.slot(GBIFamily::Unsupported));

    VE64::GBIFamily family;
    EXPECT_TRUE(VE64::parseGBIFamily("f3dzex2", family));
    EXPECT_EQ(family, GBIFamily::F3DZEX2);
    EXPECT_FALSE(VE64::parseGBIFamily("F3DEX3", family));
}

TEST(FamilyOverride, EnvironmentSettingNamesTheFamily) {
    CaptureStderr();
    // The variable is read while a processor is constructed, so each one must be created right
    // after the setenv meant for it. It is removed before the last one, which must print nothing,
    // and does not carry over into later tests.
    setenv("CV_GBI_FAMILY", "f3dex2", 1);
    VE64::DisplayListProcessor named;
    setenv("CV_GBI_FAMILY", "RDP", 1);
    VE64::DisplayListProcessor rdp;
    unsetenv("CV_GBI_FAMILY");
    VE64::DisplayListProcessor none;
    const std::string log = GetCapturedStderr();
    EXPECT_EQ(named.gbiManager().forcedFamily(), GBIFamily::F3DEX2);
    // "RDP" is refused as an override although gbiFamilyName knows it. The setting is then left
    // without a value, as if the variable were unset.
    EXPECT_FALSE(rdp.gbiManager().forcedFamily().has_value());
    EXPECT_FALSE(none.gbiManager().forcedFamily().has_value());
    EXPECT_EQ(log, "[cv-dl] CV_GBI_FAMILY: unrecognised microcode will be interpreted as F3DEX2\n"
                   "[cv-dl] CV_GBI_FAMILY: \"RDP\" is no microcode family: ignored\n");
}

// The family names, each value from 0 to the last (11, L3DEX2) naming its own and
// read back from it; a value past the last names none ("Unknown", which no
// family is read from).
TEST(FamilyNames, EveryFamilyToTheLastAndNoneBeyond) {
    // The position in this list is the enum's numeric value, so inserting or reordering families
    // means changing the list to match.
    const char* const names[] = {"Unsupported", "RDP",    "F3D",     "F3DTitleA", "F3DTitleB", "F3DTitleC",
                                 "F3DEX",       "F3DEX2", "F3DZEX2", "S2DEX",     "S2DEX2",    "L3DEX2"};
    for (uint32_t value = 0; value < std::size(names); ++value) {
        SCOPED_TRACE(names[value]);
        EXPECT_EQ(VE64::gbiFamilyName(static_cast<GBIFamily>(value)), names[value]);
        GBIFamily parsed = GBIFamily::Unsupported;
        // For value 0 parsed already holds the expected family, so there it is the return value
        // that proves the name was read.
        ASSERT_TRUE(VE64::parseGBIFamily(names[value], parsed));
        EXPECT_EQ(static_cast<uint32_t>(parsed), value);
    }
    for (const uint32_t past : {12u, 13u, 0xFFFFFFFFu})
        EXPECT_EQ(VE64::gbiFamilyName(static_cast<GBIFamily>(past)), "Unknown") << past;
    GBIFamily parsed = GBIFamily::F3D;
    EXPECT_FALSE(VE64::parseGBIFamily("Unknown", parsed));
    EXPECT_EQ(parsed, GBIFamily::F3D) << "left as it was";
}

// The test switch's rows: malformed input adds nothing and names the row and the
// fault; well-formed rows make a microcode of the test's own a family.
TEST(TestRows, MalformedRowsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is a fragment to be found in the full message. The size message covers more than
    // its words say: zero, negative numbers and sizes above 8 MB get it too, as with 0x800008,
    // which is a multiple of 8.
    const Case cases[] = {
        {"text,S2DEX2,0x100", "row 1 \"text,S2DEX2,0x100\": wants 4 fields"},
        {"text,S2DEX2,0x100,1,2", "row 1 \"text,S2DEX2,0x100,1,2\": wants 4 fields"},
        {"code,S2DEX2,0x100,1", "segment \"code\" is not text or data"},
        {"text,RDP,0x100,1", "\"RDP\" is no microcode family"},
        {"text,F3DEX3,0x100,1", "\"F3DEX3\" is no microcode family"},
        {"text,S2DEX2,0x104,1", "size \"0x104\" is not a multiple of 8"},
        {"text,S2DEX2,0,1", "size \"0\" is not a multiple of 8"},
        {"text,S2DEX2,-8,1", "size \"-8\" is not a multiple of 8"},
        {"text,S2DEX2,0x800008,1", "size \"0x800008\" is not a multiple of 8"},
        {"text,S2DEX2,99999999999,1", "size \"99999999999\" is not"},
        {"text,S2DEX2,8,0x", "hash \"0x\" is not a 64-bit hex number"},
        {"text,S2DEX2,8,12345678901234567", "hash \"12345678901234567\" is not"},
        {"text,S2DEX2,8,FFFFFFFFFFFFFFFF", "hash \"FFFFFFFFFFFFFFFF\" is not"},
        {"text,S2DEX2,8,12g4", "hash \"12g4\" is not"},
        {"text,S2DEX2,8,1;data,S2DEX2,8,zz", "row 2 \"data,S2DEX2,8,zz\": hash"},
    };
    for (const Case& c : cases) {
        VE64::GBITestRows rows;
        // One row is already present before parsing, so a refusal that cleared or extended the
        // list would show in the count. In the last case the first row is valid and the second is
        // not, and neither may be added.
        rows.text.push_back({8, 1, {}});
        std::string error;
        EXPECT_FALSE(VE64::parseGBITestRows(c.text, rows, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(rows.text.size(), 1u) << c.text;  // untouched
    }
    VE64::GBITestRows rows;
    std::string error;
    // Blanks around fields and empty rows between semicolons are accepted, and family names may be
    // in lower case. Sizes can be decimal or 0x hex, while hashes are read as hex with or without
    // the prefix.
    ASSERT_TRUE(VE64::parseGBITestRows(" text , s2dex2 , 0x100 , 0xABCDEF0123456789 ;; data,F3DEX,16,7 ;", rows, error))
        << error;
    ASSERT_EQ(rows.text.size(), 1u);
    ASSERT_EQ(rows.data.size(), 1u);
    EXPECT_EQ(rows.text[0].size, 0x100u);
    EXPECT_EQ(rows.text[0].hash, 0xABCDEF0123456789ull);
    EXPECT_EQ(rows.text[0].gbis.at(0)->family, GBIFamily::S2DEX2);
    EXPECT_EQ(rows.data[0].size, 16u);
    EXPECT_EQ(rows.data[0].hash, 7u);
    EXPECT_EQ(rows.data[0].gbis.at(0)->family, GBIFamily::F3DEX);
}

TEST_F(Detection, EnvironmentRowsMakeATestMicrocodeAFamily) {
    char rowsText[160];
    // The planted segments are S2DEX in the fixture's own rows but are named S2DEX2 here, so the
    // family found below can only come from the environment rows.
    std::snprintf(rowsText, sizeof rowsText, "text,S2DEX2,0x180,%llx;data,S2DEX2,0x80,%llx",
                  static_cast<unsigned long long>(hash(kTextS, 0x180)),
                  static_cast<unsigned long long>(hash(kDataS, 0x80)));
    VE64::State state(rdram(), nullptr, nullptr);
    CaptureStderr();
    setenv("CV_TEST_GBI_ROWS", rowsText, 1);
    VE64::DisplayListProcessor withRows;
    setenv("CV_TEST_GBI_ROWS", "text,S2DEX2,0x180", 1);
    VE64::DisplayListProcessor refused;
    unsetenv("CV_TEST_GBI_ROWS");
    VE64::DisplayListProcessor without;
    // Detection runs after the variable has been removed, so withRows must have kept its rows from
    // construction. The other two have just the shipped databases, which do not know the planted
    // bytes.
    for (VE64::DisplayListProcessor* p : {&withRows, &refused, &without}) {
        p->setState(&state);
        p->loadUcodeGBI(kTextS, kDataS, true);
    }
    const std::string log = GetCapturedStderr();
    ASSERT_NE(withRows.currentGBI(), nullptr);
    EXPECT_EQ(withRows.currentGBI()->family, GBIFamily::S2DEX2);
    EXPECT_EQ(refused.currentGBI(), nullptr);
    EXPECT_EQ(without.currentGBI(), nullptr);
    EXPECT_NE(log.find("CV_TEST_GBI_ROWS: 1 text and 1 data rows added to the microcode databases"), std::string::npos)
        << log;
    EXPECT_NE(log.find("CV_TEST_GBI_ROWS: row 1 \"text,S2DEX2,0x180\": wants 4 fields"), std::string::npos) << log;
}

// Microcode addresses are taken at their 8-byte boundary: the same text and data
// planted elsewhere, named by addresses 4 bytes past it, are the test build.
TEST(UcodeAddresses, AreTakenAtTheirEightByteBoundary) {
    cvtest::RendererFixture f;
    constexpr uint32_t kText = 0x200008, kData = 0x210008;
    std::memcpy(f.rdram() + kText, f.rdram() + cvtest::kTestText, cvtest::kTestTextSize);
    std::memcpy(f.rdram() + kData, f.rdram() + cvtest::kTestData, cvtest::kTestDataSize);
    // Moving to an unknown address first drops any build selected before. Otherwise the final
    // family check could pass on an old selection without the new addresses being hashed.
    f.processor().loadUcodeGBI(0x400000, 0x402000, true);  // nothing there: unknown
    ASSERT_TRUE(f.processor().currentGBI() == nullptr ||
                f.processor().currentGBI()->family == GBIFamily::Unsupported);
    // 0x20000C is rounded down to 0x200008, where the copy begins. Rounding to 16 bytes would give
    // 0x200000 and miss it.
    f.processor().loadUcodeGBI(kText + 4, kData + 4, true);
    ASSERT_NE(f.processor().currentGBI(), nullptr);
    EXPECT_EQ(f.processor().currentGBI()->family, GBIFamily::F3DEX2);
}

TEST_F(Detection, RDPSlotForRawCommandLists) {
    GBIManager manager = standardManager();
    GBI* gbi = manager.getRDPGBI();
    EXPECT_EQ(gbi->family, GBIFamily::RDP);
    // Raw command lists use their own opcode for full sync, so the handler sits at kRawFullSync
    // and the kFullSync entry stays null. The slot is kept, and asking again returns the same
    // pointer.
    EXPECT_EQ(gbi->handlers[VE64::kRawFullSync], &VE64::fullSyncCommand);
    EXPECT_EQ(gbi->handlers[VE64::kFullSync], nullptr);
    EXPECT_EQ(manager.getRDPGBI(), gbi);
}

TEST_F(Detection, ProcessorDetectsOnlyWhenTheAddressesChange) {
    // The message about skipped lists is printed once per process. The exact stderr comparison at
    // the end therefore needs a process in which no earlier test has caused it.
    if (cvtest::ran_in_fresh_copy()) return;  // told once per process
    VE64::DisplayListProcessor processor({{0x200, hash(kTextA, 0x200), {&kA}}, {0x280, hash(kTextB, 0x280), {&kB}}},
                                         {{0x80, hash(kDataA, 0x80), {&kA}}, {0x88, hash(kDataB, 0x88), {&kB}}});
    VE64::State state(rdram(), nullptr, nullptr);
    processor.setState(&state);
    // 0x10000 | 0x80000007 is 0x80010007; the 24-bit mask leaves 0x010007, and clearing the low
    // three bits gives kTextA again. The plain address used below therefore counts as unchanged.
    processor.loadUcodeGBI(kTextA | 0x80000007, kDataA, true);  // masked to 24 bits, 8-aligned
    ASSERT_NE(processor.currentGBI(), nullptr);
    EXPECT_TRUE(processor.currentGBI()->flags.noN);

    // Same addresses: not hashed again, even though the bytes changed.
    rdram()[kTextA] ^= 0xFF;
    processor.loadUcodeGBI(kTextA, kDataA, false);
    EXPECT_TRUE(processor.currentGBI()->flags.noN);
    // Going to B first makes the return to A a change of address. Only then are A's altered bytes
    // hashed, and they no longer match.
    processor.loadUcodeGBI(kTextB, kDataB, true);
    EXPECT_TRUE(processor.currentGBI()->flags.hVariant);

    // Unknown: null, said once for the pair, and the walk skips lists.
    CaptureStderr();
    processor.loadUcodeGBI(kTextA, kDataA, true);
    // A failed detection is remembered like a successful one: the second call has the same
    // addresses, so nothing is hashed and the unknown message appears once.
    processor.loadUcodeGBI(kTextA, kDataA, true);
    EXPECT_EQ(processor.currentGBI(), nullptr);
    processor.processDisplayList(0x1000);
    EXPECT_EQ(GetCapturedStderr(), kUnknownMessage + "[cv-dl] display lists are skipped: the microcode was not recognised\n");
}

// A change of either address alone is a new microcode: A's text with B's data,
// then B's text with A's data, share no build, and A's pair in between is A.
TEST_F(Detection, EitherAddressAloneChangingDetectsAgain) {
    VE64::DisplayListProcessor processor({{0x200, hash(kTextA, 0x200), {&kA}}, {0x280, hash(kTextB, 0x280), {&kB}}},
                                         {{0x80, hash(kDataA, 0x80), {&kA}}, {0x88, hash(kDataB, 0x88), {&kB}}});
    VE64::State state(rdram(), nullptr, nullptr);
    processor.setState(&state);
    CaptureStderr();
    // The sequence is A/A, A/B, A/A, B/A, so each step changes exactly one of the two addresses.
    // If only one of them were compared, an old result would survive in one of the steps.
    processor.loadUcodeGBI(kTextA, kDataA, true);
    EXPECT_NE(processor.currentGBI(), nullptr);
    processor.loadUcodeGBI(kTextA, kDataB, true);
    EXPECT_EQ(processor.currentGBI(), nullptr) << "only the data address changed";
    processor.loadUcodeGBI(kTextA, kDataA, true);
    EXPECT_NE(processor.currentGBI(), nullptr);
    processor.loadUcodeGBI(kTextB, kDataA, true);
    EXPECT_EQ(processor.currentGBI(), nullptr) << "only the text address changed";
    EXPECT_EQ(GetCapturedStderr(), kNotSharedMessage + kNotSharedMessage);
}

TEST(ShippedDatabase, EveryBuildHasOneTextAndOneDataRow) {
    const auto text = VE64::gbiTextDatabase();
    const auto data = VE64::gbiDataDatabase();
    // There are 37 builds but 35 text rows, so some text rows list more than one build and the
    // data row has to settle which it is.
    EXPECT_EQ(text.size(), 35u);
    EXPECT_EQ(data.size(), 37u);
    for (auto db : {text, data}) {
        EXPECT_TRUE(std::is_sorted(db.begin(), db.end(), [](auto& a, auto& b) { return a.size < b.size; }));
        for (const GBIDatabaseEntry& e : db) {
            // A row with the placeholder hash prints its hash instead of identifying a build, so
            // none may be in the shipped tables.
            EXPECT_NE(e.hash, VE64::kGBIPlaceholderHash);
            EXPECT_EQ(e.size % 8, 0u);
        }
    }
    std::map<const GBIDescription*, int> textRows, dataRows;
    for (const auto& e : text)
        for (auto* d : e.gbis) ++textRows[d];
    for (const auto& e : data)
        for (auto* d : e.gbis) ++dataRows[d];
    EXPECT_EQ(textRows.size(), 37u);
    for (auto [d, n] : textRows) {
        EXPECT_EQ(n, 1) << d->name;
        // Looking up a build that has no data row inserts it with count 0, so it fails here under
        // its own name. The size comparison after the loop then catches data rows for builds that
        // the text table lacks.
        EXPECT_EQ(dataRows[d], 1) << d->name;
    }
    EXPECT_EQ(dataRows.size(), textRows.size());

    std::vector<std::string> h, point, lx, noN, rej;
    for (auto [d, n] : textRows) {
        if (d->hVariant) h.push_back(d->name);
        if (d->pointLighting) point.push_back(d->name);
        if (d->noN) noN.push_back(d->name);
    }
    // The map is keyed by pointer, so names are collected in address order, which can differ
    // between builds of the program. They are sorted before being compared with fixed lists; noN
    // is only counted and needs no sorting.
    std::sort(h.begin(), h.end());
    std::sort(point.begin(), point.end());
    EXPECT_EQ(h, (std::vector<std::string>{"F3DEX2.NoN.fifo 2.08H", "F3DEX2.fifo 2.04H"}));
    EXPECT_EQ(point, (std::vector<std::string>{"F3DEX2.fifo 2.08 (POSLIGHT)", "F3DZEX2.NoN.fifo 2.08I",
                                               "F3DZEX2.NoN.fifo 2.08J"}));
    EXPECT_EQ(noN.size(), 13u);
}

TEST(ShippedDatabase, DefaultManagerRecognisesNothingInEmptyRDRAM) {
    std::vector<uint8_t> rdram(vuderu::kRdramSize, 0);
    GBIManager manager;
    CaptureStderr();
    // Zeroed memory matches no shipped row and holds no "RSP", so the unknown message is expected
    // without a name report after it.
    EXPECT_EQ(manager.detectGBI(rdram.data(), 0x1000, 0x2000), nullptr);
    EXPECT_EQ(GetCapturedStderr(), kUnknownMessage);
}

}  // namespace
