#pragma once
// What the state, the RSP, the RDP and the command handlers ask of the display-list
// processor that walks the lists from above them: an interface this folder owns
// and the processor fills (renderer/display_lists/processor/display_list_processor.h),
// reached through `ComponentLinks::displayListProcessor`.
#include <cstdint>

namespace VE64 {

struct GBI;

class ProcessorCalls {
public:
    // The slot of the recognised microcode, or null.
    virtual GBI* currentGBI() const = 0;
    // The slot of raw RDP command lists (`GBIManager::getGBIForRDP`).
    virtual GBI* rdpGBI() = 0;
    // The opcode routed to the extended commands (0: none).
    virtual void setExtendedOpcode(uint8_t opcode) = 0;
    // Selects the microcode at these physical addresses (`loadUcodeGBI`).
    virtual void loadUcodeGBI(uint32_t textAddress, uint32_t dataAddress, bool fromTask) = 0;
    // Interprets the list at this physical RDRAM address; the display-list timer
    // total in milliseconds.
    virtual double processDisplayList(uint32_t address) = 0;

protected:
    ~ProcessorCalls() = default;
};

}  // namespace VE64
