/*
 * Turns a printf-style call into finished text and hands it over in a single write. Tagged
 * messages are formatted, made printable and split into lines that each get a tag; verbatim ones
 * skip the tagging and go to the installed sink, or to the stream when there is none. The sink and
 * the sets of told keys are guarded by two mutexes in one shared object, while Limiter takes no
 * lock and counts in one atomic word.
 */
#include "common/log.h"

#include "common/printable.h"

#include <cstdarg>
#include <mutex>
#include <string>
#include <unordered_set>

namespace cvlog {
namespace {

// Indexed by Category, so the order must follow the enum. An entry left out at the end would be a
// null pointer, which tag() would return.
constexpr const char* kTags[kCategoryCount] = {
    "[cv]", "[cv-runtime]", "[cv-os]", "[cv-game]", "[cv-input]", "[cv-ui]", "[cv-mods]", "[cv-dl]",
    "[cv-audio]", "[cv-load]", "[cv-hud]", "[cv-el]", "[cv-ai]", "[cv-lzrv]", "[rsp]",
};

std::string format_text(const char* format, va_list args) {
    char small[512];
    va_list copy;
    // The first pass uses up the copy, so args is still unread if a second pass is needed.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string text;
    if (n < 0) {
        text = format;  // a format the C library refuses: keep the words at least
    } else if (static_cast<std::size_t>(n) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(n));
    } else {
        // vsnprintf also writes a closing null: a text of 600 characters needs 601 bytes, and the
        // second resize drops the null again.
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(n));
    }
    return text;
}

void write(std::FILE* out, Category category, const char* format, va_list args) {
    std::string text = printable_message(format_text(format, args));
    // An empty message becomes a bare tagged line. The loop below relies on the final newline:
    // find always has one to return.
    if (text.empty() || text.back() != '\n') text.push_back('\n');

    const char* t = tag(category);
    std::string line;
    line.reserve(text.size() + 16);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        line.append(t).push_back(' ');
        line.append(text, start, end - start + 1);
        start = end + 1;
    }
    // One write keeps a message whole when several threads log at once.
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}

// The log's shared state, made at its first use.
struct Shared {
    std::mutex verbatim_lock;  // held across a write, so that a sink outlives the texts it was given
    VerbatimSink sink;
    std::mutex once_lock;  // one for every OncePerKey: they are asked only when something goes wrong
};

Shared& shared() {
    static Shared s;
    return s;
}

}  // namespace

const char* tag(Category category) {
    return category < kCategoryCount ? kTags[category] : kTags[General];
}

void log(Category category, const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(stderr, category, format, args);
    va_end(args);
}

void log_to(std::FILE* out, Category category, const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(out, category, format, args);
    va_end(args);
}

std::string formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = format_text(format, args);
    va_end(args);
    return text;
}

std::string formatted_list(const char* format, std::va_list args) { return format_text(format, args); }

void verbatim(Stream stream, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = printable_message(format_text(format, args));
    va_end(args);
    Shared& v = shared();
    std::lock_guard<std::mutex> guard(v.verbatim_lock);
    if (v.sink.write != nullptr) {
        v.sink.write(v.sink.context, stream, text);
        return;
    }
    std::FILE* out = stream == Stream::Out ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

// Waits for a verbatim write in progress, so once this returns the previous sink's context gets no
// more texts.
VerbatimSink set_verbatim_sink(VerbatimSink sink) {
    Shared& v = shared();
    std::lock_guard<std::mutex> guard(v.verbatim_lock);
    const VerbatimSink previous = v.sink;
    v.sink = sink;
    return previous;
}

namespace {
std::atomic<uint64_t> g_limiter_generation{0};
}  // namespace

void Limiter::forget_all() { g_limiter_generation.fetch_add(1, std::memory_order_relaxed); }

bool Limiter::allow() {
    // Cut to the 16 bits that fit above the count; an uncut number past 65535 would never match,
    // and every occurrence would look like the first.
    const uint64_t generation = g_limiter_generation.load(std::memory_order_relaxed) & 0xFFFF;
    uint64_t state = state_.load(std::memory_order_relaxed);
    uint64_t n = 0;
    for (;;) {
        const bool fresh = state >> kGenerationShift != generation;
        n = fresh ? 0 : state & kCountMask;
        const uint64_t next = generation << kGenerationShift | (n + 1);
        // A failed exchange reloads state, so the count is worked out again from what the other
        // thread stored.
        if (state_.compare_exchange_weak(state, next, std::memory_order_relaxed)) break;
    }
    if (n < first_) return true;
    // With first 2 and every 3, n = 0 and 1 are told above, n = 2 and 3 give remainders 1 and 2,
    // and n = 4 gives 0: occurrences 1, 2, 5 and 8 are told.
    return every_ != 0 && (n - first_ + 1) % every_ == 0;
}

struct OncePerKey::Keys {
    std::unordered_set<uint64_t> told;
};

bool OncePerKey::first(uint64_t key) {
    std::lock_guard<std::mutex> guard(shared().once_lock);
    if (keys_ == nullptr) keys_ = new Keys;
    // Lookup and marking are one step under the lock, so of two threads bringing the same new key
    // exactly one gets true.
    return keys_->told.insert(key).second;
}

void OncePerKey::forget() {
    std::lock_guard<std::mutex> guard(shared().once_lock);
    if (keys_ != nullptr) keys_->told.clear();
}

}  // namespace cvlog
