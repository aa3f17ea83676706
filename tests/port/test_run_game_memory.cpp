// Memory that a player who leaves the program running keeps: the real program
// on a virtual X server with the renderer on lavapipe, its statistics line
// (CV_RENDERER_STATS) read every 60 screen updates. The renderer holds no more
// framebuffer read-back items and transfer slots than the uploads and read-backs
// of one frame take, and after the first frames the device no more memory,
// allocations and descriptor sets than it did beyond those, however many more
// frames it draws: in the launcher (the placeholder frame at every retrace),
// in a game that reads its framebuffers back (the synthetic game's moving
// scene) and in one whose CPU rewrites a framebuffer after the RDP drew it at
// every frame (the rewrite scene). Frames are counted, not seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <regex>
#include <string>
#include <vector>

#include "tests/port/program_run.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/support/subprocess.h"

namespace {

using cvtest::RunOptions;
using cvtest::RunResult;

constexpr int kInterval = 60;       // screen updates between two statistics lines
constexpr int kFirst = 300;         // the first frames: set-up, shaders, caches
constexpr int kLast = 1500;         // the program is ended once this line is out
// A texture-pool entry of a 320 x 240 frame (sizes rounded up to 32): its
// colour image and its mask, each an allocation with a descriptor set.
constexpr unsigned long long kPoolEntryBytes = 320 * 256 * 4 + 320 * 256, kPoolEntries = 2;
// A framebuffer's transfer objects (see expectFlat): slots and read-back items
// hold the 320 x 240 image at 16 bits; a counter buffer is a word, taken as a
// page of the device's memory.
constexpr unsigned long long kSlotsPerFramebuffer = 1 + 2 + 1, kReadbacksPerFrame = 1;
constexpr unsigned long long kImageBytes = 320 * 240 * 2, kCounterBytes = 4096;

struct Stats {
    unsigned long long screenUpdate = 0, workload = 0, readbackItems = 0, slots = 0, bytes = 0;
    unsigned long long allocations = 0, blocks = 0, descriptorSets = 0;
    std::string line;
};

std::vector<Stats> statsLines(const std::string& err) {
    static const std::regex pattern(
        R"(renderer stats: screen update (\d+), workload (\d+): read-back items (\d+), transfer slots (\d+), )"
        R"(device memory (\d+) bytes in (\d+) allocations \((\d+) blocks\), (\d+) descriptor sets)");
    std::vector<Stats> found;
    for (std::sregex_iterator i(err.begin(), err.end(), pattern), end; i != end; ++i) {
        const std::smatch& m = *i;
        Stats s;
        unsigned long long* fields[] = {&s.screenUpdate, &s.workload, &s.readbackItems, &s.slots,
                                        &s.bytes,        &s.allocations, &s.blocks,    &s.descriptorSets};
        for (size_t f = 0; f < std::size(fields); ++f) *fields[f] = std::stoull(m[f + 1].str());
        s.line = m[0].str();
        found.push_back(s);
    }
    return found;
}

class RunGameMemory : public cvtest::ProgramRun {
protected:
    // Runs the program with `env` on a fresh virtual X server until its
    // statistics line of screen update kLast, then ends it as a closed window does.
    RunResult runUntilLastLine(const std::vector<std::string>& args,
                               const std::vector<std::pair<std::string, std::string>>& env, int width,
                               int height, bool& skipped) {
        rhitest::VirtualDisplay display(width, height);
        skipped = display.name().empty();
        if (skipped) return {};
        RunOptions o = options(args);
        o.env["SDL_VIDEODRIVER"] = "x11";
        o.env["DISPLAY"] = display.name();
        o.env["CV_TEST_VULKAN"] = "1";
        o.env["CV_RENDERER_STATS"] = std::to_string(kInterval);
        for (const auto& [name, value] : env) o.env[name] = value;
        o.signal_after_stderr = "renderer stats: screen update " + std::to_string(kLast) + ",";
        o.signal = SIGTERM;
        o.timeout_seconds = 400;
        const RunResult r = cvtest::run_program(program(), o);
        skipped = r.err.find("Unable to find compatible graphics device") != std::string::npos;
        return r;
    }

