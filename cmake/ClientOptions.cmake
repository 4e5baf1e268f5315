# Compiler settings shared by every target of the project.
# SpiderMonkey's rooting headers trip gcc 12's dangling-pointer check, and its class and
# function tables are written with their trailing members left out.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-invalid-offsetof
                    -Wno-missing-field-initializers -Wno-dangling-pointer)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-Wno-unknown-warning-option)
endif()

# The project's libraries are static unless CLIENT_SHARED_LIBS asks for shared
# ones: the test build links some fifty programs against them, and a link to a
# shared library takes a second where a static one takes half a minute and
# copies the whole engine into every program.
option(CLIENT_SHARED_LIBS "Build the project's libraries as shared libraries" OFF)
if(CLIENT_SHARED_LIBS)
  set(CLIENT_LIBRARY_KIND SHARED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
  set(CLIENT_LIBRARY_KIND STATIC)
endif()

if(CLIENT_SANITIZE)
  # SpiderMonkey is built without run-time type information, so the vptr check
  # cannot see through its classes; every other check stays on. GCC leaves
  # out-of-range float to integer conversions out of "undefined": they are
  # named, so a huge or NaN value from a file stops a test as it stops a fuzzer.
  set(CLIENT_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=vptr
      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_compile_options(${CLIENT_SANITIZER_FLAGS})
  add_link_options(${CLIENT_SANITIZER_FLAGS})
  # The sanitizer options every program needs, linked into each target made
  # after this line.
  add_library(sanitizer_defaults OBJECT ${PROJECT_SOURCE_DIR}/support/sanitizer/SanitizerDefaults.c)
  link_libraries(sanitizer_defaults)
endif()
if(CLIENT_FUZZ)
  # libFuzzer's coverage in every library that the fuzz targets link. The
  # pointer check reports and halts as before, but can be told to skip the
  # known null-pointer arithmetic of Debian's RapidJSON (see tools/fuzz.sh).
  add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-recover=pointer-overflow)
endif()

if(CLIENT_SANITIZE_THREAD)
  set(CLIENT_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${CLIENT_SANITIZER_FLAGS})
  add_link_options(${CLIENT_SANITIZER_FLAGS})
  # The options every program needs (the suppressions among them), linked
  # into each target made after this line.
  add_library(sanitizer_defaults OBJECT ${PROJECT_SOURCE_DIR}/support/sanitizer/ThreadSanitizerDefaults.c)
  target_compile_definitions(sanitizer_defaults PRIVATE
                             CLIENT_TSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tools/tsan-suppressions.txt")
  link_libraries(sanitizer_defaults)
endif()

# Batches of sources compile as one: the binding tables and the engine's
# classes share most of their headers and templates, which a batch then
# parses and instantiates once.
if(CLIENT_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# client_add_unit_sources(<target> <unit> <sources...>)
#   Adds the sources of one binding unit to a target that holds several
#   units (the target compiles in group mode). Its batches hold sources of
#   that unit only: the files of a unit share names (the source path that
#   their messages name, the wrapper family they use) that another unit
#   defines differently. Sources added otherwise compile one by one.
function(client_add_unit_sources target unit)
  target_sources(${target} PRIVATE ${ARGN})
  if(NOT CLIENT_UNITY)
    return()
  endif()
  set(count 0)
  foreach(source IN LISTS ARGN)
    math(EXPR batch "${count} / ${CMAKE_UNITY_BUILD_BATCH_SIZE}")
    get_filename_component(path ${source} ABSOLUTE)
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${unit}_${batch})
    math(EXPR count "${count} + 1")
  endforeach()
endfunction()

# Ninja on a small machine: keep link jobs from exhausting memory.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS link_pool=2)
set(CMAKE_JOB_POOL_LINK link_pool)

# ccache when present.
find_program(CLIENT_CCACHE ccache)
if(CLIENT_CCACHE)
  set(CLIENT_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CLIENT_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${CLIENT_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CLIENT_LAUNCHER})
endif()
