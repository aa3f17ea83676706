#include "common/log.h"

#include <cstdarg>
#include <string>

namespace cvlog {
namespace {

constexpr const char* kTags[kCategoryCount] = {
    "[cv]", "[cv]", "[cv]", "[cv]", "[cv]", "[cv]", "[cv]", "[cv-dl]",
    "[cv-audio]", "[cv-load]", "[cv-hud]", "[cv-el]", "[cv-ai]", "[cv-lzrv]", "[rsp]",
};

void write(std::FILE* out, Category category, const char* format, va_list args) {
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string text;
    if (n < 0) {
        text = format;  // a format the C library refuses: keep the words at least
    } else if (static_cast<std::size_t>(n) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(n));
    } else {
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(n));
    }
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

bool Limiter::allow() {
    const uint64_t n = count_.fetch_add(1, std::memory_order_relaxed);
    if (n < first_) return true;
    return every_ != 0 && (n - first_ + 1) % every_ == 0;
}

}  // namespace cvlog
