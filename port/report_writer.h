#pragma once
// Text output for the reports printed when the process is about to die: a fixed
// buffer written to standard error with write(2) only, so it may be used inside
// a signal handler and while the heap is broken. The first write lifts the
// log's bound: standard error is then the log file itself, whatever the run
// wrote before, and needs no thread of the log.
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "common/log_file.h"

namespace cv {

class ReportWriter {
public:
    ReportWriter() = default;
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;
    ~ReportWriter() { flush(); }

    ReportWriter& s(const char* text) {
        while (text != nullptr && *text != '\0') put(*text++);
        return *this;
    }
    // At least `min_digits` hexadecimal digits, upper case unless told otherwise.
    ReportWriter& hex(uint64_t v, int min_digits = 1, bool upper = true) {
        char digits[16];
        int n = 0;
        do {
            const unsigned d = static_cast<unsigned>(v & 0xF);
            digits[n++] = static_cast<char>(d < 10 ? '0' + d : (upper ? 'A' : 'a') + d - 10);
            v >>= 4;
        } while (v != 0 && n < 16);
        for (int i = n; i < min_digits; ++i) put('0');
        while (n > 0) put(digits[--n]);
        return *this;
    }
    ReportWriter& dec(uint64_t v) {
        char digits[20];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (n > 0) put(digits[--n]);
        return *this;
    }
    // As printf's %p: "0x" and lower-case digits, "(nil)" for null.
    ReportWriter& ptr(const void* p) {
        if (p == nullptr) return s("(nil)");
        return s("0x").hex(reinterpret_cast<uintptr_t>(p), 1, false);
    }
    void flush() {
        if (len_ > 0) cvlog::lift_log_bound();
        std::size_t done = 0;
        while (done < len_) {
            const ssize_t w = ::write(STDERR_FILENO, buf_ + done, len_ - done);
            if (w <= 0) break;
            done += static_cast<std::size_t>(w);
        }
        len_ = 0;
    }

private:
    void put(char c) {
        if (len_ == sizeof(buf_)) flush();
        buf_[len_++] = c;
    }
    char buf_[1024];
    std::size_t len_ = 0;
};

}  // namespace cv
