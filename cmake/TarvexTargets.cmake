# Helpers shared by every folder's CMakeLists.txt.

set(TARVEX_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests-bin)
set(TARVEX_TEST_DATA_DIR ${CMAKE_SOURCE_DIR}/tests/data)

# tarvex_unity_groups(<prefix> <sources>...): puts the sources into unity
# groups named <prefix>_<n> of at most CMAKE_UNITY_BUILD_BATCH_SIZE files,
# for targets whose batches must keep to one folder (UNITY_BUILD_MODE GROUP).
function(tarvex_unity_groups prefix)
  set(n 0)
  set(i 0)
  foreach(src IN LISTS ARGN)
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${prefix}_${n})
    math(EXPR i "${i} + 1")
    if(i EQUAL CMAKE_UNITY_BUILD_BATCH_SIZE)
      set(i 0)
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
endfunction()

# The toolkit is looked up once, with every part a layer uses: each lookup
# runs wx-config several times, which took most of the configure time.
# tarvex_find_wx(<part>...) then sets wxWidgets_LIBRARIES to the libraries of
# those parts alone, as a lookup of only them would.
set(TARVEX_WX_PARTS gl aui html richtext xrc adv webview core base)
if(TARVEX_GUI)
  find_package(wxWidgets REQUIRED COMPONENTS ${TARVEX_WX_PARTS})
  set(TARVEX_WX_ALL_LIBRARIES ${wxWidgets_LIBRARIES})
endif()
macro(tarvex_find_wx)
  set(_wx_wanted ${ARGN})
  foreach(_wx_part IN LISTS _wx_wanted)
    if(NOT _wx_part IN_LIST TARVEX_WX_PARTS)
      message(FATAL_ERROR "The toolkit's part ${_wx_part} is not in TARVEX_WX_PARTS (cmake/TarvexTargets.cmake).")
    endif()
  endforeach()
  set(wxWidgets_LIBRARIES)
  foreach(_wx_lib IN LISTS TARVEX_WX_ALL_LIBRARIES)
    # -lwx_baseu-3.2 is the part base, -lwx_baseu_net-3.2 net, -lwx_gtk3u_core-3.2 core.
    if(_wx_lib MATCHES "^-lwx_[a-z0-9]+-")
      if(base IN_LIST _wx_wanted)
        list(APPEND wxWidgets_LIBRARIES ${_wx_lib})
      endif()
    elseif(_wx_lib MATCHES "^-lwx_[a-z0-9]+_([a-z]+)-")
      if(CMAKE_MATCH_1 IN_LIST _wx_wanted)
        list(APPEND wxWidgets_LIBRARIES ${_wx_lib})
      endif()
    else()
      list(APPEND wxWidgets_LIBRARIES ${_wx_lib})
    endif()
  endforeach()
endmacro()

# Test code compiles unoptimised: the code under test keeps its own level,
# and optimising the test bodies (GoogleTest's macros, the fixtures) took
# most of their compile time for nothing they measure.
set(TARVEX_TEST_OPT $<$<CONFIG:Release,RelWithDebInfo>:-O0>)

