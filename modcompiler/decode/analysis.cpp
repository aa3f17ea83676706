/*
 * Finds the jump tables behind a function's jr instructions by following what each register and
 * stack slot holds, then reads each table's entries from the ROM image. analyze_instruction
 * updates that state for one instruction and records a table when a jr uses a tracked load;
 * analyze_function runs it over the instructions in the order given, without following branches,
 * and then completes the tables. The order of those later steps matters: GOT addresses are
 * resolved first, function tables dropped next, and the rest sorted before their sizes are
 * measured. A false return from either means the function could not be analyzed.
 */
#include "modcompiler/decode/analysis.h"

#include "common/log.h"

#include <algorithm>
#include <cstdio>

namespace N64Vuderu {
namespace {

// A stack offset must be a non-negative multiple of 4; the slot list grows to hold it.
bool stack_slot(int32_t offset, const char* what, std::vector<RegState>& stack_states, size_t& slot) {
    if (offset % 4 != 0) {
        cvlog::log_to(stderr, cvlog::Mods, "Invalid alignment on offset for %s: %d\n", what, offset);
        return false;
    }
    if (offset < 0) {
        cvlog::log_to(stderr, cvlog::Mods, "Negative offset for %s: %d\n", what, offset);
        return false;
    }
    slot = static_cast<size_t>(offset / 4);
    // Offset 0x14 is slot 5 and needs six entries. New slots hold a default RegState, so loading
    // one that was never stored tracks nothing.
    if (stack_states.size() < slot + 1) stack_states.resize(slot + 1);
    return true;
}

// Reads four bytes without a check; callers test the offset with fits first.
uint32_t read_be32(const std::vector<uint8_t>& rom, uint32_t offset) {
    return (uint32_t(rom[offset]) << 24) | (uint32_t(rom[offset + 1]) << 16) | (uint32_t(rom[offset + 2]) << 8) |
           uint32_t(rom[offset + 3]);
}

// The sum is done in 64 bits, so an offset near 0xFFFFFFFF can't wrap round and pass.
bool fits(const std::vector<uint8_t>& rom, uint32_t offset) { return uint64_t(offset) + 4 <= rom.size(); }

}  // namespace

// Returns false only for a bad stack offset. A table recorded here has its addresses and index
// register but no entries yet; for a GOT table even the address is partial.
bool analyze_instruction(const Instruction& instr, std::vector<JumpTable>& jump_tables,
                         std::array<RegState, kRegisterCount>& regs, std::vector<RegState>& stack_states,
                         bool section_has_gp) {
    const uint32_t rs = instr.rs(), rt = instr.rt(), rd = instr.rd();
    const uint16_t imm = instr.imm16();
    const int32_t simm = instr.simm16();

    switch (instr.id()) {
    case InstrId::cpu_lui:
        regs[rt] = RegState{};
        regs[rt].lui_value = uint32_t(imm) << 16;
        regs[rt].has_lui = true;
        break;
    case InstrId::cpu_addiu:
        regs[rt] = regs[rs];
        if (regs[rt].has_addiu) {
            regs[rt] = RegState{};  // a second addiu on the chain loses the tracking
        } else {
            // Kept apart from the lui half and added modulo 2^32, so a negative low half works:
            // lui 0x8013 with addiu -0x7FF0 gives 0x80130000 + 0xFFFF8010 = 0x80128010.
            regs[rt].addiu_value = static_cast<uint32_t>(simm);
            regs[rt].has_addiu = true;
        }
        break;
    case InstrId::cpu_addu: {
        const RegState &a = regs[rs], &b = regs[rt];
        // The result keeps the state of the table's side and notes only the number of the index
        // register, as the index value isn't known. It writes regs[rd], which may be the same
        // register as a or b, so it must come after the tests on them.
        auto add_index = [&](uint32_t source, uint32_t index) {
            regs[rd] = regs[source];
            regs[rd].addu_vram = instr.address();
            regs[rd].addend_reg = static_cast<uint8_t>(index);
            regs[rd].has_addend = true;
        };
        if (a.has_got_entry != b.has_got_entry) {
            if (a.has_got_entry) add_index(rs, rt);
            else add_index(rt, rs);
        } else if ((rs == kRegGp || rt == kRegGp) && a.loaded_from_got_table != b.loaded_from_got_table) {
            // Adding GP to a word loaded from a GOT table turns an offset into an address; the
            // state passes through so the jr still finds its table.
            regs[rd] = a.loaded_from_got_table ? regs[rs] : regs[rt];
        } else if (a.has_lui != b.has_lui) {
            if (a.has_lui) add_index(rs, rt);
            else add_index(rt, rs);
        } else if (rs == kRegZero) {
            regs[rd] = regs[rt];
        } else if (rt == kRegZero) {
            regs[rd] = regs[rs];
        } else {
            regs[rd] = RegState{};
        }
        break;
    }
    case InstrId::cpu_or:
    case InstrId::cpu_daddu:
        // With register zero on one side these are plain moves and carry the state over; any other
        // use yields an untracked value.
        if (rs == kRegZero) regs[rd] = regs[rt];
        else if (rt == kRegZero) regs[rd] = regs[rs];
        else regs[rd] = RegState{};
        break;
    case InstrId::cpu_lw: {
        if (rs == kRegSp) {
            size_t slot = 0;
            if (!stack_slot(simm, "lw from stack", stack_states, slot)) return false;
            // A register saved to the stack and reloaded gets back the state it had at the sw.
            regs[rt] = stack_states[slot];
            break;
        }
        // A copy, because lw often loads into its own base register and the resets of regs[rt]
        // below would erase the fields still to be read.
        const RegState base = regs[rs];
        if (base.has_lui && base.has_addend) {
            uint32_t table;
            // The low half may sit in the addiu or in the lw itself. When both the addiu and a
            // nonzero lw offset are present, the load is not tracked.
            if (imm == 0) {
                table = base.lui_value + base.addiu_value;
            } else if (!base.has_addiu) {
                table = base.lui_value + static_cast<uint32_t>(simm);
            } else {
                regs[rt] = RegState{};
                break;
            }
            regs[rt] = RegState{};
            regs[rt].loaded_address = table;
            regs[rt].loaded_lw_vram = instr.address();
            regs[rt].loaded_addend_reg = base.addend_reg;
            regs[rt].loaded_addu_vram = base.addu_vram;
            regs[rt].loaded_from_table = true;
        } else if (base.has_got_entry && base.has_addend) {
            regs[rt] = RegState{};
            regs[rt].loaded_lw_vram = instr.address();
            // Only the low part of the address for now; analyze_function adds the GOT word and the
            // section's address.
            regs[rt].loaded_address = imm;
            regs[rt].loaded_addend_reg = base.addend_reg;
            regs[rt].loaded_addu_vram = base.addu_vram;
            regs[rt].got_offset = base.got_offset;
            regs[rt].loaded_from_got_table = true;
        } else {
            regs[rt] = RegState{};
            if (rs == kRegGp && section_has_gp) {
                regs[rt].has_got_entry = true;
                regs[rt].got_offset = imm;
            }
        }
        break;
    }
    case InstrId::cpu_sw:
        if (rs == kRegSp) {
            size_t slot = 0;
            if (!stack_slot(simm, "sw to stack", stack_states, slot)) return false;
            stack_states[slot] = regs[rt];
        }
        break;
    case InstrId::cpu_jr: {
        // A jump through ra is a return, never a switch.
        if (rs == kRegRa) break;
        const RegState& target = regs[rs];
        if (target.loaded_from_table || target.loaded_from_got_table) {
            JumpTable table;
            table.vram = target.loaded_address;
            table.addend_reg = target.loaded_addend_reg;
            table.lw_vram = target.loaded_lw_vram;
            table.addu_vram = target.loaded_addu_vram;
            table.jr_vram = instr.address();
            // The presence of got_offset is what marks a GOT table in the later steps.
            if (!target.loaded_from_table) table.got_offset = target.got_offset;
            jump_tables.push_back(std::move(table));
        }
        break;
    }
    default:
        // An instruction not modelled above makes its destination unknown, so an old address can't
        // be taken for the new value.
        if (instr.writes_rd()) regs[rd] = RegState{};
        if (instr.writes_rt()) regs[rt] = RegState{};
        break;
    }
    return true;
}

bool analyze_function(const Context& context, const Function& function, std::span<const Instruction> instructions,
                      std::vector<JumpTable>& jump_tables) {
    const Section& section = context.sections[function.section_index];
    const bool has_gp = section.gp_address.has_value();
    std::array<RegState, kRegisterCount> regs{};
    std::vector<RegState> stack_states;
    for (const Instruction& instr : instructions) {
        if (!analyze_instruction(instr, jump_tables, regs, stack_states, has_gp)) return false;
    }

    const std::vector<uint8_t>& rom = context.rom;
    if (has_gp) {
        const uint32_t gp = *section.gp_address;
        for (JumpTable& table : jump_tables) {
            if (!table.got_offset) continue;
            // Turns an address into a ROM offset by its distance from the function. With rom
            // 0x1000, vram 0x80000400, gp 0x80008000 and offset 0x10 this is 0x1000 + 0x7C10 =
            // 0x8C10.
            const uint32_t at = function.rom + gp + *table.got_offset - function.vram;
            if (fits(rom, at)) table.vram += read_be32(rom, at) + section.ram_addr;
        }
    }

    const uint32_t func_end = function.vram + 4 * static_cast<uint32_t>(function.words.size());
    // The word at `a` of `table` (a GP table's words are offsets from GP), or none past the image.
    const auto table_word = [&](const JumpTable& table, uint32_t a) -> std::optional<uint32_t> {
        const uint32_t at = function.rom + a - function.vram;
        if (!fits(rom, at)) return std::nullopt;
        uint32_t word = read_be32(rom, at);
        if (table.got_offset && has_gp) word += *section.gp_address;
        return word;
    };
    // A table of functions (a call through `table[i](...)` in tail position): its
    // first word is the address of a function other than this one. No switch: the
    // jr is an indirect tail call through the loaded address.
    std::erase_if(jump_tables, [&](const JumpTable& table) {
        const std::optional<uint32_t> first = table_word(table, table.vram);
        // A first word past the image keeps the table here; it then ends up without entries and
        // fails below.
        return first && (*first < function.vram || *first >= func_end) && context.functions_by_vram.contains(*first);
    });

    // Each table is bounded by the start of the next one, so they must be in address order.
    std::stable_sort(jump_tables.begin(), jump_tables.end(),
                     [](const JumpTable& a, const JumpTable& b) { return a.vram < b.vram; });

    for (size_t t = 0; t < jump_tables.size(); ++t) {
        JumpTable& table = jump_tables[t];
        const uint32_t end = t + 1 < jump_tables.size() ? jump_tables[t + 1].vram : 0xFFFFFFFF;
        table.rom = function.rom + table.vram - function.vram;
        table.section_index = function.section_index;
        for (uint32_t a = table.vram; a < end; a += 4) {
            const std::optional<uint32_t> word = table_word(table, a);
            if (!word) break;
            const uint32_t entry = *word;
            // The table has no stored length: the first word that points outside this function
            // ends it. For a function from 0x80000400 to 0x80000500, the word 0x80000520 is not an
            // entry.
            if (entry < function.vram || entry >= func_end) break;
            table.entries.push_back(entry);
            // After 0xFFFFFFFC, adding 4 would give 0, which is below end, and the loop would go
            // on from there.
            if (a > 0xFFFFFFFB) break;  // the next step would wrap
        }
        if (table.entries.empty()) {
            cvlog::log_to(stdout, cvlog::Mods,
                          "Failed to determine size of jump table at 0x%08X for instruction at 0x%08X\n", table.vram,
                          table.jr_vram);
            return false;
        }
    }
    return true;
}

}  // namespace N64Vuderu
