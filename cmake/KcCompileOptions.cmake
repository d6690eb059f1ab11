# Warnings and sanitizers for the project's own targets; call kc_target_defaults(<target>) on each.
add_library(kc_options INTERFACE)
target_compile_options(kc_options INTERFACE -Wall -Wextra -Wpedantic)
if(KC_WERROR)
    target_compile_options(kc_options INTERFACE -Werror)
endif()
if(KC_SANITIZE)
    target_compile_options(kc_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(kc_options INTERFACE -fsanitize=address,undefined)
endif()

function(kc_target_defaults target)
    target_link_libraries(${target} PRIVATE kc_options)
endfunction()
