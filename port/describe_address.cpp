/*
 * Asks the dynamic linker which loaded module and symbol cover a code address, and prints the
 * answer as one line on standard error. The module text is built first because both forms of the
 * line, with and without a symbol, end in it.
 */
#include "port/describe_address.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace cv {

void describe_address(const char* label, const void* address) {
    Dl_info info{};
    const bool in_module = dladdr(address, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] != '\0';
    std::string module = "no module -- freed or generated code";
    if (in_module) {
        const char* slash = std::strrchr(info.dli_fname, '/');
        char text[512];
        // The offset counts from the module's load base, so it stays the same when the module is
        // loaded elsewhere in another run.
        std::snprintf(text, sizeof text, "%s+0x%llX", slash != nullptr ? slash + 1 : info.dli_fname,
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address) -
                                                      reinterpret_cast<uintptr_t>(info.dli_fbase)));
        module = text;
    }
    if (in_module && info.dli_sname != nullptr && info.dli_saddr != nullptr) {
        int status = -1;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        const std::string name = (status == 0 && demangled != nullptr) ? demangled : info.dli_sname;
        // The name is already a copy here, and free accepts the null that a failed demangling
        // leaves.
        std::free(demangled);
        std::fprintf(stderr, "[cv] %s %.2000s + 0x%llX  [%s]\n", label, name.c_str(),
                     static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address) -
                                                     reinterpret_cast<uintptr_t>(info.dli_saddr)),
                     module.c_str());
        return;
    }
    std::fprintf(stderr, "[cv] %s %p  [%s]\n", label, address, module.c_str());
}

}  // namespace cv
