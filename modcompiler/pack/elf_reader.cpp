/*
 * Parses a 32-bit big-endian MIPS ELF image into section, symbol and relocation lists. load works
 * in dependency order: the header, then the section headers with their bounds, then names, symbols
 * and finally relocations, each stage relying on checks made before it. contents hands out views
 * into the caller's buffer, which load keeps by reference rather than copying, so that buffer must
 * outlive their use.
 */
#include "modcompiler/pack/elf_reader.h"

#include <cstring>

namespace N64Vuderu::pack {
namespace {

uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Comparing size with the space left after offset avoids computing offset + size, which could
// wrap.
bool in_file(std::span<const uint8_t> bytes, uint64_t offset, uint64_t size) {
    return offset <= bytes.size() && size <= bytes.size() - offset;
}

// A NUL-terminated name inside a string table section.
std::string name_at(std::span<const uint8_t> table, uint32_t offset) {
    // An offset past the table gives an empty name, and strnlen stops at the table's end if the
    // NUL is missing.
    if (offset >= table.size()) return {};
    const auto* start = reinterpret_cast<const char*>(table.data() + offset);
    return std::string(start, strnlen(start, table.size() - offset));
}

}  // namespace

// Earlier results are dropped first, so an object can be reused. After a false return the lists
// may be partly filled and should not be read.
bool ElfFile::load(std::span<const uint8_t> bytes, std::string& error) {
    bytes_ = bytes;
    sections_.clear();
    symbols_.clear();
    relocations_.clear();
    // 52 bytes is the size of the ELF32 header, so the fixed-offset reads below stay inside the
    // buffer.
    if (bytes.size() < 52 || std::memcmp(bytes.data(), "\x7F" "ELF", 4) != 0) {
        error = "not an ELF file";
        return false;
    }
    if (bytes[4] != 1 || bytes[5] != 2) {
        error = "not a 32-bit big-endian ELF file";
        return false;
    }
    if (be16(bytes.data() + 18) != 8) {
        error = "not a MIPS ELF file";
        return false;
    }
    const uint32_t shoff = be32(bytes.data() + 32);
    const uint16_t shentsize = be16(bytes.data() + 46);
    const uint16_t shnum = be16(bytes.data() + 48);
    const uint16_t shstrndx = be16(bytes.data() + 50);
    // The product is widened to 64 bits before the range check. Requiring shstrndx < shnum also
    // rejects a file with zero sections, so indexing by shstrndx is valid later.
    if (shentsize != 40 || !in_file(bytes, shoff, uint64_t(shnum) * 40) || shstrndx >= shnum) {
        error = "bad section header table";
        return false;
    }
    sections_.resize(shnum);
    std::vector<uint32_t> name_offsets(shnum);
    for (uint16_t i = 0; i < shnum; ++i) {
        const uint8_t* h = bytes.data() + shoff + i * 40u;
        ElfSection& s = sections_[i];
        name_offsets[i] = be32(h);
        s.type = be32(h + 4);
        s.flags = be32(h + 8);
        s.addr = be32(h + 12);
        s.offset = be32(h + 16);
        s.size = be32(h + 20);
        s.link = be32(h + 24);
        s.info = be32(h + 28);
        // A NOBITS section such as .bss has a size but occupies no file bytes, so its range is not
        // tested.
        if (s.type != kShtNobits && !in_file(bytes, s.offset, s.size)) {
            error = "section " + std::to_string(i) + " lies outside the file";
            return false;
        }
    }
    // Names wait for a second pass because the string table's own header must be read and checked
    // before its contents are taken.
    const std::span<const uint8_t> names = contents(sections_[shstrndx]);
    for (uint16_t i = 0; i < shnum; ++i) sections_[i].name = name_at(names, name_offsets[i]);

    const ElfSection* symtab = nullptr;
    for (const ElfSection& s : sections_) {
        // If there are several symbol tables, the last one is used.
        if (s.type == kShtSymtab) symtab = &s;
    }
    if (!symtab || symtab->link >= shnum) {
        error = "no symbol table";
        return false;
    }
    const std::span<const uint8_t> symbol_bytes = contents(*symtab);
    const std::span<const uint8_t> strings = contents(sections_[symtab->link]);
    // Entries are 16 bytes; the division drops an incomplete tail.
    symbols_.resize(symbol_bytes.size() / 16);
    for (size_t i = 0; i < symbols_.size(); ++i) {
        const uint8_t* p = symbol_bytes.data() + i * 16;
        ElfSymbol& sym = symbols_[i];
        sym.name = name_at(strings, be32(p));
        sym.value = be32(p + 4);
        sym.size = be32(p + 8);
        // One byte packs both values: 0x12 gives type 2 (a function) and binding 1.
        sym.type = p[12] & 0xF;
        sym.binding = p[12] >> 4;
        sym.shndx = be16(p + 14);
    }

    // Runs after the symbols are loaded, since each relocation's symbol index is checked against
    // their count.
    for (const ElfSection& s : sections_) {
        if (s.type == kShtRela) {
            error = "RELA relocations are not expected in an o32 MIPS file (section " + s.name + ")";
            return false;
        }
        if (s.type != kShtRel) continue;
        const std::span<const uint8_t> rel = contents(s);
        for (size_t off = 0; off + 8 <= rel.size(); off += 8) {
            ElfRelocation r;
            r.offset = be32(rel.data() + off);
            const uint32_t info = be32(rel.data() + off + 4);
            // The symbol index is the upper 24 bits and the type the low 8: 0x00000504 means
            // symbol 5, type 4.
            r.symbol = info >> 8;
            r.type = static_cast<uint8_t>(info & 0xFF);
            r.applies_to = s.info;
            if (r.symbol >= symbols_.size()) {
                error = "relocation in " + s.name + " names symbol " + std::to_string(r.symbol) + " of " +
                        std::to_string(symbols_.size());
                return false;
            }
            relocations_.push_back(r);
        }
    }
    return true;
}

// Does no range check of its own, so the section must be one that load accepted for the current
// buffer.
std::span<const uint8_t> ElfFile::contents(const ElfSection& section) const {
    if (section.type == kShtNobits) return {};
    return bytes_.subspan(section.offset, section.size);
}

}  // namespace N64Vuderu::pack
