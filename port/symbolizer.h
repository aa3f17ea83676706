#pragma once
// Names and source lines of code addresses in this process, read from the
// program's and libraries' own files: the full symbol tables (functions of
// internal linkage among them) and the DWARF line tables when present. It reads
// files and allocates: the reports run it in a child process (address_report.h).
#include <cstdint>
#include <string>

struct Dwfl;

namespace cv {

struct AddressSymbol {
    bool has_symbol = false;
    std::string name;         // demangled
    uint64_t offset = 0;      // from the symbol's start
    bool has_line = false;
    std::string file;
    unsigned long line = 0;
};

class Symbolizer {
public:
    // Reports the modules mapped into this process now.
    Symbolizer();
    ~Symbolizer();
    Symbolizer(const Symbolizer&) = delete;
    Symbolizer& operator=(const Symbolizer&) = delete;

    // False when the process's modules could not be read at all.
    bool ready() const { return dwfl_ != nullptr; }

    // What is known of `address`. A return address is looked up one byte
    // earlier, so that it names the call rather than what follows it (the
    // statement after it, or the next function after a call that does not
    // return); its offset is still the return address's. An address past the
    // end of the symbol before it has no symbol.
    AddressSymbol lookup(uintptr_t address, bool return_address) const;

private:
    ::Dwfl* dwfl_ = nullptr;
};

// The readable form of a linker symbol name (itself when it is not mangled).
std::string demangle(const char* name);

}  // namespace cv
