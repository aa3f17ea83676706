#pragma once
// The program's one log: a message per call on standard error, written in one
// piece and flushed at once, each line under its area's tag.
//
//   cvlog::log(cvlog::Audio, "device: asked %u Hz", rate);   // "[cv-audio] device: asked 48000 Hz"
//
// The format is checked at compile time. A trailing newline is added when the
// message has none; every line of a message of several lines carries the tag.
// Every message, tagged or verbatim, passes `cvlog::printable_message` on its way
// out: no control byte reaches the terminal raw, whatever its call let through.
// Outside text is still made printable where it is formatted (`cvlog::printable`).
//
// Texts the program promises word for word (what scripts and users read: the
// argument errors, the mod loader's lines, the runtime's fatal exits) go through
// `cvlog::verbatim` instead, untagged, on the stream they are promised on:
//
//   cvlog::verbatim(cvlog::Stream::Out, "Loading mod %s\n", id);

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace cvlog {

// One category per area, each with a tag of its own: the tag is what a reader
// greps for. The port, and what has no area of its own, writes under "[cv]".
enum Category : uint8_t {
    General,   // [cv]       the port and anything without an area of its own
    Runtime,   // [cv-runtime] code sections, dump, saves, configuration
    Os,        // [cv-os]    the OS emulation's threads, queues and events
    Game,      // [cv-game]  game code: host-safety reports naming a routine
    Input,     // [cv-input] bindings, profiles, controllers
    Frontend,  // [cv-ui]    menus and the document engine
    Mods,      // [cv-mods]  the mod loader and mod code
    Renderer,  // [cv-dl]    display lists and the frame pipeline
    Audio,     // [cv-audio] sound output, resampling, statistics
    Load,      // [cv-load]  code and data files the game loads
    Hud,       // [cv-hud]   the HUD inspector
    El,        // [cv-el]    the frontend's element model
    Ai,        // [cv-ai]    the audio interface
    Lzrv,      // [cv-lzrv]  the LZ decompressor
    Rsp,       // [rsp]      the RSP and its microcode
    kCategoryCount
};

// The tag a category's lines begin with, brackets included.
const char* tag(Category category);

[[gnu::format(printf, 2, 3)]] void log(Category category, const char* format, ...);

// The same, to another stream (a test's capture, a statistics sink).
[[gnu::format(printf, 3, 4)]] void log_to(std::FILE* out, Category category, const char* format, ...);

// The formatted text alone, as the lines above format it (nothing made
// printable, no tag, no line end added).
[[gnu::format(printf, 1, 2)]] std::string formatted(const char* format, ...);
std::string formatted_list(const char* format, std::va_list args);

// The verbatim channel: the formatted bytes exactly (no tag, no line end added),
// in one write, flushed, on standard output or standard error.
enum class Stream : uint8_t { Out, Err };
[[gnu::format(printf, 2, 3)]] void verbatim(Stream stream, const char* format, ...);

// Every verbatim text passes one sink. None (the default) writes to the stream;
// a capture (a test, a second copy of the output) receives each text whole
// instead. Returns the previous sink. A sink must not write verbatim itself.
struct VerbatimSink {
    void (*write)(void* context, Stream stream, std::string_view text) = nullptr;
    void* context = nullptr;
};
VerbatimSink set_verbatim_sink(VerbatimSink sink);

// Repeating diagnostics: the first `first` occurrences are told, then every
// `every`-th (0: none after the first ones). Safe from any thread. Told once:
//
//   static cvlog::Limiter said{1};
//   if (said.allow()) cvlog::log(cvlog::Game, "...");
class Limiter {
public:
    constexpr Limiter(uint32_t first, uint32_t every = 0) : first_(first), every_(every) {}
    // Counts an occurrence; true when this one should be told.
    bool allow();
    uint64_t count() const { return state_.load(std::memory_order_relaxed) & kCountMask; }
    // Every Limiter counts afresh from its next occurrence (a test's fresh start).
    static void forget_all();

private:
    // The count in the low bits, and in the top ones the forget_all it counts
    // since: one word, so that the first occurrence after a forget_all is
    // counted once however many threads meet it.
    static constexpr int kGenerationShift = 48;
    static constexpr uint64_t kCountMask = (uint64_t{1} << kGenerationShift) - 1;
    uint32_t first_, every_;
    std::atomic<uint64_t> state_{0};
};

// Told once per key (a routine's address, a slot, a kind of trouble): where
// one Limiter per case cannot be written down beforehand. Safe from any thread.
// Meant for objects of static duration (the keys it holds are never freed).
class OncePerKey {
public:
    constexpr OncePerKey() = default;
    OncePerKey(const OncePerKey&) = delete;
    OncePerKey& operator=(const OncePerKey&) = delete;
    // True the first time `key` is seen; false every time after.
    bool first(uint64_t key);
    // Every key untold again (a test's fresh start).
    void forget();

private:
    struct Keys;
    Keys* keys_ = nullptr;  // made at the first key, under the log's lock
};

}  // namespace cvlog
