# Every folder library takes the sources found in its folder, so adding a file needs no edit here.
set(DSP_PCH_CORE <QtCore>)
set(DSP_PCH_WIDGETS <QtCore> <QtGui> <QtWidgets>)

# With Ninja, moc's step depends only on the files it read last time: a file added later (found by
# the globs) would be compiled but not moc'ed until a clean build. So when a target's file list
# changes, its moc step is made to run again.
function(dsp_autogen_sees_new_files target)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen_sources.txt)
  string(JOIN "\n" now ${ARGN})
  set(before "")
  if(EXISTS ${list_file})
    file(READ ${list_file} before)
  endif()
  if(NOT now STREQUAL before)
    file(WRITE ${list_file} "${now}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# dsp_add_library(<target> [OBJECT] [WIDGETS] DEPS <libs...>)
# WIDGETS: the library uses widgets (and so links Qt5::Widgets and precompiles its headers).
function(dsp_add_library target)
  cmake_parse_arguments(ARG "OBJECT;WIDGETS" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_OBJECT)
    add_library(${target} OBJECT ${srcs})
  else()
    add_library(${target} STATIC ${srcs})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  dsp_autogen_sees_new_files(${target} ${srcs})
  if(ARG_WIDGETS)
    target_link_libraries(${target} PUBLIC Qt5::Widgets)
    target_precompile_headers(${target} PRIVATE ${DSP_PCH_WIDGETS})
  else()
    target_precompile_headers(${target} PRIVATE ${DSP_PCH_CORE})
  endif()
  set_property(GLOBAL APPEND PROPERTY DSP_LIBS ${target})
endfunction()

# dsp_add_test(<name> [OWN_FOLDER] SOURCES <files...> LIBS <libs...>)
# Each test runs offscreen with its own settings and data folders, never the user's.
function(dsp_add_test name)
  cmake_parse_arguments(ARG "OWN_FOLDER" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  dsp_autogen_sees_new_files(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test Qt5::Widgets dsp_test_wait ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
  target_precompile_headers(${name} PRIVATE ${DSP_PCH_WIDGETS} <QtTest>)
  # OWN_FOLDER: the test runs from a copy of its own, for tests of downloads and updates, which the
  # program keeps beside itself and which other tests of the same folder would otherwise see.
  set(own)
  if(ARG_OWN_FOLDER)
    set(own --own-copy $<TARGET_FILE:${name}>)
  endif()
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run-isolated.sh
    ${CMAKE_BINARY_DIR}/test-home/${name} ${own} $<TARGET_FILE:${name}>)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endfunction()

# dsp_add_screenshot_test(<name> GALLERY <target> SIZE <WxH> CHECK <check.py> [ARGS <gallery args...>])
# The gallery program on a virtual X screen of its own; the Python check looks at the screenshot.
# Skipped where Xvfb is missing.
function(dsp_add_screenshot_test name)
  cmake_parse_arguments(ARG "" "GALLERY;SIZE;CHECK" "ARGS" ${ARGN})
  find_program(XVFB_PROGRAM Xvfb)
  if(NOT XVFB_PROGRAM)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run-isolated.sh
    ${CMAKE_BINARY_DIR}/test-home/${name} ${PROJECT_SOURCE_DIR}/tests/support/check-screenshot.sh
    ${PROJECT_SOURCE_DIR}/tools/screenshot.sh ${ARG_SIZE} ${ARG_CHECK} -- $<TARGET_FILE:${ARG_GALLERY}> ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
