// The C-text instance of the translation: each function of a mod as C text.
#include "modcompiler/translate/translate.h"

#include "modcompiler/c_generator/c_generator.h"
#include "modcompiler/translate/translate_impl.h"

namespace N64Vuderu {

bool vuderuile_function(const Context& context, size_t function_index, std::ostream& output,
                        std::span<std::vector<uint32_t>> static_funcs, bool tag_references) {
    CGenerator generator(output);
    return vuderuile_function(generator, context, function_index, output, static_funcs, tag_references);
}

}  // namespace N64Vuderu