    // After the first frames the renderer drew at least `workloads` workloads,
    // and held at each statistics line no more than the design lets a scene of
    // `framebuffers` framebuffers hold, whatever the lag between the threads:
    //  - a framebuffer's transfer holds the slot carried over from the frame
    //    before, one slot per upload of a frame (the load of its rows for the one
    //    pair each workload draws into it, and one screen update's upload of what
    //    the CPU rewrote, after which the next frame begins) and one more for a
    //    read-back that needs more room than the latest slot: kSlotsPerFramebuffer;
    //  - and one read-back item per read-back of a frame (that one pair's).
    // A framebuffer the CPU changed may be dropped and made again meanwhile, so
    // the figures of one line come and go between 1 and these bounds with the
    // threads' timing; a slot or item taken per frame passes them within frames.
    // The device's memory grows past the most of the first frames (the lines of
    // screen updates kFirst - 2 * kInterval to kFirst) by no more than the
    // transfers' objects at their bounds and two texture-pool entries of the
    // 320 x 240 frame (an upload that meets the one before still in use on the
    // present thread takes a second entry, once): anything taken per frame would
    // be hundreds.
    static void expectFlat(const RunResult& r, unsigned long long workloads, unsigned long long framebuffers) {
        ASSERT_FALSE(r.timed_out) << r.err;
        const std::vector<Stats> lines = statsLines(r.err);
        ASSERT_FALSE(lines.empty()) << r.err;
        const Stats& last = lines.back();
        ASSERT_EQ(last.screenUpdate, unsigned(kLast)) << r.err;
        const unsigned long long slotBound = framebuffers * kSlotsPerFramebuffer;
        const unsigned long long itemBound = framebuffers * kReadbacksPerFrame;
        Stats first, later;  // the most of each, in the first frames and after them
        unsigned long long firstWorkload = 0;
        for (const Stats& s : lines) {
            if (s.screenUpdate + 2 * kInterval < unsigned(kFirst)) continue;
            Stats& most = s.screenUpdate <= unsigned(kFirst) ? first : later;
            if (s.screenUpdate == unsigned(kFirst)) firstWorkload = s.workload;
            most.readbackItems = std::max(most.readbackItems, s.readbackItems);
            most.slots = std::max(most.slots, s.slots);
            most.bytes = std::max(most.bytes, s.bytes);
            most.allocations = std::max(most.allocations, s.allocations);
            most.descriptorSets = std::max(most.descriptorSets, s.descriptorSets);
            most.line += s.line + "\n";
        }
        ASSERT_GT(firstWorkload, 0u) << r.err;
        ASSERT_GE(last.workload - firstWorkload, workloads) << "too few frames drawn to tell\n" << r.err;
        EXPECT_GE(first.readbackItems, 1u) << "the framebuffers are read back";
        const std::string both = "first frames:\n" + first.line + "after them:\n" + later.line;
        EXPECT_LE(later.readbackItems, itemBound) << both;
        EXPECT_LE(later.slots, slotBound) << both;
        // A slot: its buffer and its staging buffer, a descriptor set; a read-back
        // item: its buffer and a set; a transfer: its two counter buffers and a set.
        const unsigned long long transferBytes =
            slotBound * 2 * kImageBytes + itemBound * kImageBytes + framebuffers * 2 * kCounterBytes;
        const unsigned long long transferAllocations = slotBound * 2 + itemBound + framebuffers * 2;
        const unsigned long long transferSets = slotBound + itemBound + framebuffers;
        EXPECT_LE(later.bytes, first.bytes + kPoolEntries * kPoolEntryBytes + transferBytes) << both;
        EXPECT_LE(later.allocations, first.allocations + 2 * kPoolEntries + transferAllocations) << both;
        EXPECT_LE(later.descriptorSets, first.descriptorSets + 2 * kPoolEntries + transferSets) << both;
    }
};

TEST_F(RunGameMemory, TheLauncherHoldsItsMemoryFrameAfterFrame) {
    bool skipped = false;
    const RunResult r = runUntilLastLine({}, {{"CV_WINDOW_SIZE", "800x600"}}, 800, 600, skipped);
    if (skipped) GTEST_SKIP() << "no virtual X server or Vulkan device";
    // A placeholder frame at each screen update the renderer keeps up with.
    expectFlat(r, (kLast - kFirst) / 4, 1);
}

// The game's frames drawn and read back into RDRAM: the moving scene draws one
// every third retrace; the rewrite scene one every third retrace too, which the
// CPU then rewrites at every retrace, each rewrite uploaded again for the screen
// (every VI update presented, as a console shows it).
TEST_F(RunGameMemory, AGameHoldsItsMemoryFrameAfterFrame) {
    struct Case {
        const char* scene;
        const char* presentMode;
    };
    for (const Case c : {Case{"moving", "early"}, Case{"rewrite", "console"}}) {
        SCOPED_TRACE(c.scene);
        bool skipped = false;
        const RunResult r = runUntilLastLine({dump().string()},
                                             {{"CV_SYNTHETIC_SCENE", c.scene}, {"CV_GBI_FAMILY", "F3DEX2"},
                                              {"CV_PRESENT_MODE", c.presentMode}},
                                             320, 240, skipped);
        if (skipped) GTEST_SKIP() << "no virtual X server or Vulkan device";
        expectFlat(r, (kLast - kFirst) / 12, 2);
    }
}

}  // namespace
