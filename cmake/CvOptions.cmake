# Build options shared by every area.

option(CV_BUILD_TESTS "Build the test suite" ON)
option(CV_BUILD_BENCH "Build the benchmarks (never run by the test command)" ON)
option(CV_WERROR "Treat compiler warnings as errors" OFF)
# Debug information costs about 40 % of the compile time; the test command
# builds without it (reports then name functions from the symbol table but give
# no source lines; the crash-report test program has line tables of its own).
option(CV_DEBUG_INFO "Build with debug information (-g)" ON)
if(NOT CV_DEBUG_INFO)
  foreach(_lang C CXX)
    foreach(_config RELWITHDEBINFO DEBUG)
      string(REGEX REPLACE "(^| )-g( |$)" " " CMAKE_${_lang}_FLAGS_${_config} "${CMAKE_${_lang}_FLAGS_${_config}}")
    endforeach()
  endforeach()
endif()
# Clang writes no address ranges table (.debug_aranges) unless asked, and the
# crash reports' reader (elfutils' libdw) finds no source lines without it.
add_compile_options("$<$<COMPILE_LANG_AND_ID:C,Clang>:-gdwarf-aranges>"
                    "$<$<COMPILE_LANG_AND_ID:CXX,Clang>:-gdwarf-aranges>")
set(CV_SANITIZE "" CACHE STRING "Sanitizers to build with: empty, address, undefined, thread (comma separated)")

# The two header CRC words of the one cartridge dump this build runs. They are not
# part of the source: whoever packages a build reads them off a verified dump with
# `cv --identify` and passes them here (for example -DCV_TARGET_CRC1=0x1234ABCD).
# With either left empty, every dump is refused with a message naming these settings.
set(CV_TARGET_CRC1 "" CACHE STRING "Pinned target: first header CRC word (0x followed by 8 hex digits)")
set(CV_TARGET_CRC2 "" CACHE STRING "Pinned target: second header CRC word (0x followed by 8 hex digits)")
foreach(_crc CV_TARGET_CRC1 CV_TARGET_CRC2)
  if(NOT "${${_crc}}" STREQUAL "" AND NOT "${${_crc}}" MATCHES "^0[xX][0-9a-fA-F]+$")
    message(FATAL_ERROR "${_crc} must be empty or a hexadecimal word such as 0x1234ABCD, not '${${_crc}}'")
  endif()
endforeach()
if("${CV_TARGET_CRC1}" STREQUAL "" OR "${CV_TARGET_CRC2}" STREQUAL "")
  message(STATUS "Pinned target CRC words not set: this build refuses every dump (set CV_TARGET_CRC1 and CV_TARGET_CRC2)")
endif()
# The XXH3-64 hash (seed 0) of that dump in big-endian order: the game record names
# its dump by it, and the runtime keeps only a dump with this hash.
set(CV_TARGET_HASH "" CACHE STRING "Pinned target: XXH3-64 of the big-endian dump (0x followed by 16 hex digits)")
if(NOT "${CV_TARGET_HASH}" STREQUAL "" AND NOT "${CV_TARGET_HASH}" MATCHES "^0[xX][0-9a-fA-F]+$")
  message(FATAL_ERROR "CV_TARGET_HASH must be empty or a hexadecimal number such as 0x0123456789ABCDEF, not '${CV_TARGET_HASH}'")
endif()
if("${CV_TARGET_HASH}" STREQUAL "")
  message(STATUS "Pinned target dump hash not set: this build refuses every dump (set CV_TARGET_HASH)")
endif()

set(CV_WARNING_FLAGS -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Clang's -Wall has three warnings GCC's has not, which this code meets by
  # design: aggregates initialised with their inner braces left out, bitwise
  # operators on truth values where every operand is meant to be evaluated (the
  # game's branch-free tests), and the deprecated call libstdc++ 12 makes inside
  # its own std::stable_sort, reported in every file that sorts stably.
  list(APPEND CV_WARNING_FLAGS -Wno-missing-braces -Wno-bitwise-instead-of-logical -Wno-deprecated-declarations)
endif()
if(CV_WERROR)
  list(APPEND CV_WARNING_FLAGS -Werror)
endif()

if(CV_SANITIZE)
  string(REPLACE "," ";" _san_list "${CV_SANITIZE}")
  foreach(_san ${_san_list})
    add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${_san})
  endforeach()
endif()

# libFuzzer targets (clang only), run by hand and never by the test command: every
# library gets the fuzzer's coverage instrumentation; combine with
# CV_SANITIZE=address.
option(CV_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(CV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# lld links a test program in about a third of the time of the default linker;
# used when it is installed.
option(CV_USE_LLD "Link with lld when it is installed" ON)
find_program(CV_LLD ld.lld)
if(CV_USE_LLD AND CV_LLD)
  add_link_options(-fuse-ld=lld)
endif()