# The test executables share one precompiled header: GoogleTest and the
# standard headers the tests use most, whose parsing was most of each test
# file's compile time. Built with the executables' own flags, so that every
# test can take it.
function(tarvex_test_pch)
  if(TARGET tarvex_test_pch)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/tarvex_test_pch.cpp "")
  add_library(tarvex_test_pch OBJECT ${CMAKE_BINARY_DIR}/tarvex_test_pch.cpp)
  set_target_properties(tarvex_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(tarvex_test_pch PRIVATE -fPIE)
  target_link_libraries(tarvex_test_pch PRIVATE GTest::gtest Threads::Threads)
  target_compile_options(tarvex_test_pch PRIVATE ${TARVEX_TEST_OPT})
  target_precompile_headers(tarvex_test_pch PRIVATE <gtest/gtest.h> <algorithm> <cmath> <cstdio> <cstdlib>
                            <fstream> <map> <sstream> <string> <vector>)
endfunction()

# tarvex_wx_pch(<target>): the GUI layers whose sources mostly include the
# toolkit share one precompiled header of its main headers, which took a
# third of each of those files' compile time.
function(tarvex_wx_pch target)
  if(NOT TARGET tarvex_wx_pch)
    tarvex_find_wx(aui core base)
    file(WRITE ${CMAKE_BINARY_DIR}/tarvex_wx_pch.cpp "")
    add_library(tarvex_wx_pch OBJECT ${CMAKE_BINARY_DIR}/tarvex_wx_pch.cpp)
    target_include_directories(tarvex_wx_pch SYSTEM PRIVATE ${wxWidgets_INCLUDE_DIRS})
    target_compile_definitions(tarvex_wx_pch PRIVATE ${wxWidgets_DEFINITIONS})
    target_compile_options(tarvex_wx_pch PRIVATE ${wxWidgets_CXX_FLAGS})
    target_precompile_headers(tarvex_wx_pch PRIVATE <wx/wx.h> <wx/aui/aui.h> <string> <vector>)
  endif()
  target_precompile_headers(${target} REUSE_FROM tarvex_wx_pch)
endfunction()

# tarvex_add_window_layer(<name> COMPONENTS <toolkit parts> LIBS <layers>)
# A layer of one family of windows: a static library of its folder's
# sources, built with the toolkit's headers, definitions and precompiled
# header, which the layers above it take over with its own headers.
function(tarvex_add_window_layer name)
  cmake_parse_arguments(L "" "" "COMPONENTS;LIBS" ${ARGN})
  tarvex_find_wx(${L_COMPONENTS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  tarvex_wx_pch(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_include_directories(${name} SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} PUBLIC ${wxWidgets_DEFINITIONS})
  target_link_libraries(${name} PUBLIC ${L_LIBS} ${wxWidgets_LIBRARIES})
endfunction()

# tarvex_add_gtest(<name> SOURCES ... [LIBS ...] [LABELS ...] [DISPLAY [SHARDS <n>]])
# One GoogleTest executable. KERNEL-labelled tests also run in the sanitizer
# build. DISPLAY marks tests that need an X server: each runs on a server of
# its own, one of those the test command starts, so that windows of tests
# running side by side never overlap (there is no window manager), and links
# the screen grab of AppScreen.h. SHARDS
# splits such an executable into n ctest entries, each running every n-th
# test, so that a long group spreads over the servers.
function(tarvex_add_gtest name)
  cmake_parse_arguments(T "DISPLAY" "TIMEOUT;SHARDS" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_options(${name} PRIVATE ${TARVEX_TEST_OPT})
  tarvex_test_pch()
  target_precompile_headers(${name} REUSE_FROM tarvex_test_pch)
  target_compile_definitions(${name} PRIVATE
    TARVEX_TEST_DATA_DIR="${TARVEX_TEST_DATA_DIR}"
    TARVEX_BIN_DIR="${TARVEX_BIN_DIR}"
    TARVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TARVEX_TEST_BIN_DIR}
    BUILD_RPATH "${TARVEX_BIN_DIR};${TARVEX_TEST_BIN_DIR}")
  # A timeout only catches a hang: the tests' own waits fail them when what
  # they wait for never comes. Display tests wait on the program, which a
  # loaded machine slows several times over, so they get more room; so do
  # the sanitizer build's, which run several times slower and at the lowest
  # priority.
  if(NOT T_TIMEOUT)
    if(T_DISPLAY OR TARVEX_SANITIZE)
      set(T_TIMEOUT 1800)
    else()
      set(T_TIMEOUT 600)
    endif()
  endif()
  set(env "TARVEX_NONINTERACTIVE=1;QT_QPA_PLATFORM=offscreen")
  if(NOT T_DISPLAY)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
    return()
  endif()
  target_link_libraries(${name} PRIVATE TarvexTestScreen)
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(i RANGE ${last})
    set(test ${name})
    set(shard_env ${env})
    if(T_SHARDS GREATER 1)
      math(EXPR n "${i} + 1")
      set(test ${name}_${n}of${T_SHARDS})
      list(APPEND shard_env "GTEST_TOTAL_SHARDS=${T_SHARDS}" "GTEST_SHARD_INDEX=${i}")
    endif()
    add_test(NAME ${test} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/on_test_display.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${test} PROPERTIES
      LABELS "${T_LABELS};display"
      TIMEOUT ${T_TIMEOUT}
      RESOURCE_GROUPS "xdisplay:1"
      ENVIRONMENT "${shard_env}")
  endforeach()
endfunction()

# tarvex_add_window_tests(<name> [SHARDS <n>] [LIBS ...]): the tests of the
# main window or a family of its windows (the folder's tests/*.cpp), each in
# a real main window on the shipped data tree (FrameTestSupport.h) under the
# test X server.
function(tarvex_add_window_tests name)
  cmake_parse_arguments(W "" "SHARDS" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  tarvex_add_gtest(${name} SOURCES ${tests} LIBS TarvexTestFrame ${W_LIBS} DISPLAY SHARDS ${W_SHARDS})
  add_dependencies(${name} TarvexData)
endfunction()

# tarvex_takes_drags(<test>): the test drags from the stand-in for a file
# manager (TarvexTestDrag.h).
function(tarvex_takes_drags test)
  add_dependencies(${test} tarvex_drag_source)
  target_compile_definitions(${test} PRIVATE TARVEX_DRAG_SOURCE="$<TARGET_FILE:tarvex_drag_source>")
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

# tarvex_add_frame_plugin(<name> ICONS <header> SCRIPT <tool> [ARGS ...]
#                         [DEPENDS <tool> ...] COMMENT <text>): a modelling-
# function plug-in on the plug-ins' shared frame, built as a third party
# builds one from its folder's sources. Its icons are drawn at build time by
# tools/<tool>, which gets ARGS with @ICONS@ standing for the header it
# writes into the binary folder (the header's path alone without ARGS).
# <name>_SOURCES is set for the tests that build the sources in.
function(tarvex_add_frame_plugin name)
  cmake_parse_arguments(P "" "ICONS;SCRIPT;COMMENT" "ARGS;DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(icons ${CMAKE_CURRENT_BINARY_DIR}/${P_ICONS})
  set(args ${P_ARGS})
  if(NOT args)
    set(args @ICONS@)
  endif()
  list(TRANSFORM args REPLACE "^@ICONS@$" ${icons})
  set(tools ${P_SCRIPT} ${P_DEPENDS})
  list(TRANSFORM tools PREPEND ${PROJECT_SOURCE_DIR}/tools/)
  add_custom_command(OUTPUT ${icons}
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/${P_SCRIPT} ${args}
    DEPENDS ${tools} COMMENT "${P_COMMENT}" VERBATIM)
  tarvex_add_plugin(${name} SOURCES ${sources} ${icons} LIBS TarvexDllFrame)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  set(${name}_SOURCES ${sources} ${icons} PARENT_SCOPE)
endfunction()

# tarvex_add_plugin_app_test(<name> <plugin> SOURCES ... [SHARDS <n>]
#                            [HANDS]): the shipped plug-in in the program
# under the test X server, driven by the testing procedure and saved by the
# testing plug-in; HANDS adds the stand-in of a hand-tracking plug-in.
function(tarvex_add_plugin_app_test name plugin)
  cmake_parse_arguments(A "HANDS" "SHARDS" "SOURCES" ${ARGN})
  set(shards)
  if(A_SHARDS)
    set(shards SHARDS ${A_SHARDS})
  endif()
  tarvex_add_gtest(${name} SOURCES ${A_SOURCES} LIBS TarvexTestFiles TarvexBase DISPLAY ${shards})
  add_dependencies(${name} Tarvex TarvexData ${plugin} TarvexDllTesting)
  if(A_HANDS)
    add_dependencies(${name} tplug_hands)
    target_compile_definitions(${name} PRIVATE TARVEX_APP_HANDS_EXT="${CMAKE_BINARY_DIR}/tests-ext/HandsExtensions")
  endif()
endfunction()

# tarvex_add_plugin_host_test(<name> <plugin> <macro> SOURCES ... [LIBS ...]):
# the plug-in loaded by the headless modeller host, whose file the test
# finds through <macro>.
function(tarvex_add_plugin_host_test name plugin macro)
  cmake_parse_arguments(H "" "" "SOURCES;LIBS" ${ARGN})
  tarvex_add_gtest(${name} SOURCES ${H_SOURCES} LIBS TarvexModeler TarvexTestMdlrBaseline ${H_LIBS})
  add_dependencies(${name} ${plugin})
  target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${plugin}>")
endfunction()

# tarvex_add_test_plugin(<name> <source> <folder> TEST <test> DEFINE <macro>
#                        [LIBS ...]): a plug-in of the tests in an Extensions
# folder of its own, build/tests-ext/<folder>, built before <test>, which
# finds the folder through <macro>.
function(tarvex_add_test_plugin name source folder)
  cmake_parse_arguments(P "" "TEST;DEFINE" "LIBS" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/tests-ext/${folder})
  add_library(${name} MODULE ${source})
  target_link_libraries(${name} PRIVATE TarvexDllExtensions TarvexTestFiles ${P_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${dir} BUILD_RPATH "${TARVEX_BIN_DIR}")
  add_dependencies(${P_TEST} ${name})
  target_compile_definitions(${P_TEST} PRIVATE ${P_DEFINE}="${dir}")
endfunction()
