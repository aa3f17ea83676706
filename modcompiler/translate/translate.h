#pragma once
// Translating MIPS functions through a generator: the function driver
// (`vuderuile_function`), the instruction translator and the operations for
// calls and branches. Written once over the generator type (translate_impl.h);
// the C-text instance is compiled in translate.cpp, the live generator
// instantiates its own.
//
// Translation never throws on bad input: a failure writes one line to standard
// error and returns false, and each level above adds its own line.

#include "modcompiler/decode/analysis.h"
#include "modcompiler/decode/context.h"
#include "modcompiler/decode/decoder.h"
#include "modcompiler/decode/operations.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace N64Vuderu {

enum class CallTargetMatch : uint32_t {
    NotFound = 0,    // no function can be the target
    Found = 1,       // exactly one function
    MakeStatic = 2,  // inside the section, where no function starts
    UseLookup = 3,   // several candidates, or lookups everywhere
};

struct CallTarget {
    CallTargetMatch match = CallTargetMatch::NotFound;
    size_t function_index = 0;  // for Found
};

// Which function a call to `target` from code of section `section_index` reaches.
CallTarget match_call_target(const Context& context, uint16_t section_index, uint32_t target);

// How the translator's notes name a function: its symbol name, or func_<vram>
// (eight upper-case hexadecimal digits) for one without a name.
std::string function_note_name(const Function& function);

// The label of the instruction at `address`: "L_" and eight upper-case hexadecimal
// digits. A label per branch is made while translating: no format string here.
inline std::string address_label(uint32_t address) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(10, '_');
    text[0] = 'L';
    for (int i = 0; i < 8; ++i) text[2 + i] = kDigits[(address >> (28 - 4 * i)) & 15];
    return text;
}

// The rows of the operation tables that an id has (null where it has none), by
// array index: the tables are asked several times for every instruction.
struct OperationRows {
    const UnaryOp* unary = nullptr;
    const BinaryOp* binary = nullptr;
    const ConditionalBranchOp* branch = nullptr;
    const StoreOp* store = nullptr;
};
const OperationRows& operation_rows(InstrId id);

// What one function's translation shares between its instructions.
struct FunctionTranslation {
    const Context& context;
    const Function& function;
    size_t function_index;
    const std::vector<JumpTable>& jump_tables;
    std::span<const uint32_t> skipped_loads;  // the jump tables' lw addresses, sorted
    bool skipped(uint32_t address) const {
        return !skipped_loads.empty() && std::binary_search(skipped_loads.begin(), skipped_loads.end(), address);
    }
    std::span<const Instruction> instructions;
    std::ostream& output;
    bool tag_references;
    std::span<std::vector<uint32_t>> static_funcs;  // one list per section index (may be empty)
};

// Where one instruction stands in the translation.
struct InstructionPosition {
    size_t index = 0;
    bool indent = false;           // inside a branch's taken path
    bool emit_link_label = false;  // end with "after_{link_index}"
    int link_index = 0;
    size_t reloc_index = 0;  // into the relocations of the function's section
    // A conditional branch whose delay slot runs before the comparison (it changes
    // none of the compared registers and no label names it): the generator jumps
    // straight to the target, and the delay slot is not translated again.
    bool delay_slot_first = false;
    // A call (jal, jalr) whose delay slot no label names: the delay slot is translated
    // once, before the call, and the code after the call follows at once (no jump
    // over a second copy of the delay slot).
    bool delay_slot_once = false;
};

struct InstructionOutcome {
    bool link_pending = false;   // a call with a link
    bool likely_branch = false;  // a likely branch
    bool delay_slot_done = false;  // the delay slot was translated with the call
};

// A failure of translation: its line goes to standard error and is kept, on the
// translating thread, until `take_failure_notes` hands the lines to the caller
// that shows why a mod's code was refused.
void note_failure(const std::string& line, bool print = true);  // print: to standard error too
// The failure lines noted on this thread since the last call, joined by "; ".
std::string take_failure_notes();

// Translates one function of `context` into C text on `output`; the static
// functions its calls need are appended to `static_funcs` (by section index).
bool vuderuile_function(const Context& context, size_t function_index, std::ostream& output,
                        std::span<std::vector<uint32_t>> static_funcs, bool tag_references);

}  // namespace N64Vuderu
