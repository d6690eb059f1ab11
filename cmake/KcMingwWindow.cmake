# The Windows cross build of the whole program (KC_WINDOWS_WINDOW): Qt and ICU come from the cache folder
# that tools/build-mingw-qt.sh printed (KC_MINGW_QT_PREFIX, read by the toolchain), nlohmann-json from
# Debian's header-only package.
# (Without the window, -DKC_BUILD_UI=OFF, ICU alone is needed.)
if(NOT KC_MINGW_QT_PREFIX OR NOT EXISTS ${KC_MINGW_QT_PREFIX}/icu/include/unicode/uvernum.h
   OR (KC_BUILD_UI AND NOT EXISTS ${KC_MINGW_QT_PREFIX}/qt/lib/cmake/Qt6/Qt6Config.cmake))
    message(FATAL_ERROR "KC_MINGW_QT_PREFIX must name the folder that tools/build-mingw-qt.sh printed "
                        "(now: '${KC_MINGW_QT_PREFIX}')")
endif()

# Debian's nlohmann-json package config puts /usr/include on the include path, where the host's C headers
# would then shadow MinGW's: its headers and config get a prefix of their own in the build folder.
set(kc_json_prefix ${CMAKE_BINARY_DIR}/mingw-nlohmann-json)
file(COPY /usr/include/nlohmann DESTINATION ${kc_json_prefix}/include)
file(COPY /usr/share/cmake/nlohmann_json DESTINATION ${kc_json_prefix}/share/cmake)
set(nlohmann_json_DIR ${kc_json_prefix}/share/cmake/nlohmann_json CACHE PATH "" FORCE)

# The DLLs the programs need beside them on a clean Windows, for the install rules and the tests.
set(KC_MINGW_DLL_DIRS ${KC_MINGW_QT_PREFIX}/qt/bin ${KC_MINGW_QT_PREFIX}/icu/bin ${KC_MINGW_QT_PREFIX}/runtime)

# Installs beside the programs (into DESTINATION) what they load on a clean Windows: Qt's libraries and the
# plugins the window uses, ICU, the compiler's runtime, and a qt.conf that points Qt at the plugins there.
function(kc_install_mingw_runtime destination)
    set(qt ${KC_MINGW_QT_PREFIX}/qt)
    set(dlls ${qt}/bin/Qt6Core.dll ${qt}/bin/Qt6Gui.dll ${qt}/bin/Qt6Widgets.dll)
    file(GLOB icu_dlls ${KC_MINGW_QT_PREFIX}/icu/bin/icuuc*.dll)
    file(GLOB runtime_dlls ${KC_MINGW_QT_PREFIX}/runtime/*.dll)
    install(FILES ${dlls} ${icu_dlls} ${runtime_dlls} DESTINATION ${destination})
    install(FILES ${qt}/plugins/platforms/qwindows.dll DESTINATION ${destination}/platforms)
    install(FILES ${qt}/plugins/styles/qwindowsvistastyle.dll DESTINATION ${destination}/styles)
    install(FILES ${qt}/plugins/imageformats/qgif.dll ${qt}/plugins/imageformats/qico.dll
            DESTINATION ${destination}/imageformats)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf DESTINATION ${destination})
endfunction()

# -O2 as the Linux release: GCC 12's -O3 sees buffer overflows in inlined std::string code that are not there
# (and warnings are errors).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
