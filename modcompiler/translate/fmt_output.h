#pragma once
// fmt's formatting and its printing to streams, for the generators. Printing to
// a stream formats through fmt's buffer formatter, a template that every file
// printing would otherwise compile and optimise again (about five seconds each);
// the shared fmt library holds its one instance, declared here for use.
#include <fmt/format.h>
#include <fmt/ostream.h>

FMT_BEGIN_NAMESPACE
namespace detail {
extern template FMT_API void vformat_to<char>(buffer<char>& buf, basic_string_view<char> fmt,
                                              basic_format_args<FMT_BUFFER_CONTEXT(char)> args, locale_ref loc);
}  // namespace detail
FMT_END_NAMESPACE
