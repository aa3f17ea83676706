// Reordering the mod list by dragging a row: the row hides, a copy follows the
// pointer, a highlighted gap opens where it would land, and the release moves
// the mod in the loader's order.
#include <cmath>
#include <limits>

#include "frontend/mod_menu.h"

namespace vuderuui {
namespace {

// The height of a row: a 120 dp thumbnail with 4 dp of padding above and below.
constexpr float kGapHeight = 128.0f;

}  // namespace

// The tops must ascend, since the search ends at the first row that is no nearer. Tops 0, 136 and
// 272 with probe 150 give distances 150, 14 and 122, so row 1 is returned.
uint32_t nearest_row_index(float probe, const std::vector<float>& row_tops) {
    if (row_tops.empty()) return 0;
    float best = std::fabs(probe - row_tops[0]);
    uint32_t k = 0;
    // Written as a negation so that NaN, which fails the comparison, also returns here.
    if (!(best < std::numeric_limits<float>::max())) return 0;
    for (size_t j = 1; j < row_tops.size(); ++j) {
        const float distance = std::fabs(probe - row_tops[j]);
        if (!(best > distance)) break;
        best = distance;
        k = static_cast<uint32_t>(j);
    }
    return k;
}

// With row 1 of four dragged, positions 0 to 3 use spacers 0, 1, 3 and 4; spacer 2 is left out
// because it borders the same hidden row as spacer 1. The last position can therefore need one
// more spacer than there are rows.
uint32_t gap_spacer_index(uint32_t k, uint32_t dragged) { return k <= dragged ? k : k + 1; }

// Move and End rely on the row tops, start position and drop index that Start stored, so a drag
// must begin with Start.
void ModMenu::mod_dragged(uint32_t row, const EventDrag& drag) {
    if (row >= mod_rows_.size()) return;
    switch (drag.phase) {
        case DragPhase::Start: drag_start(row, drag); break;
        case DragPhase::Move: drag_move(row, drag); break;
        case DragPhase::End: drag_end(row); break;
        default: break;
    }
}

void ModMenu::drag_start(uint32_t row, const EventDrag& drag) {
    const float page_top = get_absolute_top();
    row_tops_.resize(mod_rows_.size());
    // Measured before the row is hidden and a gap opens, since both shift the rows; drag_move
    // compares against these values for the whole drag.
    for (size_t i = 0; i < mod_rows_.size(); ++i) row_tops_[i] = mod_rows_[i]->get_offset_top();
    ModEntryButton& dragged = *mod_rows_[row];
    const float width = dragged.get_client_width();
    const float height = dragged.get_client_height();
    const float top = dragged.get_absolute_top();
    dragged.set_display(Display::None);
    dragged.set_focused(false);

    drag_view_->set_display(Display::Flex);
    show_mod_in(*drag_view_, row);
    drag_view_->set_left(0, Unit::Px);
    drag_view_->set_top(top - page_top, Unit::Px);
    drag_view_->set_width(width, Unit::Px);
    drag_view_->set_height(height, Unit::Px);

    drag_start_y_ = drag.y;
    drag_view_top_ = top;
    drop_index_ = row;
    spacers_[row]->set_target_height(kGapHeight, false);
    spacers_[row]->set_highlighted(true);
    spacers_.back()->set_target_height(kGapHeight, false);
}

void ModMenu::drag_move(uint32_t row, const EventDrag& drag) {
    const float page_top = get_absolute_top();
    const float scroll = list_scroll_->get_scroll_top();
    const float dy = drag.y - drag_start_y_;
    drag_view_->set_left(0, Unit::Px);
    drag_view_->set_top(drag_view_top_ + dy - page_top, Unit::Px);
    // Adds the scroll so that the result compares with tops taken once at the start: a copy that
    // began at 300 and moved by 150, with page top 100 and scroll 40, gives 390.
    const float probe = scroll + (drag_view_top_ + dy) - page_top;
    const uint32_t k = nearest_row_index(probe, row_tops_);
    if (k == drop_index_) return;
    // Looked up before drop_index_ changes, or the old gap could no longer be found and closed.
    ModEntrySpacer& old_gap = *spacers_[gap_spacer_index(drop_index_, row)];
    old_gap.set_target_height(0, true);
    old_gap.set_highlighted(false);
    drop_index_ = k;
    ModEntrySpacer& gap = *spacers_[gap_spacer_index(k, row)];
    gap.set_target_height(kGapHeight, true);
    gap.scroll_into_view(true);
    gap.set_highlighted(true);
}

void ModMenu::drag_end(uint32_t row) {
    ModEntryButton& dragged = *mod_rows_[row];
    dragged.set_display(Display::Block);
    dragged.set_selected(false);
    ModEntrySpacer& gap = *spacers_[gap_spacer_index(drop_index_, row)];
    gap.set_target_height(0, false);
    gap.set_highlighted(false);
    drag_view_->set_display(Display::None);

    // Reads mods_[row] before the reload below, after which that index may hold another mod.
    vuderu::mods::set_mod_index(game_mod_id_, mods_[row].mod_id, drop_index_);
    mods_ = vuderu::mods::get_all_mod_details(game_mod_id_);
    // The row widgets keep their places; each is refilled with the mod that now has its index.
    for (size_t i = 0; i < mod_rows_.size() && i < mods_.size(); ++i) show_mod_in(*mod_rows_[i], i);
    mod_selected(static_cast<int32_t>(drop_index_));
    if (drop_index_ + 1 < mod_rows_.size())
        mod_rows_[drop_index_]->scroll_into_view(true);
    else
        spacers_.back()->scroll_into_view(true);
    spacers_.back()->set_target_height(0, false);
}

}  // namespace vuderuui
