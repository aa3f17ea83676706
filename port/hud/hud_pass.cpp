/*
 * Walks a task's display list once through DisplayListPass and turns the 2D elements it found into
 * a frame for the inspector. run_hud_pass calls begin, add and publish in that order; the frame is
 * built in current_frame without the lock, and only publish copies it to published_frame under
 * hud_mutex. Building therefore belongs to one thread, while readers take a copy or hold the lock.
 */
#include "port/hud/hud_pass.h"
#include "port/port_system.h"

#include <atomic>
#include <cstdlib>
#include <unordered_set>

#include "common/log.h"
#include "port/hud/display_list_walker.h"
#include "port/hud/hud_classes.h"
#include "port/hud_inspector.h"

namespace cv::hud {

namespace {

constexpr size_t kLoggedKeys = 2000;

detail::HudState& st() { return port_system().hud; }

void log_element(const PassElement& e) {
    // The size is tested before the insert, so the set stops growing at the cap. A key is logged
    // once, with the position it had when first seen.
    if (st().logged_keys.size() >= kLoggedKeys || !st().logged_keys.insert(e.key).second) return;
    cvlog::log(cvlog::El, "%s %s x %.0f..%.0f y %.0f..%.0f %s", e.key.c_str(), e.label.c_str(), e.x0, e.x1, e.y0,
               e.y1, e.rect ? "rect" : "tris");
}

}  // namespace

std::mutex& hud_mutex() { return st().mutex; }

// The three readings differ on "0" and on empty text: this one is off for "0" and on for empty
// text, on_when_set is on for both, and the last is off for both.
bool on_unless_leading_zero(const char* value) { return value == nullptr || value[0] != '0'; }
bool on_when_set(const char* value) { return value != nullptr; }
bool on_unless_empty_or_leading_zero(const char* value) {
    return value != nullptr && value[0] != '\0' && value[0] != '0';
}

bool inspector_enabled() { return st().inspector_enabled.load(); }
void set_inspector_enabled(bool on) { st().inspector_enabled.store(on); }

bool full_frame_enabled() {
    // A static initialiser, so the variable is read and the choice logged once; later changes to
    // the environment have no effect.
    static const bool on = [] {
        const bool full = on_unless_leading_zero(std::getenv("CV_FULL_FRAME"));
        cvlog::log(cvlog::General, "CV_FULL_FRAME: overscan scissors are %s",
                   full ? "drawn full frame" : "left as the game sets them (CV_FULL_FRAME=0)");
        return full;
    }();
    return on;
}

bool elements_log_enabled() {
    static const bool on = on_when_set(std::getenv("CV_HUD_ELEMENTS_LOG"));
    return on;
}

void begin_hud_frame(int32_t state) {
    if (!inspector_enabled()) return;
    apply_test_override();
    st().current_frame.state = state;
    // Incremented before use, so the first frame is number 1 and 0 stays free to mean that there
    // is none yet.
    st().current_frame.number = ++st().frame_counter;
    st().current_frame.elements.clear();
}

void add_hud_frame_element(const std::string& key, const std::string& label, float x0, float x1, float y0, float y1,
                           bool perspective, int32_t builtin_class, bool rect) {
    // Elements beyond the limit are dropped without a message; the frame is still published.
    if (!inspector_enabled() || st().current_frame.elements.size() >= HudFrame::kMaxElements) return;
    // The struct has rect before builtin_class, the parameters the other way round; keep the
    // struct's order here.
    st().current_frame.elements.push_back(HudElement{key, label, x0, x1, y0, y1, perspective, rect, builtin_class});
}

void publish_hud_frame() {
    if (!inspector_enabled()) return;
    std::lock_guard lock(hud_mutex());
    st().published_frame = st().current_frame;
}

HudFrame published_hud_frame() {
    std::lock_guard lock(hud_mutex());
    return st().published_frame;
}

// The reference is good only while the lock is held, as publish_hud_frame assigns to the same
// object.
const HudFrame& published_hud_frame_locked() { return st().published_frame; }

void run_hud_pass(uint8_t* rdram, uint32_t list) {
    const bool full = full_frame_enabled();
    const bool insp = inspector_enabled();
    if (!full && !insp) return;
    DisplayListPass pass(rdram, full ? rdram : nullptr, insp);
    pass.walk(list, 0);
    // The count is tested first, so a list without snapped scissors does not use up the report.
    if (pass.snapped_scissors > 0 && st().snap_reported.allow()) {
        cvlog::log(cvlog::General, "CV_FULL_FRAME: first list with an overscan scissor: %d snapped",
                   pass.snapped_scissors);
    }
    if (!insp) return;
    begin_hud_frame(0);
    const bool log = elements_log_enabled();
    for (const PassElement& e : pass.elements) {
        // The built-in class alone; an override is not reflected in the published element.
        const int32_t builtin = builtin_hud_class(e.key.c_str());
        if (log) log_element(e);
        add_hud_frame_element(e.key, e.label, e.x0, e.x1, e.y0, e.y1, false, builtin, e.rect);
    }
    // Published even when the list had no elements, so readers do not keep seeing an older
    // frame's.
    publish_hud_frame();
    if (!pass.elements.empty() && st().elements_reported.allow()) {
        cvlog::log(cvlog::General, "HUD inspector: first frame with 2D elements: %zu", pass.elements.size());
    }
}

}  // namespace cv::hud
