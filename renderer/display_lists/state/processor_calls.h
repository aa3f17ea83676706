#pragma once
// What the state, the RSP, the RDP and the command handlers ask of the linked
// display-list processor (`ComponentLinks::displayListProcessor`), which walks
// the lists from above them: its members, reached through functions defined with
// it (renderer/display_lists/processor/display_list_processor.cpp).
#include <cstdint>

namespace VE64 {

class DisplayListProcessor;
struct GBI;

// `currentGBI`: the slot of the recognised microcode, or null.
const GBI* processorGBI(const DisplayListProcessor& processor);
// The slot of raw RDP command lists (`GBIManager::getGBIForRDP`).
GBI* processorRDPGBI(DisplayListProcessor& processor);
// `setExtendedOpcode`: the opcode routed to the extended commands.
void setProcessorExtendedOpcode(DisplayListProcessor& processor, uint8_t opcode);
// `loadUcodeGBI`: the microcode at these physical addresses.
void loadProcessorUcode(DisplayListProcessor& processor, uint32_t textAddress, uint32_t dataAddress, bool fromTask);

}  // namespace VE64
