# kc_add_windows_resources(TARGET DESCRIPTION [WINDOW]): the icon, the application manifest and the
# version record (product, version, copyright) of one Windows executable, from packaging/windows/.
# WINDOW: a program with windows, which draws sharp on every monitor's scale (per-monitor v2) and whose
# native dialogs take the system's current look (common controls 6).
function(kc_add_windows_resources target description)
    cmake_parse_arguments(PARSE_ARGV 2 arg "WINDOW" "" "")
    set(KC_RC_NAME ${target})
    set(KC_RC_FILE_NAME ${target}.exe)
    set(KC_RC_DESCRIPTION "${description}")
    set(KC_ICON_PATH ${PROJECT_SOURCE_DIR}/ui/resources/icon.ico)
    set(KC_RC_WINDOW_SETTINGS "")
    set(KC_RC_DEPENDENCIES "")
    if(arg_WINDOW)
        string(CONCAT KC_RC_WINDOW_SETTINGS
               "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>\n"
               "      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
               "PerMonitorV2</dpiAwareness>")
        string(CONCAT KC_RC_DEPENDENCIES
               "  <dependency>\n"
               "    <dependentAssembly>\n"
               "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"\n"
               "                        processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n"
               "    </dependentAssembly>\n"
               "  </dependency>")
    endif()
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
    set(KC_RC_MANIFEST ${folder}/${target}.exe.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${KC_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${folder}/${target}.rc @ONLY)
    # The resource compiler does not see the files the script names: a change to them rebuilds it.
    set_source_files_properties(${folder}/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${KC_RC_MANIFEST};${KC_ICON_PATH}")
    target_sources(${target} PRIVATE ${folder}/${target}.rc)
endfunction()
