// Decoding: the table's rows sorted into 4096 buckets by primary opcode and
// function field, each bucket holding the rows that can match a word with that
// opcode and function, most fixed bits first. A word costs one bucket lookup and
// a few mask compares.

#include "modcompiler/decode/decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <vector>

namespace N64Vuderu {
namespace {

constexpr const char* kIdNames[] = {
#define X(id, name) name,
#include "modcompiler/decode/instruction_ids.def"
};
static_assert(std::size(kIdNames) == static_cast<size_t>(InstrId::count));

constexpr const char* kGprNames[32] = {"zero", "at", "v0", "v1", "a0", "a1", "a2", "a3", "t0", "t1", "t2",
                                       "t3",   "t4", "t5", "t6", "t7", "s0", "s1", "s2", "s3", "s4", "s5",
                                       "s6",   "s7", "t8", "t9", "k0", "k1", "gp", "sp", "s8", "ra"};

struct Buckets {
    // One entry per row a bucket holds: the row's mask and match kept beside its
    // pointer, so that a word is compared without reading the row.
    struct Entry {
        uint32_t mask;
        uint32_t match;
        const InstrRow* row;
    };
    std::array<uint16_t, 4097> start{};  // bucket b holds entries[start[b] .. start[b + 1])
    std::vector<Entry> entries;

    Buckets() {
        auto table = instruction_rows();
        std::vector<const InstrRow*> sorted;
        for (const InstrRow& row : table) sorted.push_back(&row);
        std::stable_sort(sorted.begin(), sorted.end(), [](const InstrRow* a, const InstrRow* b) {
            return std::popcount(a->mask) > std::popcount(b->mask);
        });
        for (uint32_t bucket = 0; bucket < 4096; ++bucket) {
            start[bucket] = static_cast<uint16_t>(entries.size());
            const uint32_t key = ((bucket >> 6) << 26) | (bucket & 63);
            constexpr uint32_t kKeyBits = 0xFC00003F;
            for (const InstrRow* row : sorted) {
                if (((key ^ row->match) & row->mask & kKeyBits) == 0) entries.push_back({row->mask, row->match, row});
            }
        }
        start[4096] = static_cast<uint16_t>(entries.size());
    }
};

const Buckets& buckets() {
    static const Buckets instance;
    return instance;
}

void append_hex(std::string& out, uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", value);
    out += buf;
}

void append_dec(std::string& out, int32_t value) { out += std::to_string(value); }

void append_fpr(std::string& out, uint32_t reg) {
    out += "$f";
    out += std::to_string(reg);
}

}  // namespace

const char* instr_name(InstrId id) {
    const auto index = static_cast<size_t>(id);
    return index < std::size(kIdNames) ? kIdNames[index] : "invalid";
}

const char* gpr_name(uint32_t reg) { return kGprNames[reg & 31]; }

void prepare_decoder() { (void)buckets(); }

const InstrRow* find_instruction_row(uint32_t word) {
    const Buckets& b = buckets();
    const uint32_t bucket = ((word >> 26) << 6) | (word & 63);
    for (uint32_t i = b.start[bucket], end = b.start[bucket + 1]; i < end; ++i) {
        const Buckets::Entry& entry = b.entries[i];
        if ((word & entry.mask) == entry.match) return entry.row;
    }
    return nullptr;
}

std::string Instruction::disassemble(std::string_view target_text) const {
    std::string out;
    if (!row_) {
        out = ".word\t";
        append_hex(out, word_);
        return out;
    }
    std::string ops;
    for (const char* p = row_->operands; *p; ++p) {
        if (*p != '%') {
            ops += *p;
            continue;
        }
        switch (*++p) {
        case 's': ops += gpr_name(rs()); break;
        case 't': ops += gpr_name(rt()); break;
        case 'd': ops += gpr_name(rd()); break;
        case 'S': append_fpr(ops, fs()); break;
        case 'T': append_fpr(ops, ft()); break;
        case 'D': append_fpr(ops, fd()); break;
        case 'i': append_dec(ops, simm16()); break;
        case 'u': append_hex(ops, imm16()); break;
        case 'a': append_hex(ops, sa()); break;
        case 'c': append_hex(ops, rt()); break;
        case 'o':
            append_dec(ops, simm16());
            ops += '(';
            ops += gpr_name(rs());
            ops += ')';
            break;
        case 'b':
        case 'j':
            if (!target_text.empty()) ops += target_text;
            else append_hex(ops, branch_target());
            break;
        case '0':
            ops += '$';
            ops += std::to_string(rd());
            break;
        case 'C':
            if (rd() == 31) ops += "c1_fcsr";
            else if (rd() == 0) ops += "c1_fir";
            else {
                ops += '$';
                ops += std::to_string(rd());
            }
            break;
        case 'J':
            if (rd() != 31) {
                ops += gpr_name(rd());
                ops += ',';
            }
            ops += gpr_name(rs());
            break;
        case 'y':
            if (const uint32_t code = (word_ >> 6) & 0xFFFFF) append_hex(ops, code);
            break;
        case 'B': {
            const uint32_t code1 = (word_ >> 16) & 0x3FF, code2 = (word_ >> 6) & 0x3FF;
            if (code1 || code2) append_hex(ops, code1);
            if (code2) {
                ops += ',';
                append_hex(ops, code2);
            }
            break;
        }
        case 'q':
            if (const uint32_t code = (word_ >> 6) & 0x3FF) {
                ops += ',';
                append_hex(ops, code);
            }
            break;
        default: break;
        }
    }
    out = row_->mnemonic;
    if (!ops.empty()) {
        out += '\t';
        out += ops;
    }
    return out;
}

}  // namespace N64Vuderu
