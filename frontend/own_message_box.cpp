#include "frontend/own_message_box.h"

#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "frontend/box_lines.h"

namespace vuderuui {
namespace {

namespace fs = std::filesystem;

constexpr int kMargin = 20;
constexpr int kMaxWidth = 560;  // the box's widest, where the screen allows
constexpr int kMinWidth = 300;
constexpr int kScreenGap = 20;   // kept free on each side of the screen
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 32;
constexpr int kLargestFont = 15;
constexpr int kSmallestFont = 9;

const SDL_Color kText{0x20, 0x20, 0x20, 0xFF};

void tell(int fd, const std::string& line) {
    std::string out = line + "\n";
    const char* p = out.data();
    std::size_t left = out.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// The menus' font beside the program ("assets"), else Debian's Lato.
fs::path font_file() {
    std::error_code ec;
    const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "assets" / "LatoLatin-Regular.ttf";
    if (!ec && fs::exists(beside, ec)) return beside;
    return "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
}

struct Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font != nullptr) TTF_CloseFont(font);
    }
};

// Where everything of the box goes, in window coordinates.
struct Layout {
    int width = 0, height = 0;
    std::vector<std::string> title_lines, lines;
    int line_height = 0;
    SDL_Rect button{};
};

int text_width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The box laid out at `size` for a screen of `screen`; false when it is taller than the screen.
bool lay_out(TTF_Font* font, int size, const SDL_Rect& screen, const std::string& title, const std::string& text,
             Layout& out) {
    TTF_SetFontSize(font, size);
    const int widest = std::max(kMinWidth, std::min(kMaxWidth, screen.w - 2 * kScreenGap));
    const int room = widest - 2 * kMargin;
    const TextWidth measure = [font](const std::string& s) { return text_width(font, s); };
    out.line_height = TTF_FontLineSkip(font);
    out.title_lines = box_lines(title, room, measure);
    out.lines = box_lines(text, room, measure);
    int used = 0;
    for (const auto* group : {&out.title_lines, &out.lines})
        for (const std::string& line : *group) used = std::max(used, measure(line));
    out.width = std::max(kMinWidth, std::min(widest, used + 2 * kMargin));
    const int text_height =
        static_cast<int>(out.title_lines.size() + out.lines.size()) * out.line_height + out.line_height / 2;
    out.height = kMargin + text_height + kMargin + kButtonHeight + kMargin;
    out.button = {out.width - kMargin - kButtonWidth, out.height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};
    return out.height <= screen.h - 2 * kScreenGap;
}

void draw_text(SDL_Surface* target, TTF_Font* font, const std::string& line, int x, int y) {
    if (line.empty()) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), kText);
    if (glyphs == nullptr) return;
    SDL_Rect at{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, target, &at);
    SDL_FreeSurface(glyphs);
}

void fill(SDL_Surface* s, const SDL_Rect& r, uint8_t red, uint8_t green, uint8_t blue) {
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, red, green, blue));
}

void draw(SDL_Window* window, TTF_Font* font, const Layout& layout, bool pressed) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr) return;
    fill(s, {0, 0, s->w, s->h}, 0xF6, 0xF5, 0xF4);
    int y = kMargin;
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    for (const std::string& line : layout.title_lines) {
        draw_text(s, font, line, kMargin, y);
        y += layout.line_height;
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    y += layout.line_height / 2;
    fill(s, {kMargin, y - layout.line_height / 4, layout.width - 2 * kMargin, 1}, 0xC8, 0xC8, 0xC8);
    for (const std::string& line : layout.lines) {
        draw_text(s, font, line, kMargin, y);
        y += layout.line_height;
    }
    const SDL_Rect& b = layout.button;
    fill(s, b, 0x90, 0x90, 0x90);
    const uint8_t face = pressed ? 0xD0 : 0xE8;
    fill(s, {b.x + 1, b.y + 1, b.w - 2, b.h - 2}, face, face, face);
    const int label = text_width(font, "OK");
    draw_text(s, font, "OK", b.x + (b.w - label) / 2, b.y + (b.h - TTF_FontHeight(font)) / 2);
    SDL_UpdateWindowSurface(window);
}

bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Shows the box until the player closes it; an empty answer, or why it could not be shown.
std::string show(int status_fd, const std::string& title, const std::string& text) {
    // The window's class, apart from the game window's (SDL reads it at start).
    setenv("SDL_VIDEO_X11_WMCLASS", "cv-message-box", 1);
    // The window's own pixels, drawn on the CPU: no OpenGL (SDL would first
    // open a hidden window to try it).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_PING, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("no window could be opened (") + SDL_GetError() + ")";
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return std::string("SDL's video driver \"") + driver + "\" shows no window";
    if (TTF_Init() != 0) return std::string("no text could be drawn (") + TTF_GetError() + ")";
    const fs::path file = font_file();
    Font font{TTF_OpenFont(file.c_str(), kLargestFont)};
    if (font.font == nullptr) return "its font " + file.string() + " could not be read (" + TTF_GetError() + ")";
    SDL_Rect screen{0, 0, 800, 600};
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0) SDL_GetDisplayBounds(0, &screen);
    Layout layout;
    for (int size = kLargestFont; !lay_out(font.font, size, screen, title, text, layout) && size > kSmallestFont;)
        --size;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), screen.x + (screen.w - layout.width) / 2,
                                          screen.y + std::max(0, (screen.h - layout.height) / 2), layout.width,
                                          std::min(layout.height, screen.h), SDL_WINDOW_SHOWN);
    if (window == nullptr) return std::string("no window could be opened (") + SDL_GetError() + ")";
    SDL_RaiseWindow(window);
    draw(window, font.font, layout, false);
    tell(status_fd, "shown");
    ::close(status_fd);
    bool pressed = false;
    for (;;) {
        SDL_Event e;
        if (SDL_WaitEvent(&e) == 0) break;
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) break;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                draw(window, font.font, layout, pressed);
        } else if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE || k == SDLK_ESCAPE) break;
        } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            pressed = inside(layout.button, e.button.x, e.button.y);
            draw(window, font.font, layout, pressed);
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
            if (pressed && inside(layout.button, e.button.x, e.button.y)) break;
            pressed = false;
            draw(window, font.font, layout, pressed);
        }
    }
    SDL_DestroyWindow(window);
    return {};
}

std::string& stand_in() {
    static std::string path;
    return path;
}

}  // namespace

void set_own_box_program(const std::string& path) { stand_in() = path; }

const std::string& own_box_program() {
    static const std::string self = [] {
        std::error_code ec;
        return fs::read_symlink("/proc/self/exe", ec).string();
    }();
    return stand_in().empty() ? self : stand_in();
}

std::vector<std::string> own_box_arguments(const std::string& program, int status_fd, const std::string& title,
                                           const std::string& text) {
    return {program, kOwnBoxArgument, std::to_string(status_fd), title, text};
}

int run_own_box_process(int argc, char** argv) {
    if (argc != 5) return 2;
    char* end = nullptr;
    const long fd = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || fd < 0) return 2;
    const int status_fd = static_cast<int>(fd);
    const std::string why = show(status_fd, argv[3], argv[4]);
    TTF_Quit();
    SDL_Quit();
    if (why.empty()) return 0;
    tell(status_fd, "error: " + why);
    return 2;
}

}  // namespace vuderuui
