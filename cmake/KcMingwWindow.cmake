# The Windows cross build of the whole program (KC_WINDOWS_WINDOW): Qt and ICU come from the cache folder
# that tools/build-mingw-qt.sh printed (KC_MINGW_QT_PREFIX, read by the toolchain), nlohmann-json from
# Debian's header-only package.
# (Without the window, -DKC_BUILD_UI=OFF, ICU alone is needed.)
if(NOT KC_MINGW_QT_PREFIX OR NOT EXISTS ${KC_MINGW_QT_PREFIX}/icu/include/unicode/uvernum.h
   OR (KC_BUILD_UI AND NOT EXISTS ${KC_MINGW_QT_PREFIX}/qt/lib/cmake/Qt6/Qt6Config.cmake))
    message(FATAL_ERROR "KC_MINGW_QT_PREFIX must name the folder that tools/build-mingw-qt.sh printed "
                        "(now: '${KC_MINGW_QT_PREFIX}')")
endif()

include(KcMingwJson)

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
    # Qt's own texts (its dialogs' buttons, the context menu of text fields) in the program's languages:
    # Debian's translations of the same Qt version, which the window loads from translations\.
    foreach(ts ${KC_TS_FILES})
        string(REGEX REPLACE "^.*_([a-z]+)\\.ts$" "\\1" language ${ts})
        set(qm /usr/share/qt6/translations/qtbase_${language}.qm)
        if(NOT EXISTS ${qm})
            message(FATAL_ERROR "${qm} is missing (Debian's qt6-translations-l10n)")
        endif()
        install(FILES ${qm} DESTINATION ${destination}/translations)
    endforeach()
    kc_install_mingw_notices(${destination})
endfunction()

# The notices that go with the program: README.txt, and in licences\ the licence texts of Qt (LGPL 3,
# with the offer of its source), ICU, the MinGW runtime and nlohmann-json, as Debian's packages of the
# very sources that were built carry them. The versions come from the Qt and ICU build's BUILD-INFO
# and from the machine's packages of the rest.
function(kc_install_mingw_notices destination)
    file(STRINGS ${KC_MINGW_QT_PREFIX}/BUILD-INFO build_info)
    foreach(line ${build_info})
        if(line MATCHES "^qt (.+)$")
            set(KC_QT_SOURCE_VERSION ${CMAKE_MATCH_1})
        elseif(line MATCHES "^icu (.+)$")
            set(KC_ICU_SOURCE_VERSION ${CMAKE_MATCH_1})
        endif()
    endforeach()
    foreach(package qt6-translations-l10n gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev nlohmann-json3-dev)
        execute_process(COMMAND dpkg-query -W -f=\${source:Package}\ \${source:Version} ${package}
                        OUTPUT_VARIABLE source RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "dpkg-query does not know ${package}")
        endif()
        string(REPLACE "-" "_" key ${package})
        set(KC_SOURCE_${key} "${source}")
    endforeach()
    string(REGEX REPLACE "[-+].*$" "" KC_QT_VERSION "${KC_QT_SOURCE_VERSION}")
    file(GLOB patches RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tools/mingw-qt/patches/*.patch)
    string(REPLACE ";" "\n    " KC_QT_PATCHES "${patches}")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${CMAKE_BINARY_DIR}/windows-notices/README.txt
                   @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${CMAKE_BINARY_DIR}/windows-notices/README.txt DESTINATION ${destination})
    file(GLOB icu_licence /usr/share/icu/*/LICENSE)
    set(licences
        /usr/share/common-licenses/LGPL-3 Qt-LGPL-3.txt
        /usr/share/common-licenses/GPL-3 GPL-3.txt
        /usr/share/doc/libqt6core6/copyright Qt-copyright.txt
        /usr/share/doc/qt6-translations-l10n/copyright Qt-translations-copyright.txt
        "${icu_licence}" ICU-LICENSE.txt
        /usr/share/doc/gcc-mingw-w64-base/copyright MinGW-runtime-GCC-copyright.txt
        /usr/share/doc/mingw-w64-common/copyright MinGW-runtime-winpthreads-copyright.txt
        /usr/share/doc/nlohmann-json3-dev/copyright nlohmann-json-copyright.txt)
    while(licences)
        list(POP_FRONT licences from to)
        if(NOT EXISTS "${from}")
            message(FATAL_ERROR "the licence text ${from} is missing")
        endif()
        install(FILES ${from} DESTINATION ${destination}/licences RENAME ${to})
    endwhile()
endfunction()

# Strips what was installed into DESTINATION (every .exe and .dll): the package carries no debug
# information, which stays beside it in package\debug-symbols\ of the build folder, one .debug file per
# binary that the binary names (.gnu_debuglink) for a debugger pointed there.
function(kc_install_mingw_split_debug destination)
    install(CODE "
        set(kc_folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}\")
        set(kc_debug_folder \"${CMAKE_BINARY_DIR}/package/debug-symbols\")
        set(kc_objcopy \"${CMAKE_OBJCOPY}\")
        set(kc_strip \"${CMAKE_STRIP}\")
        include(\"${PROJECT_SOURCE_DIR}/cmake/KcSplitDebug.cmake\")")
endfunction()

# -O2 as the Linux release: GCC 12's -O3 sees buffer overflows in inlined std::string code that are not there
# (and warnings are errors).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
