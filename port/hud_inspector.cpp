#include "port/hud_inspector.h"

#include <atomic>
#include <cstdlib>

#include "common/log.h"
#include "runtime/rdram.h"

namespace cv::hud {
namespace {

std::atomic<bool> g_enabled{false};

// The census: its interval (read once) and the task count.
uint64_t g_census_tasks = 0;
uint64_t g_census_last = 0;

constexpr int kCommandLimit = 100000;  // a walk longer than this ran into data
constexpr int kCallDepth = 18;         // the microcode's display-list stack

// An RDRAM address of a display-list word, or nothing outside RDRAM.
std::optional<uint32_t> resolve(uint32_t address, const uint32_t (&segments)[16]) {
    const uint32_t physical = (segments[(address >> 24) & 0xF] + (address & 0x00FFFFFF)) & 0x1FFFFFFF;
    if (physical > vuderu::kRdramSize - 8) return std::nullopt;
    return vuderu::kRdramVramBase | physical;
}

}  // namespace

void init() {
    const char* value = std::getenv("CV_INSPECTOR");
    g_enabled.store(value == nullptr || value[0] != '0');
}

bool enabled() { return g_enabled.load(); }

void install_draw_hook() {
    // The inspector's window is drawn by the HUD inspector itself, which gives
    // it to the renderer's inspector; this build has no window to give yet.
}

void display_list_pass(uint8_t*, uint32_t) {}

uint32_t hud_rewrite(uint8_t*, uint32_t) { return 0; }

int census_interval(const char* value) {
    if (value == nullptr) return 0;
    return static_cast<int>(std::strtol(value, nullptr, 10));
}

bool dl_census_selected() {
    static const int interval = census_interval(std::getenv("CV_DL_CENSUS"));
    if (interval <= 0) return false;
    const uint64_t index = g_census_tasks++;
    g_census_last = index;
    return index % static_cast<uint64_t>(interval) == 0;
}

CensusCounts census_counts(uint8_t* rdram, uint32_t list) {
    CensusCounts c;
    uint32_t segments[16] = {};
    uint32_t stack[kCallDepth];
    int depth = 0;
    uint32_t pc = list;
    for (;;) {
        if (c.commands >= kCommandLimit) {
            ++c.left_list_walks;
            break;
        }
        const std::optional<uint32_t> at = resolve(pc, segments);
        if (!at) {
            ++c.left_list_walks;
            break;
        }
        const uint32_t w0 = vuderu::load_u32(rdram, *at);
        const uint32_t w1 = vuderu::load_u32(rdram, *at + 4);
        ++c.commands;
        pc += 8;
        switch (w0 >> 24) {
            case 0x01: ++c.vertex_loads; break;                    // G_VTX
            case 0x05: c.triangles += 1; break;                    // G_TRI1
            case 0x06: case 0x07: c.triangles += 2; break;         // G_TRI2, G_QUAD
            case 0xDA: ++c.matrices; break;                        // G_MTX
            case 0xE4: case 0xE5: case 0xF6: ++c.rects; break;     // G_TEXRECT, G_TEXRECTFLIP, G_FILLRECT
            case 0xDB:                                             // G_MOVEWORD: segment bases
                if (((w0 >> 16) & 0xFF) == 0x06) segments[((w0 & 0xFFFF) >> 2) & 0xF] = w1 & 0x00FFFFFF;
                break;
            case 0xDE:  // G_DL: a call pushes the return address, a branch does not
                ++c.calls;
                if (((w0 >> 16) & 0xFF) == 0) {
                    if (depth == kCallDepth) {
                        ++c.left_list_walks;
                        return c;
                    }
                    stack[depth++] = pc;
                }
                pc = w1;
                break;
            case 0xDF:  // G_ENDDL
                if (depth == 0) return c;
                pc = stack[--depth];
                break;
            default: break;
        }
    }
    return c;
}

void dl_census_record(uint8_t* rdram, uint32_t list) {
    const CensusCounts c = census_counts(rdram, list);
    cvlog::log(cvlog::Renderer,
               "list %llu at 0x%08X: %d commands, %d calls, %d vtx loads, %d tris, %d matrices, %d rects, %d walks "
               "left the list",
               static_cast<unsigned long long>(g_census_last), list, c.commands, c.calls, c.vertex_loads, c.triangles,
               c.matrices, c.rects, c.left_list_walks);
}

}  // namespace cv::hud
