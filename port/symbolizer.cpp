#include "port/symbolizer.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace cv {
namespace {

char* g_debuginfo_path = nullptr;

const Dwfl_Callbacks kCallbacks = {
    dwfl_linux_proc_find_elf,
    dwfl_standard_find_debuginfo,
    nullptr,
    &g_debuginfo_path,
};

}  // namespace

std::string demangle(const char* name) {
    if (name == nullptr) return {};
    int status = -1;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable != nullptr ? readable : name;
    std::free(readable);
    return result;
}

Symbolizer::Symbolizer() {
    Dwfl* dwfl = dwfl_begin(&kCallbacks);
    if (dwfl == nullptr) return;
    dwfl_report_begin(dwfl);
    const int reported = dwfl_linux_proc_report(dwfl, getpid());
    if (dwfl_report_end(dwfl, nullptr, nullptr) != 0 || reported != 0) {
        dwfl_end(dwfl);
        return;
    }
    dwfl_ = dwfl;
}

Symbolizer::~Symbolizer() {
    if (dwfl_ != nullptr) dwfl_end(dwfl_);
}

AddressSymbol Symbolizer::lookup(uintptr_t address, bool return_address) const {
    AddressSymbol out;
    if (dwfl_ == nullptr) return out;
    // A return address is the end of its call instruction, and the call that
    // ends a function (one that does not return: a fault's report) returns past
    // the function's last byte, into padding or the next function. The call
    // itself names the caller: symbol, module and line are looked up one byte
    // earlier, and the offset still counts to the return address.
    const uintptr_t call_address = return_address && address > 0 ? address - 1 : address;
    Dwfl_Module* module = dwfl_addrmodule(dwfl_, call_address);
    if (module == nullptr) return out;

    GElf_Off offset = 0;
    GElf_Sym sym{};
    const char* name = dwfl_module_addrinfo(module, call_address, &offset, &sym, nullptr, nullptr, nullptr);
    // A symbol of known size that ends before the address is a neighbour, not
    // the function the address lies in.
    if (name != nullptr && name[0] != '\0' && (sym.st_size == 0 || offset < sym.st_size)) {
        out.has_symbol = true;
        out.name = demangle(name);
        out.offset = offset + (address - call_address);
    }

    if (Dwfl_Line* line = dwfl_module_getsrc(module, call_address)) {
        int number = 0;
        const char* file = dwfl_lineinfo(line, nullptr, &number, nullptr, nullptr, nullptr);
        if (file != nullptr && number > 0) {
            // A relative name is relative to the folder the file was compiled in.
            std::filesystem::path path(file);
            const char* folder = dwfl_line_comp_dir(line);
            if (path.is_relative() && folder != nullptr) path = std::filesystem::path(folder) / path;
            out.has_line = true;
            out.file = path.lexically_normal().string();
            out.line = static_cast<unsigned long>(number);
        }
    }
    return out;
}

}  // namespace cv
