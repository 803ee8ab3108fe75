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

# yem_library(<name> [DEPS <targets...>])
# A static library of every .cpp/.c file in the calling folder.
function(yem_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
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
    if(YEM_SANITIZE)
        target_link_options(${name} INTERFACE ${YEM_SANITIZE_FLAGS})
    endif()
endfunction()

# yem_tests(<name> [DEPS <targets...>] [PROPERTIES <ctest properties...>])
# One GoogleTest executable of every .cpp file in the calling tests folder.
function(yem_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE YEM_TESTDATA_DIR="${YEM_TESTDATA_DIR}")
    # GoogleTest's header is most of what a test file compiles: parse it once
    # per executable.
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <cstdint> <string> <vector>)
    yem_apply_flags(${name})
    # The checks themselves need no optimising; the code under test keeps its flags.
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_compile_options(${name} PRIVATE -O0)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ${ARG_PROPERTIES})
endfunction()
