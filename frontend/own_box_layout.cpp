#include "frontend/own_box_layout.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "frontend/box_lines.h"

namespace vuderuui {
namespace {

constexpr int kMaxWidth = 560;  // the box's widest, where the screen allows
constexpr int kMinWidth = 300;
constexpr int kScreenGap = 20;  // kept free on each side of the screen
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 32;

// The box laid out at `size`; false when it is taller than the screen. With
// `cut`, the text is cut to fit instead, its last lines `rest`.
bool lay_out(TTF_Font* font, int size, const SDL_Rect& screen, const std::string& title, const std::string& text,
             const std::string* rest, OwnBoxLayout& out) {
    TTF_SetFontSize(font, size);
    out.font_size = size;
    const int widest = std::max(kMinWidth, std::min(kMaxWidth, screen.w - 2 * kScreenGap));
    const int room = widest - 2 * kOwnBoxMargin;
    const TextWidth measure = [font](const std::string& s) { return own_box_text_width(font, s); };
    out.line_height = std::max(1, TTF_FontLineSkip(font));
    // The lines the screen has room for beside the margins, the rule and the button.
    const int fixed = kOwnBoxMargin + out.line_height / 2 + kOwnBoxMargin + kButtonHeight + kOwnBoxMargin;
    const auto lines_room = static_cast<std::size_t>(std::max(2, (screen.h - 2 * kScreenGap - fixed) / out.line_height));
    out.title_lines = box_lines(title, room, measure, std::max<std::size_t>(1, lines_room / 4)).lines;
    const std::size_t text_room = lines_room - out.title_lines.size();
    bool fits = true;
    if (rest != nullptr) {
        out.lines = box_lines_within(text, room, measure, text_room, *rest);
    } else {
        BoxLines lines = box_lines(text, room, measure, text_room);
        fits = !lines.cut;
        out.lines = std::move(lines.lines);
    }
    int used = 0;
    for (const auto* group : {&out.title_lines, &out.lines})
        for (const std::string& line : *group) used = std::max(used, measure(line));
    out.width = std::max(kMinWidth, std::min(widest, used + 2 * kOwnBoxMargin));
    out.height = static_cast<int>(out.title_lines.size() + out.lines.size()) * out.line_height + fixed;
    out.button = {out.width - kOwnBoxMargin - kButtonWidth, out.height - kOwnBoxMargin - kButtonHeight, kButtonWidth,
                  kButtonHeight};
    return fits;
}

}  // namespace

int own_box_text_width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

OwnBoxLayout lay_out_own_box(TTF_Font* font, const SDL_Rect& screen, const std::string& title, const std::string& text,
                             const std::string& rest) {
    OwnBoxLayout layout;
    if (lay_out(font, kOwnBoxLargestFont, screen, title, text, nullptr, layout)) return layout;
    // A text too tall even at the smallest size is cut at once, not wrapped at every size between.
    if (!lay_out(font, kOwnBoxSmallestFont, screen, title, text, nullptr, layout)) {
        lay_out(font, kOwnBoxSmallestFont, screen, title, text, &rest, layout);
        return layout;
    }
    for (int size = kOwnBoxLargestFont - 1; size > kOwnBoxSmallestFont; --size)
        if (lay_out(font, size, screen, title, text, nullptr, layout)) return layout;
    lay_out(font, kOwnBoxSmallestFont, screen, title, text, nullptr, layout);
    return layout;
}

}  // namespace vuderuui
