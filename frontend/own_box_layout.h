#pragma once
// Where everything of the program's own message box goes (own_message_box.h):
// the title and the text wrapped (box_lines.h) in the largest font, from 15
// pixels down to 9, at which the box fits the screen with its OK button at the
// bottom right; a text taller than that even at 9 pixels is cut where the
// screen ends, its last lines saying where all of it is.

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

namespace vuderuui {

inline constexpr int kOwnBoxMargin = 20;
inline constexpr int kOwnBoxLargestFont = 15;
inline constexpr int kOwnBoxSmallestFont = 9;

struct OwnBoxLayout {
    int width = 0, height = 0;
    int font_size = 0;
    std::vector<std::string> title_lines, lines;
    int line_height = 0;
    SDL_Rect button{};  // in window coordinates
};

// The box for a screen (its usable bounds) in `font`, whose size it sets to
// the one chosen; `rest` is the note a cut text ends with.
OwnBoxLayout lay_out_own_box(TTF_Font* font, const SDL_Rect& screen, const std::string& title, const std::string& text,
                             const std::string& rest);

// The width of `s` in `font` at its size, in pixels.
int own_box_text_width(TTF_Font* font, const std::string& s);

}  // namespace vuderuui
