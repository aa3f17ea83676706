#pragma once
// A small reader of 32-bit big-endian MIPS ELF files: the section headers, the
// symbol table and the REL relocation sections. Every offset and size is checked
// against the file before it is used.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace N64Vuderu::pack {

struct ElfSection {
    std::string name;
    uint32_t type = 0;
    uint32_t flags = 0;
    uint32_t addr = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t link = 0;
    uint32_t info = 0;
};

struct ElfSymbol {
    std::string name;
    uint32_t value = 0;
    uint32_t size = 0;
    uint8_t type = 0;     // STT_*
    uint8_t binding = 0;  // STB_*
    uint16_t shndx = 0;
};

struct ElfRelocation {
    uint32_t offset = 0;  // the address of the relocated word (executables)
    uint32_t symbol = 0;  // index into the symbol table
    uint8_t type = 0;
    uint32_t applies_to = 0;  // the section the relocation section applies to
};

constexpr uint32_t kShtSymtab = 2, kShtNobits = 8, kShtRel = 9, kShtRela = 4;
constexpr uint8_t kSttFunc = 2, kSttSection = 3;
constexpr uint16_t kShnUndef = 0, kShnAbs = 0xFFF1;

class ElfFile {
public:
    // False, with the reason in `error`, for anything but a well-formed 32-bit
    // big-endian MIPS ELF.
    bool load(std::span<const uint8_t> bytes, std::string& error);

    const std::vector<ElfSection>& sections() const { return sections_; }
    const std::vector<ElfSymbol>& symbols() const { return symbols_; }
    const std::vector<ElfRelocation>& relocations() const { return relocations_; }
    // A section's bytes (empty for NOBITS).
    std::span<const uint8_t> contents(const ElfSection& section) const;

private:
    std::span<const uint8_t> bytes_;
    std::vector<ElfSection> sections_;
    std::vector<ElfSymbol> symbols_;
    std::vector<ElfRelocation> relocations_;
};

}  // namespace N64Vuderu::pack
