#include "frontend/own_message_box.h"

#include <fcntl.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "common/printable.h"
#include "frontend/box_text.h"
#include "frontend/desktop_box.h"
#include "frontend/own_box_layout.h"

namespace vuderuui {
namespace {

namespace fs = std::filesystem;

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

void draw(SDL_Window* window, TTF_Font* font, const OwnBoxLayout& layout, bool pressed) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr) return;
    fill(s, {0, 0, s->w, s->h}, 0xF6, 0xF5, 0xF4);
    int y = kOwnBoxMargin;
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    for (const std::string& line : layout.title_lines) {
        draw_text(s, font, line, kOwnBoxMargin, y);
        y += layout.line_height;
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    y += layout.line_height / 2;
    fill(s, {kOwnBoxMargin, y - layout.line_height / 4, layout.width - 2 * kOwnBoxMargin, 1}, 0xC8, 0xC8, 0xC8);
    for (const std::string& line : layout.lines) {
        draw_text(s, font, line, kOwnBoxMargin, y);
        y += layout.line_height;
    }
    const SDL_Rect& b = layout.button;
    fill(s, b, 0x90, 0x90, 0x90);
    const uint8_t face = pressed ? 0xD0 : 0xE8;
    fill(s, {b.x + 1, b.y + 1, b.w - 2, b.h - 2}, face, face, face);
    const int label = own_box_text_width(font, "OK");
    draw_text(s, font, "OK", b.x + (b.w - label) / 2, b.y + (b.h - TTF_FontHeight(font)) / 2);
    SDL_UpdateWindowSurface(window);
}

bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// The environment's value of `name`, or null when it is unset or empty.
const char* environment_value(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// How the reasons that no display could be reached begin (own_box_found_no_display).
constexpr const char* kNoDisplayStarts[] = {"neither the display ", "the display ", "there is no desktop"};

// Why no window could be opened on the display the environment names (SDL found
// none there that answered).
std::string display_not_reached() {
    const char* x = environment_value("DISPLAY");
    const char* wayland = environment_value("WAYLAND_DISPLAY");
    const auto quoted = [](const char* name) { return "\"" + cvlog::printable(name) + "\""; };
    if (x != nullptr && wayland != nullptr)
        return kNoDisplayStarts[0] + quoted(x) + " (DISPLAY) nor " + quoted(wayland) +
               " (WAYLAND_DISPLAY) could be reached";
    if (x != nullptr) return kNoDisplayStarts[1] + quoted(x) + " (DISPLAY) could not be reached";
    if (wayland != nullptr) return kNoDisplayStarts[1] + quoted(wayland) + " (WAYLAND_DISPLAY) could not be reached";
    return desktop_box_unavailable_reason();  // begins as kNoDisplayStarts[2]
}

// Shows the box until the player closes it; an empty answer, or why it could not be shown.
std::string show(int status_fd, const std::string& title, const std::string& text) {
    // The window's class, apart from the game window's (SDL reads it at start).
    setenv("SDL_VIDEO_X11_WMCLASS", "cv-message-box", 1);
    // The window's own pixels, drawn on the CPU: no OpenGL (SDL would first
    // open a hidden window to try it).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_PING, "0");
    // A quit request (SIGTERM, SIGINT) ends the box at once, whatever it is
    // doing: SDL would make it an event, read only once the box is up, and
    // never while it waits for a display that does not answer.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* asked = environment_value("SDL_VIDEODRIVER");
    const bool desktop_driver = asked == nullptr || std::strcmp(asked, "x11") == 0 || std::strcmp(asked, "wayland") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string sdl = SDL_GetError();
        return desktop_driver ? display_not_reached() + " (" + sdl + ")" : "no window could be opened (" + sdl + ")";
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        // Chosen, or what SDL fell back on where no display answered.
        if (asked != nullptr) return std::string("SDL's video driver \"") + driver + "\" shows no window";
        return display_not_reached();
    }
    if (TTF_Init() != 0) return std::string("no text could be drawn (") + TTF_GetError() + ")";
    const fs::path file = font_file();
    Font font{TTF_OpenFont(file.c_str(), kOwnBoxLargestFont)};
    if (font.font == nullptr) return "its font " + file.string() + " could not be read (" + TTF_GetError() + ")";
    SDL_Rect screen{0, 0, 800, 600};
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0) SDL_GetDisplayBounds(0, &screen);
    const OwnBoxLayout layout = lay_out_own_box(font.font, screen, title, text, where_the_whole_text_is());
    SDL_Window* window = SDL_CreateWindow(title.c_str(), screen.x + (screen.w - layout.width) / 2,
                                          screen.y + std::max(0, (screen.h - layout.height) / 2), layout.width,
                                          layout.height, SDL_WINDOW_SHOWN);
    if (window == nullptr) return std::string("no window could be opened (") + SDL_GetError() + ")";
    SDL_RaiseWindow(window);
    draw(window, font.font, layout, false);
    tell(status_fd, "shown");
    ::close(status_fd);
    bool pressed = false;
    for (;;) {
        // Polled, not waited for: SDL's wait wakes itself with an event it sends
        // to the window over a second connection, which the X server may take
        // after the window was destroyed on the first; the BadWindow it answers
        // with then ends the box with Xlib's exit status 1 once it was closed.
        SDL_Event e;
        if (SDL_PollEvent(&e) == 0) {
            SDL_Delay(10);
            continue;
        }
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) break;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                draw(window, font.font, layout, pressed);
        } else if (e.type == SDL_KEYDOWN) {
            if (own_box_closes_on_key(e.key.keysym.sym)) break;
        } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            pressed = inside(layout.button, e.button.x, e.button.y);
            draw(window, font.font, layout, pressed);
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
            if (pressed && inside(layout.button, e.button.x, e.button.y)) break;
            // Said of each click it took that left it up (tests wait on it, not on a time).
            std::fprintf(stderr, "[cv-ui] message box: the click at %d,%d missed its OK button\n", e.button.x,
                         e.button.y);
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

