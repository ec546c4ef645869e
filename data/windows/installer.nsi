; The Windows installer of the ladder editor, made by makensis on Linux
; (scripts/windows/package.sh). The packaging script defines:
;   VERSION    the program's version, "1.1"
;   STAGE      the folder with everything to install (the zip's contents)
;   OUTFILE    the installer to write
;   FILES      an include with the File lines of STAGE
;   UNFILES    an include with the Delete and RMDir lines that undo them
;   TOP        the source tree (icon, licence)
;   SIZE_KB    the installed size, for Apps & features
; It installs for every user into Program Files, adds a Start-menu entry,
; registers the .ldr project type with its icon to open in the editor, and
; writes an uninstaller that removes exactly what was installed.

; A 64-bit installer for a 64-bit program (it also runs where only 64-bit
; programs can, as under a 64-bit-only Wine).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "x64.nsh"

!define APPNAME "Ladder Editor"
!define APPKEY "LadderEditor"
!define PROGID "LadderEditor.Project"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPKEY}"
!define EXE "ladder-editor.exe"

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APPNAME}"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
BrandingText "${APPNAME} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${APPNAME}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APPNAME} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "GNU General Public License, version 3 or later"

!define MUI_ICON "${TOP}/data/windows/ladder-editor.ico"
!define MUI_UNICON "${TOP}/data/windows/ladder-editor.ico"
!define MUI_ABORTWARNING
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${TOP}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Turkish"

LangString ProjectType ${LANG_ENGLISH} "Ladder project"
LangString ProjectType ${LANG_TURKISH} "Ladder projesi"
LangString StillRunning ${LANG_ENGLISH} "${APPNAME} is running. Close it and press OK to go on."
LangString StillRunning ${LANG_TURKISH} "${APPNAME} çalışıyor. Kapatın ve devam etmek için Tamam'a basın."
LangString OldNotRemoved ${LANG_ENGLISH} "The earlier version could not be removed. Setup stops; nothing was changed."
LangString OldNotRemoved ${LANG_TURKISH} "Önceki sürüm kaldırılamadı. Kurulum duruyor; hiçbir şey değiştirilmedi."

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "This program needs 64-bit Windows. / Bu program 64 bit Windows gerektirir."
    Abort
  ${EndIf}
  SetRegView 64
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

; An earlier install is removed by its own uninstaller first, so files the
; new version no longer has do not stay behind. Settings and projects are
; the user's and are never touched.
Function RemoveEarlierVersion
  ReadRegStr $0 HKLM "${UNINSTKEY}" "UninstallString"
  ReadRegStr $1 HKLM "${UNINSTKEY}" "InstallLocation"
  StrCmp $0 "" done
  StrCmp $1 "" done
  IfFileExists "$1\uninstall.exe" 0 done
  ; _? runs the uninstaller in place and waits for it.
  ExecWait '"$1\uninstall.exe" /S _?=$1' $2
  StrCmp $2 "0" 0 failed
  Delete "$1\uninstall.exe"
  RMDir "$1"
  Goto done
failed:
  MessageBox MB_ICONSTOP "$(OldNotRemoved)" /SD IDOK
  Abort
done:
FunctionEnd

Section "Install"
  SetShellVarContext all

  ; A running editor holds its program file open: ask to close it first.
retry:
  IfFileExists "$INSTDIR\${EXE}" 0 free
  ClearErrors
  FileOpen $0 "$INSTDIR\${EXE}" a
  IfErrors 0 +3
    MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDOK retry
    Abort
  FileClose $0
free:
  Call RemoveEarlierVersion

  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ; The project type: a double click opens the project in the editor.
  WriteRegStr HKLM "Software\Classes\.ldr" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\.ldr" "Content Type" "application/x-ladder-project"
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "$(ProjectType)"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
  WriteRegStr HKLM "Software\Classes\Applications\${EXE}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
  WriteRegStr HKLM "Software\Classes\Applications\${EXE}\SupportedTypes" ".ldr" ""

  ; Apps & features.
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "Ladder Editor project"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" ${SIZE_KB}

  ; Explorer shows the new icon and association at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${APPNAME}.lnk"

  ; The project type only while it is still ours.
  ReadRegStr $0 HKLM "Software\Classes\.ldr" ""
  StrCmp $0 "${PROGID}" 0 +2
  DeleteRegKey HKLM "Software\Classes\.ldr"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  DeleteRegKey HKLM "Software\Classes\Applications\${EXE}"
  DeleteRegKey HKLM "${UNINSTKEY}"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
