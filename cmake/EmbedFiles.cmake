# Writes a C++ source that holds files as byte arrays, for data the program
# carries inside itself:
#
#   cmake -DOUTPUT=<source.cpp> -DNAMESPACE=<namespace> -DENTRIES=<name=file,...> -P EmbedFiles.cmake
#
# Each entry defines `const unsigned char <name>[]` and
# `const std::size_t <name>Size` in the namespace (declared by a header of
# the caller's).
string(REPLACE "," ";" entries "${ENTRIES}")
# Sixteen bytes a line (CMake's expressions have no repeat count).
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 row_pattern)
set(text "// Generated from the files named below by cmake/EmbedFiles.cmake: edit those, not this.\n")
string(APPEND text "#include <cstddef>\n\nnamespace ${NAMESPACE} {\n")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "^([A-Za-z_][A-Za-z0-9_]*)=(.*)$" matched "${entry}")
  if(NOT matched)
    message(FATAL_ERROR "EmbedFiles: malformed entry '${entry}'")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(file "${CMAKE_MATCH_2}")
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${row_pattern})" "\\1\n" bytes "${bytes}")
  get_filename_component(shown "${file}" NAME)
  string(APPEND text "\n// ${shown}\nextern const unsigned char ${name}[] = {\n${bytes}\n};\n")
  string(APPEND text "extern const std::size_t ${name}Size = ${size};\n")
endforeach()
string(APPEND text "\n} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}" "${text}")
