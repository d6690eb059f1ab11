; The per-user installer of the Windows build, made by tools/mingw-window.sh with Debian's makensis:
;   makensis -DVERSION=0.1.0 -DSOURCE=<unpacked zip folder> -DFILES=<uninstall list> -DSIZE_KB=<size>
;            -DICON=<icon.ico> -DOUTFILE=<setup.exe> installer.nsi
; It installs for the user who runs it, without administrator rights, into
; %LOCALAPPDATA%\Programs\Kalvorne Q-4800 Config Toolkit: the files of the zip, a Start-menu shortcut, an
; entry of Apps & features (HKCU) and the folder on the user's PATH, for kalvorne-cli. /S installs and
; uninstalls without asking. Installing over an installed version first runs that version's uninstaller
; in place. The uninstaller removes all of it but the user's profiles and journal (%APPDATA%\KalvorneConfig).
Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include WinMessages.nsh
!include WordFunc.nsh

!define PRODUCT "Kalvorne Q-4800 Config Toolkit"
!define PUBLISHER "Kalvorne"
!define PROGRAM "kalvorne-config.exe"
; The key of the Apps & features entry, named by the application's id.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\com.kalvorne.Q4800ConfigToolkit"
!define UNINSTALLER "uninstall.exe"
; Longer PATH values than this do not fit into the installer's strings (NSIS_MAX_STRLEN, in characters).
!define PATH_ROOM 960

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright © Kalvorne. All rights reserved."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The user's language where it is one of the program's.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"

LangString PathTooLong ${LANG_ENGLISH} "Your PATH is too long to be changed safely: kalvorne-cli was not added to it."
LangString PathTooLong ${LANG_GERMAN} "Ihr PATH ist zu lang, um ihn sicher zu ändern: kalvorne-cli wurde nicht hinzugefügt."
LangString PathTooLong ${LANG_FRENCH} "Votre PATH est trop long pour être modifié sans risque : kalvorne-cli n’y a pas été ajouté."

; $R0: the user's PATH (HKCU\Environment), read whole; a PATH that is not set reads as "". The error
; flag is set when it cannot be read whole (too long for the installer's strings): it is left as it is.
!macro ReadUserPath
    ClearErrors
    StrCpy $R0 ""
    ; RegGetValueW tells the size in bytes of what is there (RRF_RT_ANY | RRF_NOEXPAND).
    System::Call 'advapi32::RegGetValueW(p 0x80000001, w "Environment", w "Path", i 0x1000FFFF, p 0, p 0, *i .r1) i .r2'
    ${If} $2 == 0
        IntOp $1 $1 / 2
        ${If} $1 > ${PATH_ROOM}
            SetErrors
        ${Else}
            ReadRegStr $R0 HKCU "Environment" "Path"
        ${EndIf}
    ${ElseIf} $2 != 2 ; ERROR_FILE_NOT_FOUND: no PATH of the user's own yet
        SetErrors
    ${EndIf}
!macroend

; $R0 without the entries that name FOLDER (with or without a closing backslash), and without empty
; entries at its ends. The comparison ignores case, as Windows does.
!macro WithoutFolder FOLDER
    StrCpy $R0 ";$R0;"
    ${Do}
        StrCpy $R1 $R0
        ${WordReplace} $R0 ";${FOLDER};" ";" "+" $R0
        ${WordReplace} $R0 ";${FOLDER}\;" ";" "+" $R0
    ${LoopUntil} $R0 == $R1
    ${Do}
        StrCpy $R1 $R0 1
        ${IfThen} $R1 != ";" ${|} ${ExitDo} ${|}
        StrCpy $R0 $R0 "" 1
    ${Loop}
    ${Do}
        StrCpy $R1 $R0 "" -1
        ${IfThen} $R1 != ";" ${|} ${ExitDo} ${|}
        StrCpy $R0 $R0 -1
    ${Loop}
!macroend

!macro WriteUserPath
    ${If} $R0 == ""
        DeleteRegValue HKCU "Environment" "Path"
    ${Else}
        WriteRegExpandStr HKCU "Environment" "Path" $R0
    ${EndIf}
    ; Explorer, and the command prompts it starts from now on, take the new PATH.
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
!macroend

Section
    ; An installed version goes first, by its own uninstaller run where it is, so that nothing of it
    ; stays behind; the user's profiles and journal are not in that folder.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
        ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
        Delete "$0\${UNINSTALLER}"
        RMDir "$0"
    ${EndIf}

    SetOutPath "$INSTDIR"
    File /r "${SOURCE}/*"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

    ; kalvorne-cli for new command prompts: the folder once, at the end of the user's PATH.
    !insertmacro ReadUserPath
    ${If} ${Errors}
        DetailPrint "$(PathTooLong)"
    ${Else}
        !insertmacro WithoutFolder $INSTDIR
        ${If} $R0 == ""
            StrCpy $R0 "$INSTDIR"
        ${Else}
            StrCpy $R0 "$R0;$INSTDIR"
        ${EndIf}
        !insertmacro WriteUserPath
    ${EndIf}
SectionEnd

Section "Uninstall"
    ; What the installer put down, by name: nothing else in the folder is touched.
    !include "${FILES}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    ; The PATH entry as the installer wrote it, also when this runs under another name of the folder.
    ReadRegStr $3 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    !insertmacro ReadUserPath
    ${IfNot} ${Errors}
        !insertmacro WithoutFolder $INSTDIR
        ${If} $3 != ""
            !insertmacro WithoutFolder $3
        ${EndIf}
        !insertmacro WriteUserPath
    ${EndIf}
SectionEnd
