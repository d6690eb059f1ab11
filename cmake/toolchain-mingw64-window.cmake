# MinGW-w64 cross build of the window for Windows x86-64 (Debian's posix-thread compilers), linked against
# the Qt and ICU DLLs that tools/build-mingw-qt.sh builds: the compiler's runtime is a DLL too (one C++
# runtime shared by the program and Qt), and the package carries it beside the program.
# The same file builds that Qt and ICU, so that both sides agree on the compiler and its runtime.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# KC_MINGW_QT_PREFIX: the folder the script printed (its qt/ and icu/ below). Passed on to try_compile.
if(NOT KC_MINGW_QT_PREFIX AND DEFINED ENV{KC_MINGW_QT_PREFIX})
    set(KC_MINGW_QT_PREFIX "$ENV{KC_MINGW_QT_PREFIX}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KC_MINGW_QT_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(KC_MINGW_QT_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KC_MINGW_QT_PREFIX}/qt ${KC_MINGW_QT_PREFIX}/icu)
    list(APPEND CMAKE_PREFIX_PATH ${KC_MINGW_QT_PREFIX}/qt ${KC_MINGW_QT_PREFIX}/icu)
    set(ICU_ROOT ${KC_MINGW_QT_PREFIX}/icu)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
