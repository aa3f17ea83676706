// How the SPIR-V parser and specialiser report a refusal: one line on standard
// error, and false for the caller to return.
#pragma once

#include <cstdio>

namespace VE64::spirv_failures {

inline bool fail(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    return false;
}

template <typename... Args>
bool failf(const char* format, Args... args) {
    std::fprintf(stderr, format, args...);
    std::fputc('\n', stderr);
    return false;
}

}  // namespace VE64::spirv_failures
