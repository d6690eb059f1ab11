# Warnings and sanitizers for the project's own targets; call kc_target_defaults(<target>) on each.
add_library(kc_options INTERFACE)
target_compile_options(kc_options INTERFACE -Wall -Wextra -Wpedantic)
if(KC_WERROR)
    target_compile_options(kc_options INTERFACE -Werror)
    # libstdc++ 12 calls its own deprecated get_temporary_buffer from std::stable_sort, which clang (the fuzz
    # build's compiler) reports at every use and GCC does not; GCC's builds still fail on a deprecated call.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(kc_options INTERFACE -Wno-error=deprecated-declarations)
    endif()
endif()
if(KC_SANITIZE)
    target_compile_options(kc_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(kc_options INTERFACE -fsanitize=address,undefined)
endif()

function(kc_target_defaults target)
    target_link_libraries(${target} PRIVATE kc_options)
endfunction()

# kc_include_folders(<target> <PUBLIC|PRIVATE> <folder>...): the target and, with PUBLIC, its users include
# "<folder>/…" of these folders of the source tree and no other. Each folder gets an include root of its
# own in the build folder, holding only a link to it, so that an include the folder order forbids
# (README, "Where things are") does not compile either. Where the build host cannot make links, the root
# of the tree stands in for them and tools/check-layers.sh alone keeps the order.
function(kc_include_folders target scope)
    foreach(folder ${ARGN})
        if(CMAKE_HOST_WIN32)
            target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
            continue()
        endif()
        set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
        if(NOT IS_SYMLINK ${root}/${folder})
            file(MAKE_DIRECTORY ${root})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        endif()
        target_include_directories(${target} ${scope} ${root})
    endforeach()
endfunction()
