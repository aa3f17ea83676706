/*
 * Copies text into a new string, keeping printable characters and writing other bytes as hex
 * escapes. The general and the message form share one loop, which differs only in whether line
 * feeds, tabs and backslashes stay, and which asks a UTF-8 check how many bytes to take over
 * whole. The ASCII form has a simpler loop of its own.
 */
#include "common/printable.h"

#include <cstddef>
#include <cstdint>

namespace cvlog {
namespace {

void append_escaped(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence at text[at] of a code point that
// is not a control character (C1: U+0080-U+009F); 0 when there is none.
std::size_t printable_sequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    uint32_t code = 0;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and 0x80 to 0xBF are continuation
    // bytes, so none of them may lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = code << 6 | (byte(at + i) & 0x3Fu);
    }
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length, to refuse overlong forms: E0 80 AF decodes to 0x2F, below the 0x800 that
    // three bytes start at.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (code <= 0x9F) return 0;  // C1 controls
    return length;
}

std::string escape(std::string_view text, bool keep_layout) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool kept = keep_layout && (byte == '\n' || byte == '\t' || byte == '\\');
        if (kept || (byte >= 0x20 && byte < 0x7F && byte != '\\')) {
            out += text[at++];
        } else if (const std::size_t n = byte >= 0x80 ? printable_sequence(text, at) : 0; n != 0) {
            out.append(text, at, n);
            at += n;
        } else {
            // Only this one byte is escaped; the next is examined afresh, so a valid character
            // right after a broken sequence survives.
            append_escaped(out, byte);
            ++at;
        }
    }
    return out;
}

}  // namespace

std::string printable(std::string_view text) { return escape(text, false); }

std::string printable_message(std::string_view text) {
    // Most messages have nothing to escape: they are returned as they are.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A backslash needs no test here, since escape keeps it when the layout is kept.
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte >= 0x7F) return escape(text, true);
    }
    return std::string(text);
}

std::string printable_ascii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            append_escaped(out, byte);
        }
    }
    return out;
}

}  // namespace cvlog
