#pragma once
// The "name (0x%08X)" that opens a listed routine's reports, made from the
// routine's listing row: GAME_REPORT_NAME(find_actor_at_sphere) is
// "find_actor_at_sphere (0x8014BC78)" when the listing has
// ROUTINE(0x8014BC78, find_actor_at_sphere). The name is looked up as
// `vram::name` where the macro is used.
#include <cstddef>
#include <cstdint>

namespace game {

// A routine's name as a template argument.
template <std::size_t N>
struct ReportName {
    char text[N]{};
    constexpr ReportName(const char (&name)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
    }
};

// The name, " (0x", eight upper-case hex digits and ")".
template <std::size_t N>
struct ReportNameBuffer {
    char text[N + 13]{};
    constexpr ReportNameBuffer(const char (&name)[N], uint32_t vram) {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 1 < N; ++i) text[n++] = name[i];
        const char open[] = " (0x";
        for (std::size_t i = 0; i < 4; ++i) text[n++] = open[i];
        for (int shift = 28; shift >= 0; shift -= 4) text[n++] = "0123456789ABCDEF"[(vram >> shift) & 0xF];
        text[n++] = ')';
    }
};

template <ReportName Name, uint32_t Vram>
inline constexpr ReportNameBuffer kReportName{Name.text, Vram};

}  // namespace game

#define GAME_REPORT_NAME(name) (::game::kReportName<#name, vram::name>.text)
