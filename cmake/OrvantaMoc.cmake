# moc through a wrapper that keeps it to the project's own headers (see orvanta_moc.sh.in).
# Call once, at the end of the top-level list file, when every target exists.
function(orvanta_use_quick_moc)
    get_target_property(ORVANTA_REAL_MOC Qt6::moc IMPORTED_LOCATION)
    if(NOT ORVANTA_REAL_MOC)
        return()
    endif()
    set(wrapper "${CMAKE_BINARY_DIR}/orvanta_moc.sh")
    configure_file("${CMAKE_SOURCE_DIR}/cmake/orvanta_moc.sh.in" "${wrapper}" @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    _orvanta_quick_moc_in("${CMAKE_SOURCE_DIR}" "${wrapper}")
endfunction()

function(_orvanta_quick_moc_in dir wrapper)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE "${wrapper}")
        endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        _orvanta_quick_moc_in("${subdir}" "${wrapper}")
    endforeach()
endfunction()
