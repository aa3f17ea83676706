// The shared fmt library comes built by GCC, and GCC and Clang spell the name of
// one of its templates differently: the buffer writer that every fmt::format
// call reaches. A program built by Clang asks the library for a name it does not
// export, so under Clang this file makes that one function from fmt's own header
// (fmt_output.h declares the instance extern: this file must not include it).
#if defined(__clang__)
#include <fmt/format.h>

template void fmt::detail::vformat_to<char>(fmt::detail::buffer<char>&, fmt::basic_string_view<char>,
                                            fmt::basic_format_args<fmt::buffer_context<char>>,
                                            fmt::detail::locale_ref);
#endif
