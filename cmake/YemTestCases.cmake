# Registers the CTest cases of one GoogleTest executable; CTest runs this
# before the tests (see yem_tests), once the executable is newer than the
# list it wrote last time.
#
# One case per test suite: a process per test would spend most of its time
# starting (the sanitizers' runtime, the toolkit and its window manager),
# while the suites still give CTest enough cases to run side by side. A case
# is named after its suite (after its test when the suite has one); gtest's
# own output names each test that fails.
# Tests matching one of the SEPARATE regular expressions (on "Suite.Test")
# get a case of their own: the long sweeps, so that they run in parallel.
# CTest starts the costliest cases first: a case costs COST_PER_TEST (1 by
# default) for each of its tests, a separate one 1000.
#
# yem_register_test_cases(EXECUTABLE <path> WORKING_DIR <dir> CASES_FILE <file>
#     [TIMEOUT_PER_TEST <seconds>] [COST_PER_TEST <n>] [SEPARATE <regex...>]
#     [LAUNCHER <script>] [PROPERTIES <ctest properties...>])
# A LAUNCHER runs each case: it is given the executable and its arguments.

function(yem_register_test_cases)
    cmake_parse_arguments(ARG "" "EXECUTABLE;WORKING_DIR;CASES_FILE;TIMEOUT_PER_TEST;COST_PER_TEST;LAUNCHER"
                          "SEPARATE;PROPERTIES" ${ARGN})
    execute_process(COMMAND "${ARG_EXECUTABLE}" --gtest_list_tests
                    WORKING_DIRECTORY "${ARG_WORKING_DIR}"
                    TIMEOUT 60
                    OUTPUT_VARIABLE listing
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Listing the tests of ${ARG_EXECUTABLE} failed (${result}):\n${listing}")
    endif()

    # The listing: "Suite." lines, each followed by "  Test" lines; both may
    # carry a "  # TypeParam = ..." or "  # GetParam() = ..." comment.
    string(REPLACE ";" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites)
    set(suite)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE " +#.*" "" line "${line}")
        if(line STREQUAL "")
            continue()
        endif()
        if(line MATCHES "^  ")
            string(STRIP "${line}" test)
            set(separate FALSE)
            foreach(pattern IN LISTS ARG_SEPARATE)
                if("${suite}.${test}" MATCHES "${pattern}")
                    set(separate TRUE)
                endif()
            endforeach()
            if(separate)
                list(APPEND separate_${suite} "${test}")
            else()
                list(APPEND grouped_${suite} "${test}")
            endif()
        elseif(line MATCHES "^([^ ]+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set(separate_${suite})
            set(grouped_${suite})
        endif()
    endforeach()

    if(NOT ARG_COST_PER_TEST)
        set(ARG_COST_PER_TEST 1)
    endif()
    set(script "")
    foreach(suite IN LISTS suites)
        foreach(test IN LISTS separate_${suite})
            _yem_add_case("${suite}.${test}" "${suite}.${test}" 1 1000)
        endforeach()
        list(LENGTH grouped_${suite} count)
        if(count EQUAL 0)
            continue()
        endif()
        set(filter "${suite}.*")
        if(separate_${suite})
            list(TRANSFORM separate_${suite} PREPEND "${suite}." OUTPUT_VARIABLE excluded)
            list(JOIN excluded ":" excluded)
            string(APPEND filter "-${excluded}")
        endif()
        math(EXPR cost "${count} * ${ARG_COST_PER_TEST}")
        if(count EQUAL 1)
            # A suite of one test: the case is named after the test.
            _yem_add_case("${suite}.${grouped_${suite}}" "${filter}" 1 ${cost})
        else()
            _yem_add_case("${suite}" "${filter}" ${count} ${cost})
        endif()
    endforeach()
    file(WRITE "${ARG_CASES_FILE}" "${script}")
endfunction()

# Appends one case to `script`: its name, its gtest filter, the number of
# tests it runs and its cost (CTest starts costly cases first).
macro(_yem_add_case name filter count cost)
    set(command "[==[${ARG_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==]")
    if(ARG_LAUNCHER)
        set(command "[==[${ARG_LAUNCHER}]==] ${command}")
    endif()
    string(APPEND script "add_test([==[${name}]==] ${command})\n")
    set(properties WORKING_DIRECTORY "${ARG_WORKING_DIR}" COST ${cost} ${ARG_PROPERTIES})
    if(ARG_TIMEOUT_PER_TEST)
        math(EXPR timeout "${ARG_TIMEOUT_PER_TEST} * ${count}")
        list(APPEND properties TIMEOUT ${timeout})
    endif()
    if(${count} EQUAL 1)
        # A case of one test reports a skipped test as skipped; a larger one
        # passes when its other tests pass (gtest lists the skipped ones).
        list(APPEND properties SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    endif()
    set(quoted "")
    foreach(item IN LISTS properties)
        string(APPEND quoted " [==[${item}]==]")
    endforeach()
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES${quoted})\n")
endmacro()
