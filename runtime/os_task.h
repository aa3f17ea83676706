#pragma once
// The game's RSP task record: 64 bytes in RDRAM, sixteen words kept as host words.

#include <cstdint>

struct OSTask {
    uint32_t type;  // 1 graphics, 2 audio
    uint32_t flags;
    uint32_t ucode_boot;
    uint32_t ucode_boot_size;
    uint32_t ucode;
    uint32_t ucode_size;
    uint32_t ucode_data;
    uint32_t ucode_data_size;
    uint32_t dram_stack;
    uint32_t dram_stack_size;
    uint32_t output_buff;
    uint32_t output_buff_size;
    uint32_t data_ptr;   // display list or audio command list
    uint32_t data_size;
    uint32_t yield_data_ptr;
    uint32_t yield_data_size;
};

inline constexpr uint32_t kOSTaskTypeGraphics = 1;
inline constexpr uint32_t kOSTaskTypeAudio = 2;

static_assert(sizeof(OSTask) == 64);
