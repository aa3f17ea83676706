#pragma once
// A virtual X server (Xvfb) of our own: it picks a free display and reports its
// number through a pipe once it accepts connections, so nothing has to wait blindly.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace rhitest {

class VirtualDisplay {
public:
    // A screen of `width` x `height` pixels (24-bit colour); `font_path`, when
    // given, is the server's font path in place of the system's (X core fonts:
    // "built-ins" leaves the server only its own two).
    explicit VirtualDisplay(int width = 320, int height = 240, const std::string& font_path = "");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when no server could be started (Xvfb missing).
    const std::string& name() const { return name_; }
    // The server's process id (-1: none). It ends with the test program, however
    // that ends, and with this object on the thread that made it.
    pid_t pid() const { return pid_; }

    // Sends SDL's video to this server (the X11 driver) and starts SDL with
    // `sdlInitFlags`; false when SDL could not start (SDL_GetError says why).
    bool startSDL(uint32_t sdlInitFlags) const;

    // A display that takes connections and never answers them, as a server
    // that hangs does (the server is stopped), until `answer_again`.
    void stop_answering() const;
    void answer_again() const;

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace rhitest
