# Writes the SPIR-V opcode names of the headers' core grammar as a table of
# {opcode, name} pairs: cmake -DGRAMMAR=<spirv.core.grammar.json> -DHEADER=<out> -P
# The Debian headers have no opcode-name function, so messages take the names from
# the grammar the headers ship. Aliases keep the grammar's order: the first name
# given for an opcode comes first in the table.
file(READ "${GRAMMAR}" _grammar)
string(REGEX MATCHALL "\"opname\"[ \t\r\n]*:[ \t\r\n]*\"Op[A-Za-z0-9_]+\"[^{}]*\"opcode\"[ \t\r\n]*:[ \t\r\n]*[0-9]+"
       _entries "${_grammar}")
set(_rows "")
foreach(_entry IN LISTS _entries)
  string(REGEX MATCH "\"(Op[A-Za-z0-9_]+)\"" _ignored "${_entry}")
  set(_name "${CMAKE_MATCH_1}")
  string(REGEX MATCH "\"opcode\"[ \t\r\n]*:[ \t\r\n]*([0-9]+)" _ignored "${_entry}")
  string(APPEND _rows "    {${CMAKE_MATCH_1}u, \"${_name}\"},\n")
endforeach()
list(LENGTH _entries _count)
if(_count LESS 100)
  message(FATAL_ERROR "Found only ${_count} opcodes in ${GRAMMAR}")
endif()
file(WRITE "${HEADER}.tmp" "// Generated from the SPIR-V core grammar at build time; do not edit.\n#pragma once\n#include <cstdint>\n\nstruct SpirvOpcodeName {\n    uint32_t opcode;\n    const char* name;\n};\n\ninline constexpr SpirvOpcodeName spirvOpcodeNames[] = {\n${_rows}};\n")
file(COPY_FILE "${HEADER}.tmp" "${HEADER}" ONLY_IF_DIFFERENT)