bool own_box_closes_on_key(int keycode) {
    return keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER || keycode == SDLK_SPACE || keycode == SDLK_ESCAPE;
}

bool own_box_found_no_display(const char* why) {
    for (const char* start : kNoDisplayStarts)
        if (why != nullptr && std::strncmp(why, start, std::strlen(start)) == 0) return true;
    return false;
}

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

OwnBoxArguments parse_own_box_arguments(int argc, char** argv) {
    OwnBoxArguments out;
    if (argc != 5) {
        out.error = std::string(kOwnBoxArgument) + " takes 3 arguments (a status descriptor, a title and a text), not " +
                    std::to_string(std::max(0, argc - 2));
        return out;
    }
    // Decimal digits alone, within an int: no sign, blank or other character.
    const std::string fd = argv[2];
    long long value = 0;
    bool number = !fd.empty() && fd.size() <= 10;
    for (const char c : fd) {
        if (c < '0' || c > '9') number = false;
        if (number) value = value * 10 + (c - '0');
    }
    if (!number || value > std::numeric_limits<int>::max()) {
        out.error = std::string(kOwnBoxArgument) + ": the status descriptor \"" + cvlog::printable(fd) +
                    "\" is not a whole number from 0 to " + std::to_string(std::numeric_limits<int>::max());
        return out;
    }
    out.status_fd = static_cast<int>(value);
    out.title = argv[3];
    out.text = argv[4];
    return out;
}

int run_own_box_process(int argc, char** argv) {
    OwnBoxArguments arguments = parse_own_box_arguments(argc, argv);
    if (arguments.error.empty() && ::fcntl(arguments.status_fd, F_GETFD) < 0)
        arguments.error = std::string(kOwnBoxArgument) + ": the status descriptor " +
                          std::to_string(arguments.status_fd) + " is not open";
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "error: %s\n", arguments.error.c_str());
        return 2;
    }
    const std::string why = show(arguments.status_fd, arguments.title, arguments.text);
    TTF_Quit();
    SDL_Quit();
    if (why.empty()) return 0;
    tell(arguments.status_fd, "error: " + why);
    return 2;
}

}  // namespace vuderuui
