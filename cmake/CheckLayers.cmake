# Fails when a file under app/ includes a folder of a higher layer. Separate libraries alone
# would let a header-only include through, so every build runs this over the sources.
#   cmake -DORVANTA_APP_DIR=<app folder> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ORVANTA_APP_DIR OR NOT IS_DIRECTORY "${ORVANTA_APP_DIR}")
    message(FATAL_ERROR "CheckLayers: ORVANTA_APP_DIR must name the app folder")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/OrvantaLayers.cmake")
get_filename_component(tree "${ORVANTA_APP_DIR}" NAME)

set(rank 0)
set(below "")
foreach(layer IN LISTS ORVANTA_LAYERS)
    set(rank_of_${layer} ${rank})
    list(APPEND below ${layer})
    list(JOIN below ", " allowed_for_${layer})
    foreach(folder IN LISTS ORVANTA_LAYER_${layer})
        set(layer_of_${folder} ${layer})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()

# The layer of a path relative to app/: "app" for a file directly in it, empty for a folder
# that no layer names.
function(layer_of path out)
    string(REGEX MATCH "^[^/]+/" folder "${path}")
    string(REGEX REPLACE "/$" "" folder "${folder}")
    if(folder STREQUAL "")
        set(${out} app PARENT_SCOPE)
    elseif(NOT DEFINED layer_of_${folder})
        set(${out} "" PARENT_SCOPE)
    elseif(path MATCHES "/ui/")
        set(${out} ui PARENT_SCOPE)
    else()
        set(${out} ${layer_of_${folder}} PARENT_SCOPE)
    endif()
endfunction()

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*[<\"]([A-Za-z0-9_]+/[^>\"]*)[>\"]")
file(GLOB_RECURSE files RELATIVE "${ORVANTA_APP_DIR}"
     "${ORVANTA_APP_DIR}/*.h" "${ORVANTA_APP_DIR}/*.cpp")
list(SORT files)
set(problems "")
foreach(file IN LISTS files)
    layer_of("${file}" own)
    if(own STREQUAL "")
        string(REGEX MATCH "^[^/]+" folder "${file}")
        list(APPEND problems
             "${tree}/${file}: the folder ${folder}/ is in no layer of cmake/OrvantaLayers.cmake")
        continue()
    endif()
    file(STRINGS "${ORVANTA_APP_DIR}/${file}" lines REGEX "${include_pattern}")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "${include_pattern}" unused "${line}")
        set(included "${CMAKE_MATCH_1}")
        layer_of("${included}" target)
        # A path under no layer's folder (a system header) is not ours to judge.
        if(target STREQUAL "")
            continue()
        endif()
        if(rank_of_${target} GREATER rank_of_${own})
            list(APPEND problems
                 "${tree}/${file}: forbidden #include \"${included}\" (the ${own} layer may include only ${allowed_for_${own}})")
        endif()
    endforeach()
endforeach()

if(problems)
    list(LENGTH problems count)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Layer check failed (${count}); a file may include only its own layer and those below:\n  ${text}\n")
endif()
