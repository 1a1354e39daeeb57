; The Windows installer: installs the program folder for the current user only (no
; administrator rights), adds a Start menu entry and an uninstaller that Windows lists under
; its installed programs.
;
;   makensis -DVERSION=1.03 -DVERSION_NUMBERS=1.0.3.0 -DSOURCE=<program folder> \
;            -DICON=<tamberlow.ico> -DWELCOME_BITMAP=<welcome.bmp> \
;            -DFILE_LIST=<uninstall list .nsh> -DOUTFILE=<setup.exe> tamberlow.nsi
;
; VERSION is the version as users read it everywhere (1.03); VERSION_NUMBERS its four numbers,
; where Windows takes only numbers. The welcome and finish pages show the program's icon
; (WELCOME_BITMAP, drawn from it at build time, 164 x 314) beside its name and version.
;
; The uninstall list deletes each installed file by name (scripts/build-windows.sh writes it).

; A 64-bit installer for a 64-bit program (and one that Wine 64 runs).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!ifndef VERSION | VERSION_NUMBERS | SOURCE | ICON | WELCOME_BITMAP | FILE_LIST | OUTFILE
  !error "VERSION, VERSION_NUMBERS, SOURCE, ICON, WELCOME_BITMAP, FILE_LIST and OUTFILE must be given with -D"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tamberlow"

Name "Tamberlow ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tamberlow"
InstallDirRegKey HKCU "Software\Tamberlow" "InstallDir"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION_NUMBERS}"
VIAddVersionKey "ProductName" "Tamberlow"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tamberlow ${VERSION} Setup"
VIAddVersionKey "CompanyName" "Runesmith"
VIAddVersionKey "LegalCopyright" "Tamberlow developers"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME_BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WELCOME_BITMAP}"
!define MUI_WELCOMEPAGE_TITLE "Welcome to Tamberlow ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Tamberlow is a reference for Diablo II players: runes and runewords, the rune stash, gems, Horadric Cube recipes and set and unique items.$\r$\n$\r$\nThis installs Tamberlow ${VERSION} for you alone, in your own programs folder: it needs no administrator rights.$\r$\n$\r$\nClick Next to continue."
!define MUI_FINISHPAGE_RUN "$INSTDIR\tamberlow.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Tamberlow"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*.*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Tamberlow.lnk" "$INSTDIR\tamberlow.exe"
  WriteRegStr HKCU "Software\Tamberlow" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tamberlow"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Runesmith"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tamberlow.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there, by name: never the folder's other contents, and never
; the user's settings or stash, which live elsewhere.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Tamberlow.lnk"
  !include "${FILE_LIST}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Tamberlow"
SectionEnd
