# Helpers shared by every folder's CMakeLists.txt.

set(TARVEX_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests-bin)
set(TARVEX_TEST_DATA_DIR ${CMAKE_SOURCE_DIR}/tests/data)

# tarvex_add_gtest(<name> SOURCES ... [LIBS ...] [LABELS ...] [DISPLAY])
# One GoogleTest executable, one ctest entry. DISPLAY marks tests that need
# the X server the test command starts; KERNEL-labelled tests also run in
# the sanitizer build.
function(tarvex_add_gtest name)
  cmake_parse_arguments(T "DISPLAY" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    TARVEX_TEST_DATA_DIR="${TARVEX_TEST_DATA_DIR}"
    TARVEX_BIN_DIR="${TARVEX_BIN_DIR}"
    TARVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TARVEX_TEST_BIN_DIR}
    BUILD_RPATH "${TARVEX_BIN_DIR};${TARVEX_TEST_BIN_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set(labels ${T_LABELS})
  if(T_DISPLAY)
    list(APPEND labels display)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  if(T_DISPLAY)
    # Without a window manager, windows of tests running side by side on the
    # one X server overlap and spoil each other's pixels.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x_display)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}"
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "TARVEX_NONINTERACTIVE=1;QT_QPA_PLATFORM=offscreen")
endfunction()

# tarvex_add_benchmark(<name> SOURCES ... [LIBS ...]): built with the tree,
# run by hand (build/bench-bin/<name>); never part of the tests.
function(tarvex_add_benchmark name)
  if(NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin
    BUILD_RPATH "${TARVEX_BIN_DIR}")
endfunction()

# tarvex_add_fuzzer(<name> SOURCES ... [LIBS ...] CORPUS <dir>)
# A target defines LLVMFuzzerTestOneInput. With TARVEX_LIBFUZZER it becomes
# a libFuzzer binary; otherwise the standalone driver runs every corpus file
# through it, which is what the tests do (under the sanitizers in the
# sanitizer build).
function(tarvex_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(TARVEX_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/standalone_driver.cpp)
  endif()
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-bin
    BUILD_RPATH "${TARVEX_BIN_DIR}")
  if(NOT TARVEX_LIBFUZZER)
    add_test(NAME ${name}_corpus COMMAND ${name} ${F_CORPUS})
    set_tests_properties(${name}_corpus PROPERTIES LABELS "kernel;fuzz" TIMEOUT 600)
  endif()
endfunction()

# tarvex_add_plugin(<name> SOURCES ... [LIBS ...]): a plug-in shared object
# laid into the Extensions folder of the runnable tree.
function(tarvex_add_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${TARVEX_EXTENSIONS_DIR}
    BUILD_RPATH "\$ORIGIN/../..;\$ORIGIN/../../..")
endfunction()
