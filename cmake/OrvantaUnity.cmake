# Batched compilation: a target's .cpp files are compiled a few at a time, each batch one file
# that includes them, so that the Qt and standard headers they share are parsed once per batch
# rather than once per file (about a fifth of the compile time). The batch files name their
# sources relative to an include folder, so that they read the same in every checkout and
# ccache can reuse a build made in another folder; CMake's own unity build writes absolute
# paths.
#
# Files keep their file-local names (an anonymous namespace's kGap, a test's kNow): two files
# that declare the same name at file level never share a batch. A file that still cannot share
# one (it includes its own moc output) sets ORVANTA_OWN_BATCH on its source file.
option(ORVANTA_UNITY "Compile sources in batches" ON)
set(ORVANTA_UNITY_BATCH 8 CACHE STRING "Most sources per batch")

# The names a source declares at file level, from its lines that start in column one:
# constants and variables, functions, types, aliases and macros. Qualified definitions
# (Class::member) and all-capital macro calls (TEST_F) are left out.
function(orvanta_file_level_names path out)
    set(identifier "[A-Za-z_][A-Za-z0-9_]*")
    file(STRINGS "${path}" lines REGEX "^[A-Za-z#]")
    set(names)
    foreach(line IN LISTS lines)
        set(name "")
        if(line MATCHES "^#define[ \t]+(${identifier})")
            set(name "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^(namespace|return|template|typedef|extern|friend|public|private|protected)[^A-Za-z0-9_]")
        elseif(line MATCHES "^using[ \t]+(${identifier})[ \t]*=")
            set(name "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^using[ \t]+[A-Za-z0-9_:]*::(${identifier})[ \t]*;")
            set(name "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^using[ \t]")
        elseif(line MATCHES "^(struct|class|union|enum class|enum struct|enum)[ \t]+${identifier}[ \t]*;")
        elseif(line MATCHES "^(struct|class|union|enum class|enum struct|enum)[ \t]+(${identifier})")
            set(name "${CMAKE_MATCH_2}")
        elseif(line MATCHES "^[^(=;{]*[ \t*&]([A-Za-z_:][A-Za-z0-9_:]*)[ \t]*(=|{|\\[|;)")
            set(name "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^[^(=;]*[ \t*&]([A-Za-z_:~][A-Za-z0-9_:]*)[ \t]*\\(")
            set(name "${CMAKE_MATCH_1}")
        endif()
        if(name STREQUAL "" OR name MATCHES "::" OR name MATCHES "^[A-Z0-9_]+$")
            continue()
        endif()
        list(APPEND names "${name}")
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# orvanta_unity(<target> <include folder>): the folder is one the target's sources are found
# under and that is on the target's include path.
function(orvanta_unity target base)
    if(NOT ORVANTA_UNITY)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(batchable)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE)
        string(FIND "${path}" "${base}/" at)
        get_source_file_property(own "${path}" ORVANTA_OWN_BATCH)
        if(NOT at EQUAL 0 OR own)
            continue()
        endif()
        list(APPEND batchable "${path}")
    endforeach()
    list(SORT batchable)

    # Each file joins the first open batch that declares none of its names, in file order, so
    # that neighbours in a folder usually share a batch.
    set(batches 0)
    foreach(path IN LISTS batchable)
        orvanta_file_level_names("${path}" names)
        set(chosen -1)
        set(index 0)
        while(index LESS batches)
            list(LENGTH batch_${index}_files size)
            if(size LESS ORVANTA_UNITY_BATCH)
                set(clash FALSE)
                foreach(name IN LISTS names)
                    if(name IN_LIST batch_${index}_names)
                        set(clash TRUE)
                        break()
                    endif()
                endforeach()
                if(NOT clash)
                    set(chosen ${index})
                    break()
                endif()
            endif()
            math(EXPR index "${index} + 1")
        endwhile()
        if(chosen EQUAL -1)
            set(chosen ${batches})
            set(batch_${chosen}_files)
            set(batch_${chosen}_names)
            math(EXPR batches "${batches} + 1")
        endif()
        list(APPEND batch_${chosen}_files "${path}")
        list(APPEND batch_${chosen}_names ${names})
        set_source_files_properties("${path}" PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()

    set(dir "${CMAKE_CURRENT_BINARY_DIR}/batches/${target}")
    set(index 0)
    while(index LESS batches)
        set(content "")
        foreach(path IN LISTS batch_${index}_files)
            file(RELATIVE_PATH relative "${base}" "${path}")
            string(APPEND content "#include \"${relative}\"\n")
        endforeach()
        set(batch "${dir}/batch_${index}.cpp")
        # Written only when it changes, so that an unchanged batch is not compiled again.
        file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
        target_sources(${target} PRIVATE "${batch}")
        # GCC spares the file it compiles from -Wsubobject-linkage but not the files that file
        # includes, and in a batch every source is included: a coroutine frame that keeps a
        # lambda or a file-local type warns, though that source is compiled in this batch alone
        # and nowhere else, so no second definition can differ. Headers are still checked by an
        # unbatched build (-DORVANTA_UNITY=OFF), where each source is the file compiled.
        set_source_files_properties("${batch}" PROPERTIES COMPILE_OPTIONS
                                    "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
        math(EXPR index "${index} + 1")
    endwhile()
    target_include_directories(${target} PRIVATE "${base}")
endfunction()
