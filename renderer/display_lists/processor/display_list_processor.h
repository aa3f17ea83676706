#pragma once
// Walks a display list in RDRAM and hands each command to the handler the current
// microcode family lists for its opcode. It owns the GBI manager, remembers which
// microcode is loaded, and knows the one opcode routed to the extended commands.
// It fills the state's `ProcessorCalls`, the one way the state and the handlers
// below it reach it.
#include <cstdint>
#include <vector>

#include "renderer/display_lists/processor/gbi_manager.h"
#include "renderer/display_lists/records/gbi.h"
#include "renderer/display_lists/state/processor_calls.h"

namespace VE64 {

// Commands one display list may run, calls included: far more than any frame
// holds; a list that loops for ever is cut there.
inline constexpr uint32_t kMaxCommandsPerList = 1u << 21;

class DisplayListProcessor final : public ProcessorCalls {
public:
    // With the shipped databases; the override setting "CV_GBI_FAMILY" (a family
    // name) picks the family for microcode they do not know; the test switch
    // "CV_TEST_GBI_ROWS" adds rows to the databases (renderer/display_lists/records/gbi_test_rows.h).
    DisplayListProcessor();
    // With a GBI manager of the caller's (tests).
    explicit DisplayListProcessor(std::vector<GBIDatabaseEntry> textDatabase,
                                  std::vector<GBIDatabaseEntry> dataDatabase);

    void setState(State* state) { state_ = state; }
    State* state() const { return state_; }

    // Selects the family of the microcode at these physical addresses (hashing
    // only when either changed) and runs its reset handler: the task-start one
    // when `fromTask`, else the one of a switch inside a list.
    void loadUcodeGBI(uint32_t textAddress, uint32_t dataAddress, bool fromTask) override;
    // Interprets the list at this physical RDRAM address; returns the state's
    // display-list timer total in milliseconds.
    double processDisplayList(uint32_t address) override;
    // Interprets the raw RDP commands in [first, last) (physical addresses); a
    // command cut at `last` is kept and completed by the next call. Returns the
    // timer total.
    double processRDPList(uint32_t address, uint32_t first, uint32_t last);

    // Commands that met an empty table entry since construction (their work has
    // no handler yet, or the opcode means nothing to the family).
    uint64_t skippedCommands() const { return skippedCommands_; }
    // The commands one list may run before it is cut (kMaxCommandsPerList; the
    // fuzz target lowers it to spend its time on more inputs).
    void setCommandBudget(uint32_t commands) { commandBudget_ = commands ? commands : 1; }

    GBI* currentGBI() const override { return currentGBI_; }
    GBI* rdpGBI() override;
    uint8_t extendedOpcode() const { return extendedOpcode_; }
    void setExtendedOpcode(uint8_t opcode) override { extendedOpcode_ = opcode; }
    GBIManager& gbiManager() { return gbiManager_; }

private:
    void walk(uint32_t address);
    void beginList(uint32_t address);

    State* state_ = nullptr;
    GBIManager gbiManager_;
    GBI* currentGBI_ = nullptr;
    uint8_t extendedOpcode_ = 0;
    GBIFunction extendedFunction_;
    uint32_t lastTextAddress_ = 0;
    uint32_t lastDataAddress_ = 0;
    uint64_t skippedCommands_ = 0;
    uint32_t commandBudget_ = kMaxCommandsPerList;
};

}  // namespace VE64
