# Run at install time (kc_install_mingw_split_debug): moves the debug information of every .exe and .dll
# under kc_folder into kc_debug_folder and strips the binaries. Debug sections and the symbol table are
# for debuggers only: a DLL's exports and the loader's data stay.
file(GLOB_RECURSE kc_binaries "${kc_folder}/*.exe" "${kc_folder}/*.dll")
file(REMOVE_RECURSE "${kc_debug_folder}")
foreach(binary ${kc_binaries})
    file(RELATIVE_PATH relative "${kc_folder}" "${binary}")
    set(debug "${kc_debug_folder}/${relative}.debug")
    get_filename_component(debug_dir "${debug}" DIRECTORY)
    get_filename_component(debug_name "${debug}" NAME)
    file(MAKE_DIRECTORY "${debug_dir}")
    if(binary MATCHES "\\.exe$")
        set(strip_how --strip-all)
    else()
        set(strip_how --strip-unneeded)
    endif()
    execute_process(COMMAND "${kc_objcopy}" --only-keep-debug "${binary}" "${debug}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${kc_strip}" ${strip_how} "${binary}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${kc_objcopy}" "--add-gnu-debuglink=${debug_name}" "${binary}"
                    WORKING_DIRECTORY "${debug_dir}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
