/*
 * Finds which function a call address reaches, gives each instruction id its table rows and
 * gathers failure lines. The translator asks match_call_target about calls that have no reference
 * symbol and operation_rows about its instructions. note_failure adds to a string that belongs to
 * the thread and take_failure_notes empties it, so the lines must be taken on the thread that
 * translated.
 */
#include "modcompiler/translate/translate.h"

#include "modcompiler/translate/translate_impl.h"

#include <utility>
#include "common/printable.h"

namespace N64Vuderu {

CallTarget match_call_target(const Context& context, uint16_t section_index, uint32_t target) {
    if (context.lookup_all_calls) return {CallTargetMatch::UseLookup, 0};
    bool in_section = false;
    if (section_index < context.sections.size()) {
        const Section& s = context.sections[section_index];
        // Written as a difference, so a section that ends at the top of the address space does not
        // wrap to a small end address.
        in_section = target >= s.ram_addr && target - s.ram_addr < s.size;
    }
    // Reused by every call on this thread.
    thread_local std::vector<size_t> candidates;
    candidates.clear();
    std::optional<size_t> accepted;
    if (const auto found = context.functions_by_vram.find(target); found != context.functions_by_vram.end()) {
        for (size_t index : found->second) {
            const Function& f = context.functions[index];
            if (f.words.empty() && (f.vram >> 24) != 0x8F) continue;
            if (f.section_index == section_index) {
                accepted = index;
                candidates.assign(1, index);
                break;
            }
            if (f.section_index < context.sections.size() && context.sections[f.section_index].relocatable) continue;
            candidates.push_back(index);
        }
    }
    // Inside the caller's own section, a function of another section at the same address is no
    // answer: without a match here the target becomes a static function.
    if (in_section) {
        if (accepted) return {CallTargetMatch::Found, *accepted};
        return {CallTargetMatch::MakeStatic, 0};
    }
    if (candidates.empty()) return {CallTargetMatch::NotFound, 0};
    if (candidates.size() == 1) return {CallTargetMatch::Found, candidates.front()};
    return {CallTargetMatch::UseLookup, 0};
}

const OperationRows& operation_rows(InstrId id) {
    using Table = std::array<OperationRows, static_cast<size_t>(InstrId::count) + 1>;
    static const Table rows = [] {
        Table t{};
        for (const auto& [key, op] : unary_ops) t[static_cast<size_t>(key)].unary = &op;
        for (const auto& [key, op] : binary_ops) t[static_cast<size_t>(key)].binary = &op;
        for (const auto& [key, op] : conditional_branch_ops) t[static_cast<size_t>(key)].branch = &op;
        for (const auto& [key, op] : store_ops) t[static_cast<size_t>(key)].store = &op;
        return t;
    }();
    const auto index = static_cast<size_t>(id);
    // The table has one row more than there are ids; an id past its end gets that last row.
    return rows[index < rows.size() ? index : rows.size() - 1];
}

std::string function_note_name(const Function& function) {
    return function.name.empty() ? fmt::format("func_{:08X}", function.vram) : function.name;
}

namespace {
std::string& failure_notes() {
    thread_local std::string notes;
    return notes;
}
}  // namespace

void note_failure(const std::string& line, bool print) {
    if (print) cvlog::log(cvlog::Mods, "%s", cvlog::printable(line).c_str());
    std::string& notes = failure_notes();
    // The length is tested before the line is added, so the text can pass 4096 by one line and
    // then stops growing.
    if (notes.size() > 4096) return;  // the first lines say why
    if (!notes.empty()) notes += "; ";
    notes += line;
}

std::string take_failure_notes() { return std::exchange(failure_notes(), std::string()); }

}  // namespace N64Vuderu
