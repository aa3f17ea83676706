/*
 * Shows each display list to the HUD inspector, then passes the task on to the wrapped renderer.
 */
#include "port/census_context.h"

#include "port/hud_inspector.h"

namespace cv {

CensusContext::CensusContext(uint8_t* rdram, std::unique_ptr<n64os::renderer::RendererContext> inner)
    : rdram_(rdram), inner_(std::move(inner)) {
    setup_status_ = inner_->setup_status();
    chosen_api_ = inner_->selected_graphics_api();
}

void CensusContext::send_dl(const n64os::OSTask* task) {
    const uint32_t list = task->data_ptr;
    hud::run_hud_pass(rdram_, list);
    const uint32_t replacement = hud::rewrite_hud_list(rdram_, list);
    // The census reads the game's list, not the rewritten one.
    if (hud::census_due()) hud::print_display_list_census(rdram_, list);
    // Zero means there is no rewritten list.
    if (replacement == 0) {
        inner_->send_dl(task);
        return;
    }
    n64os::OSTask copy = *task;  // the game's own record stays as it is
    copy.data_ptr = replacement;
    inner_->send_dl(&copy);
}

}  // namespace cv
