/*
 * Decides when a display list is to be surveyed and logs what it holds. print_display_list_census
 * runs a pass that neither writes to RDRAM nor collects elements; during that walk the pass calls
 * back into the describe_ functions and find_or_append here, and the gathered texts and counts are
 * then logged. census_due has to come before the print, since it advances the shared count from
 * which the logged list number is taken.
 */
#include "port/hud/dl_census.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/log.h"
#include "port/hud/display_list_walker.h"
#include "port/port_system.h"

namespace cv::hud {

namespace {

constexpr size_t kListedRects = 40;
detail::HudState& st() { return port_system().hud; }

std::string formatted(const char* format, auto... values) {
    // Longer texts are cut to 159 characters. The values go through C varargs, so their types must
    // match the format.
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

int census_interval(const char* value) {
    if (value == nullptr) return 0;
    // Text that does not start with a number gives 0, which turns the census off; "30x" gives 30.
    return static_cast<int>(std::strtol(value, nullptr, 10));
}

bool census_due_at(int interval, uint64_t& count) {
    if (interval <= 0) return false;
    // The count is advanced after the test, so an interval of 3 is due at counts 0, 3 and 6. While
    // the census is off the count stays still.
    return count++ % static_cast<uint64_t>(interval) == 0;
}

bool census_due() {
    // Read once per process; changing the variable later has no effect.
    static const int interval = census_interval(std::getenv("CV_DL_CENSUS"));
    return census_due_at(interval, st().census_count);
}

std::string describe_viewport(const float (&v)[4]) {
    const double sx = v[0], sy = v[1], tx = v[2], ty = v[3];
    // The scale is half the extent around the centre and may be negative for a mirrored axis,
    // hence fabs. Scale 160 around 160 gives x 0.0..320.0.
    return formatted("scale %.1f,%.1f trans %.1f,%.1f -> x %.1f..%.1f y %.1f..%.1f", sx, sy, tx, ty,
                     tx - std::fabs(sx), tx + std::fabs(sx), ty - std::fabs(sy), ty + std::fabs(sy));
}

std::string describe_scissor(uint32_t w0, uint32_t w1) {
    return formatted("%.1f,%.1f..%.1f,%.1f mode %u", ((w0 >> 12) & 0xFFF) * 0.25, (w0 & 0xFFF) * 0.25,
                     ((w1 >> 12) & 0xFFF) * 0.25, (w1 & 0xFFF) * 0.25, w1 >> 24);
}

std::string describe_projection(const uint8_t* rdram, uint32_t address, bool load) {
    const auto m = [&](int i) { return read_fixed_matrix_element(rdram, address, i); };
    const char* prefix = load ? "load" : "mul ";
    const double m0 = m(0), m5 = m(5), m10 = m(10), m11 = m(11), m14 = m(14), m15 = m(15);
    // A perspective matrix takes w from z (m11) and has no constant part (m15). Anything else is
    // printed as ortho. For a multiply this describes the operand, not the product.
    if (m0 != 0 && m11 != 0 && m15 == 0) {
        // Dividing by -m11 removes the matrix's overall scale. For near 10 and far 30, m10 is -2
        // and m14 is -30 with m11 = -1, so a / (b - 1) = 10 and a / (b + 1) = 30.
        const double a = m14 / -m11, b = m10 / -m11;
        return formatted("%s persp aspect %.4f fovy %.2f near %.1f far %.1f", prefix, m5 / m0,
                         2 * std::atan(-m11 / m5) * 180 / 3.14159265358979, a / (b - 1), a / (b + 1));
    }
    return formatted("%s ortho sx %.5f sy %.5f tx %.3f ty %.3f", prefix, m0, m5, m(12), m(13));
}

// Entries are told apart by their text, so matrices that differ only beyond the printed digits
// share one entry. The index returned stays valid because entries are only appended.
int32_t find_or_append(std::vector<std::string>& texts, const std::string& text) {
    const auto found = std::find(texts.begin(), texts.end(), text);
    if (found != texts.end()) return static_cast<int32_t>(found - texts.begin());
    texts.push_back(text);
    return static_cast<int32_t>(texts.size() - 1);
}

void print_display_list_census(const uint8_t* rdram, uint32_t list) {
    DisplayListPass pass(rdram, nullptr, false);
    pass.walk(list, 0);
    cvlog::log(cvlog::Renderer, "list %llu at 0x%08X: %d commands, %d calls, %d vtx loads, %d tris, %d matrices, %zu rects, %d walks left "
         "the list",
         static_cast<unsigned long long>(st().census_count == 0 ? 0 : st().census_count - 1), list, pass.commands,
         pass.list_commands, pass.vertex_loads, pass.triangles, pass.matrix_loads, pass.census_rects.size(),
         pass.left_list_walks);
    for (const auto& [w0, w1] : pass.movewords) cvlog::log(cvlog::Renderer, "  G_MOVEWORD %08X %08X", w0, w1);
    for (uint32_t start : pass.left_list_starts) {
        // The segment comes from the raw start address. Its base is the one in force at the end of
        // the walk, which may differ from the one used when the list was entered.
        const unsigned segment = (start >> 24) & 0xF;
        cvlog::log(cvlog::Renderer, "  left the list: walk from 0x%08X (segment %u base 0x%08X)", start, segment, pass.segments[segment]);
    }
    for (uint32_t image : pass.colour_images) cvlog::log(cvlog::Renderer, "  colour image 0x%08X", image);
    for (size_t i = 0; i < pass.viewport_texts.size(); ++i) cvlog::log(cvlog::Renderer, "  viewport %zu: %s", i, pass.viewport_texts[i].c_str());
    for (size_t i = 0; i < pass.scissor_texts.size(); ++i) cvlog::log(cvlog::Renderer, "  scissor %zu: %s", i, pass.scissor_texts[i].c_str());
    for (size_t i = 0; i < pass.projection_texts.size(); ++i)
        cvlog::log(cvlog::Renderer, "  projection %zu: %s (%d tris)", i, pass.projection_texts[i].c_str(),
             i < pass.projection_triangles.size() ? pass.projection_triangles[i] : 0);
    // Just the first kListedRects are written out; the line after the loop gives the number left.
    for (size_t i = 0; i < std::min(kListedRects, pass.census_rects.size()); ++i) {
        const CensusRect& r = pass.census_rects[i];
        const bool fill = r.kind == 'F';
        cvlog::log(cvlog::Renderer, "  %s %.1f,%.1f..%.1f,%.1f %s 0x%08X scissor %d", fill ? "fill" : "tex ", r.ulx, r.uly, r.lrx, r.lry,
             fill ? "colour" : "image", r.value, r.scissor);
    }
    if (pass.census_rects.size() > kListedRects) cvlog::log(cvlog::Renderer, "  ... %zu more rects", pass.census_rects.size() - kListedRects);
}

}  // namespace cv::hud
