// How the SPIR-V parser and specialiser report a refusal: one line on standard
// error, and false for the caller to return.
#pragma once

#include <cstdio>

#include "common/log.h"

namespace VE64::spirv_failures {

inline bool fail(const char* message) {
    cvlog::verbatim(cvlog::Stream::Err, "%s\n", message);
    return false;
}

template <typename... Args>
bool failf(const char* format, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    cvlog::verbatim(cvlog::Stream::Err, "%s\n", text);
    return false;
}

}  // namespace VE64::spirv_failures
