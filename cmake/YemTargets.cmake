# Shared build rules. The system's arithmetic is 32-bit with wrap-around and
# strict IEEE doubles, so every target gets -fwrapv -ffp-contract=off and never
# -ffast-math or -march=native.
set(YEM_COMMON_FLAGS -fwrapv -ffp-contract=off -Wall -Wextra -Wno-unused-parameter)
if(YEM_SANITIZE)
    set(YEM_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
else()
    set(YEM_SANITIZE_FLAGS)
endif()

# Extra test data lives beside the project.
get_filename_component(YEM_TESTDATA_DIR "${CMAKE_SOURCE_DIR}/../shared/testdata" ABSOLUTE)

function(yem_apply_flags target)
    target_compile_options(${target} PRIVATE ${YEM_COMMON_FLAGS} ${YEM_SANITIZE_FLAGS})
    target_link_options(${target} PRIVATE ${YEM_SANITIZE_FLAGS})
    target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# yem_library(<name> [DEPS <targets...>] [PCH <carrier>])
# A static library of every .cpp/.c file in the calling folder, using the
# precompiled header of PCH (yem_lib_pch by default).
function(yem_library name)
    cmake_parse_arguments(ARG "" "PCH" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    if(NOT sources)
        # A folder whose sources have not arrived yet still links.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    yem_apply_flags(${name})
    if(NOT ARG_PCH)
        set(ARG_PCH yem_lib_pch)
    endif()
    target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})
    # The headers are C++ ones: C files go without.
    list(FILTER sources INCLUDE REGEX "\\.c$")
    set_source_files_properties(${sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    if(YEM_SANITIZE)
        target_link_options(${name} INTERFACE ${YEM_SANITIZE_FLAGS})
    endif()
endfunction()

# The precompiled headers. A precompiled header is made once, in a small
# carrier target, and every target whose compile flags match reuses it:
#   yem_lib_pch      the standard headers most files use, for the libraries
#                    (parsing them is most of what a small file compiles);
#   yem_test_pch     those and GoogleTest, for the test executables;
#   yem_wx_pch       those and the wxWidgets headers the windows use, for the
#                    libraries that hold windows (platform/CMakeLists.txt);
#   yem_wx_test_pch  all three, for the windowed test executables.
# Only headers from outside the project go in: a project header there would
# reach every file, past the layers' include rules. A file still includes
# what it uses: the fuzz build compiles imagelib and codecs without them.
set(YEM_STD_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <functional>
    <memory> <string> <utility> <vector>)
set(YEM_TEST_PCH_HEADERS <gtest/gtest.h> ${YEM_STD_PCH_HEADERS})
set(YEM_WX_PCH_HEADERS ${YEM_STD_PCH_HEADERS}
    <wx/app.h> <wx/artprov.h> <wx/bitmap.h> <wx/button.h> <wx/checkbox.h>
    <wx/choice.h> <wx/clipbrd.h> <wx/combobox.h> <wx/dataobj.h> <wx/dcbuffer.h>
    <wx/dcclient.h> <wx/dcmemory.h> <wx/dialog.h> <wx/display.h> <wx/event.h>
    <wx/frame.h> <wx/image.h> <wx/imaglist.h> <wx/listctrl.h> <wx/menu.h>
    <wx/msgdlg.h> <wx/panel.h> <wx/scrolwin.h> <wx/settings.h> <wx/sizer.h>
    <wx/slider.h> <wx/statbox.h> <wx/stattext.h> <wx/statusbr.h> <wx/textctrl.h>
    <wx/timer.h> <wx/toolbar.h> <wx/treectrl.h> <wx/utils.h> <wx/window.h>)
set(YEM_PCH_CARRIER_SOURCE ${CMAKE_CURRENT_LIST_DIR}/pch_carrier.cpp)

# yem_pch_carrier(<name> [DEPS <targets...>] [TEST] HEADERS <headers...>)
# A carrier with the flags of a library (or, with TEST, of a test executable)
# using DEPS.
function(yem_pch_carrier name)
    cmake_parse_arguments(ARG "TEST" "" "DEPS;HEADERS" ${ARGN})
    add_library(${name} OBJECT ${YEM_PCH_CARRIER_SOURCE})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    yem_apply_flags(${name})
    if(ARG_TEST)
        _yem_test_flags(${name})
    endif()
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# The compile flags every test executable has beyond a library's.
function(_yem_test_flags target)
    target_link_libraries(${target} PRIVATE GTest::gtest)
    target_compile_definitions(${target} PRIVATE YEM_TESTDATA_DIR="${YEM_TESTDATA_DIR}")
    # The checks themselves need no optimising; the code under test keeps its flags.
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_compile_options(${target} PRIVATE -O0)
    endif()
endfunction()

# yem_tests(<name> [DEPS <targets...>] [PCH <carrier>] [SEPARATE <regex...>]
#           [TIMEOUT_PER_TEST <seconds>] [COST_PER_TEST <n>] [OWN_DISPLAY]
#           [PROPERTIES <ctest properties...>])
# One GoogleTest executable of every .cpp file in the calling tests folder,
# using the precompiled header of PCH (yem_test_pch by default). Its CTest
# cases are one per test suite, and one per test matching a SEPARATE regular
# expression on "Suite.Test" (cmake/YemTestCases.cmake); a case of n tests
# gets a timeout of n times TIMEOUT_PER_TEST, and a cost (CTest starts the
# costliest first) of n times COST_PER_TEST, 1 by default. With OWN_DISPLAY
# each case runs on an X display of its own (tests/support/own_display.sh).
function(yem_tests name)
    cmake_parse_arguments(ARG "OWN_DISPLAY" "PCH;TIMEOUT_PER_TEST;COST_PER_TEST" "DEPS;SEPARATE;PROPERTIES" ${ARGN})
    set(launcher "")
    if(ARG_OWN_DISPLAY)
        set(launcher "${CMAKE_SOURCE_DIR}/tests/support/own_display.sh")
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    if(NOT ARG_PCH)
        set(ARG_PCH yem_test_pch)
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main)
    yem_apply_flags(${name})
    _yem_test_flags(${name})
    target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})

    # Like gtest_discover_tests(... DISCOVERY_MODE PRE_TEST): CTest lists the
    # tests of the executable it is about to run.
    set(cases_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_cases.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
    string(CONCAT include_content
        "if(EXISTS \"$<TARGET_FILE:${name}>\")\n"
        "  if(NOT EXISTS \"${cases_file}\" OR\n"
        "     NOT \"${cases_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${name}>\" OR\n"
        "     NOT \"${cases_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR\n"
        "     NOT \"${cases_file}\" IS_NEWER_THAN \"${CMAKE_SOURCE_DIR}/cmake/YemTestCases.cmake\")\n"
        "    include(\"${CMAKE_SOURCE_DIR}/cmake/YemTestCases.cmake\")\n"
        "    yem_register_test_cases(\n"
        "      EXECUTABLE [==[$<TARGET_FILE:${name}>]==]\n"
        "      WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==]\n"
        "      CASES_FILE [==[${cases_file}]==]\n"
        "      TIMEOUT_PER_TEST [==[${ARG_TIMEOUT_PER_TEST}]==]\n"
        "      COST_PER_TEST [==[${ARG_COST_PER_TEST}]==]\n"
        "      LAUNCHER [==[${launcher}]==]\n"
        "      SEPARATE [==[${ARG_SEPARATE}]==]\n"
        "      PROPERTIES [==[${ARG_PROPERTIES}]==])\n"
        "  endif()\n"
        "  include(\"${cases_file}\")\n"
        "else()\n"
        "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
        "endif()\n")
    file(GENERATE OUTPUT "${include_file}" CONTENT "${include_content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

yem_pch_carrier(yem_lib_pch HEADERS ${YEM_STD_PCH_HEADERS})
