# Checks that no source folder includes a folder above it.
#
#   cmake -DYEM_SOURCE_DIR=<root> -P tests/layer_includes.cmake
#
# Layers, lowest first: imagelib (with resources, which holds only ids and
# texts) -> codecs -> engine -> stages/<family> -> filters -> browse -> app.
# A folder may include its own layer and any below it, with two rules for
# the toolkit:
# - platform, the wxWidgets layer, is included only by `windows` folders
#   (the executable lives in app/windows) and itself includes nothing above
#   the image library;
# - a `windows` folder is included only by other `windows` folders.
# The engine reads the stage families' list headers (`*_stages.h`) and
# nothing else of them.
# Every violation is listed; the script fails when there is any.

if(NOT YEM_SOURCE_DIR)
    message(FATAL_ERROR "YEM_SOURCE_DIR is not set")
endif()

set(kRank_resources 0)
set(kRank_imagelib 0)
set(kRank_platform 0)
set(kRank_codecs 1)
set(kRank_engine 2)
set(kRank_stages 3)
set(kRank_filters 4)
set(kRank_browse 5)
set(kRank_app 6)
set(kSourceFolders resources imagelib platform codecs engine stages filters browse app)

# The folder a path belongs to ("stages/<family>" for the stage families),
# its layer rank, and whether it lies in a `windows` folder.
function(describe_path path prefix)
    string(REPLACE "/" ";" parts "${path}")
    list(GET parts 0 top)
    set(owner "${top}")
    list(LENGTH parts count)
    if(top STREQUAL "stages" AND count GREATER 2)
        list(GET parts 1 family)
        set(owner "stages/${family}")
    endif()
    list(REMOVE_AT parts -1)
    list(FIND parts "windows" windowsAt)
    set(${prefix}_top "${top}" PARENT_SCOPE)
    set(${prefix}_owner "${owner}" PARENT_SCOPE)
    set(${prefix}_rank "${kRank_${top}}" PARENT_SCOPE)
    if(windowsAt GREATER -1)
        set(${prefix}_windows TRUE PARENT_SCOPE)
    else()
        set(${prefix}_windows FALSE PARENT_SCOPE)
    endif()
endfunction()

set(violations "")
foreach(folder IN LISTS kSourceFolders)
    file(GLOB_RECURSE sources RELATIVE "${YEM_SOURCE_DIR}"
         "${YEM_SOURCE_DIR}/${folder}/*.h" "${YEM_SOURCE_DIR}/${folder}/*.cpp"
         "${YEM_SOURCE_DIR}/${folder}/*.c" "${YEM_SOURCE_DIR}/${folder}/*.inc")
    foreach(source IN LISTS sources)
        describe_path("${source}" from)
        file(STRINGS "${YEM_SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
            if(NOT included MATCHES "/")
                continue()
            endif()
            describe_path("${included}" to)
            list(FIND kSourceFolders "${to_top}" known)
            if(known EQUAL -1 OR to_owner STREQUAL from_owner)
                continue()
            endif()
            set(reason "")
            if(to_top STREQUAL "platform" AND NOT from_windows)
                set(reason "the toolkit layer outside a windows folder")
            elseif(to_windows AND NOT from_windows)
                set(reason "a windows folder from a toolkit-free one")
            elseif(to_rank GREATER from_rank)
                if(NOT (from_owner STREQUAL "engine" AND to_top STREQUAL "stages" AND included MATCHES "_stages\\.h$"))
                    set(reason "a higher layer")
                endif()
            endif()
            if(reason)
                list(APPEND violations "${source} includes ${included}: ${reason}")
            endif()
        endforeach()
    endforeach()
endforeach()

list(LENGTH violations count)
if(count GREATER 0)
    list(JOIN violations "\n  " listed)
    message(FATAL_ERROR "${count} include(s) against the layers:\n  ${listed}")
endif()
message(STATUS "Every include keeps to the layers")
