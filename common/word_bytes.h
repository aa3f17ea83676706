#pragma once
// Byte order of 32-bit words: big-endian bytes to host words and back.
#include <cstddef>
#include <cstdint>

namespace cvbytes {

// Stores each of `words` 32-bit words of `source` byte-reversed into
// `destination` (the two may be the same memory); eight words a step where the
// CPU has AVX2.
void swap_word_bytes(uint8_t* destination, const uint8_t* source, size_t words);

}  // namespace cvbytes
