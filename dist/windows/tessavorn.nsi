; SPDX-FileCopyrightText: 2026 Tessavorn contributors
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The Windows installer (NSIS 3), made by the target windows-installer of
; cmake/Windows.cmake, which gives makensis:
;   PRODUCT, VERSION, VERSION_DOTS, VENDOR, COPYRIGHT, LICENCE
;                  the program's name, version and maker, as its resources
;   PROGRAM        the file name of the window program
;   LICENCE_FILE   the licence text shown before installing
;   PACKAGE_DIR    the laid-out package folder
;   PACKAGE_FILES  the list of the files to install from it
;   ICON           the program's icon
;   OUTFILE        the installer to write
;
; Per user or per machine:
;   - With its dialogs the installer asks administrators on a page of its
;     own, per user preselected; others install per user.
;   - Silent (/S) it installs per user, into %LOCALAPPDATA%\Programs, which
;     needs no administrator's rights, unless /AllUsers asks for Program
;     Files (administrators only) or an earlier installation per machine is
;     there, which an administrator's run then updates in place.
;   - /D=FOLDER, last on the command line and without quotes, names the
;     folder in either mode.
; The entry under installed apps starts the uninstaller with /AllUsers or
; /CurrentUser, so that it removes the files, shortcut and entry of the same
; mode; it removes only the files it installed, and the folder when that is
; then empty.
;
; An update: the installer of a later version, run with or without its
; dialogs, goes into the folder and mode of the installation there is (see
; MultiUser below) and first runs that installation's own uninstaller,
; silently and in place, so that no file the earlier version installed and
; this one no longer ships is left; it then installs as into an empty folder,
; with one entry under installed apps and the Start menu entry made anew.
;
; While Tessavorn runs from the folder, neither the installer nor the
; uninstaller changes anything: with dialogs they ask to close it and retry
; or cancel; silent, they end at once with exit code 2 (EXIT_STOPPED).

Unicode true
; Wine here runs 64-bit programs only, and the program is 64-bit anyway.
Target amd64-unicode
SetCompressor /SOLID lzma
; Each installed file gets the time it is installed, not the time it had on
; the build machine: the same files then give the same installer.
SetDateSave off
ManifestDPIAware true
ManifestSupportedOS all

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define UNINSTALLER "Uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; NSIS's own exit code for an installation its script stopped: a run that
; finds the program running, or an update whose earlier installation could
; not be removed, ends with it.
!define EXIT_STOPPED 2

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; An update goes where the last installation of the same mode went, and
; keeps its mode.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME InstallLocation
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME InstallLocation
!define MULTIUSER_INSTALLMODE_FUNCTION ModeChosen
!define MULTIUSER_INSTALLMODE_UNFUNCTION un.ModeChosen
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "$(AllUsersNotPossible)"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

; The program replaces no system files: the welcome page says what it
; installs instead of NSIS's advice to close other programs first.
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
; The GPL asks for no consent to use the program: the page says so, and its
; button goes on instead of accepting.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceNote)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENCE_FILE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; German first: the installer speaks it wherever Windows speaks neither.
!insertmacro MUI_LANGUAGE German
!insertmacro MUI_LANGUAGE English

LangString WelcomeText ${LANG_GERMAN} "Dieser Assistent installiert $(^NameDA) ${VERSION}, ein Zeitdiagramm der monatlichen Sonnenfleckenzahl.$\r$\n$\r$\n$_CLICK"
LangString WelcomeText ${LANG_ENGLISH} "This wizard installs $(^NameDA) ${VERSION}, a time chart of the monthly sunspot number.$\r$\n$\r$\n$_CLICK"
LangString LicenceNote ${LANG_GERMAN} "Sie müssen der GPL nicht zustimmen, um ${PRODUCT} zu benutzen; sie regelt, was beim Weitergeben und Verändern gilt."
LangString LicenceNote ${LANG_ENGLISH} "You need not accept the GPL to use ${PRODUCT}; it sets the terms for passing it on and changing it."
LangString AllUsersNotPossible ${LANG_GERMAN} "Ihr Benutzerkonto darf ${PRODUCT} nicht für alle Benutzer dieses Computers installieren."
LangString AllUsersNotPossible ${LANG_ENGLISH} "Your user account may not install ${PRODUCT} for all users of this computer."
LangString StillRunningInstall ${LANG_GERMAN} "${PRODUCT} läuft noch und kann nicht ersetzt werden.$\r$\n$\r$\nSchließen Sie ${PRODUCT} und klicken Sie auf „Wiederholen“, um mit der Installation fortzufahren, oder auf „Abbrechen“, um sie zu beenden, ohne etwas zu ändern."
LangString StillRunningInstall ${LANG_ENGLISH} "${PRODUCT} is still running and cannot be replaced.$\r$\n$\r$\nClose ${PRODUCT} and click Retry to go on with the installation, or Cancel to end it without changing anything."
LangString StillRunningUninstall ${LANG_GERMAN} "${PRODUCT} läuft noch und kann nicht entfernt werden.$\r$\n$\r$\nSchließen Sie ${PRODUCT} und klicken Sie auf „Wiederholen“, um es zu entfernen, oder auf „Abbrechen“, um es zu behalten."
LangString StillRunningUninstall ${LANG_ENGLISH} "${PRODUCT} is still running and cannot be removed.$\r$\n$\r$\nClose ${PRODUCT} and click Retry to remove it, or Cancel to keep it."
LangString EarlierNotRemoved ${LANG_GERMAN} "Die installierte Version von ${PRODUCT} in $Earlier ließ sich nicht entfernen; es wurde nichts installiert."
LangString EarlierNotRemoved ${LANG_ENGLISH} "The installed version of ${PRODUCT} in $Earlier could not be removed; nothing was installed."

VIProductVersion ${VERSION_DOTS}
VIFileVersion ${VERSION_DOTS}
VIAddVersionKey /LANG=${LANG_GERMAN} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} FileDescription "${PRODUCT}-Installationsprogramm"
VIAddVersionKey /LANG=${LANG_GERMAN} CompanyName "${VENDOR}"
VIAddVersionKey /LANG=${LANG_GERMAN} LegalCopyright "Copyright ${COPYRIGHT}; ${LICENCE}"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileDescription "${PRODUCT} installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} CompanyName "${VENDOR}"
VIAddVersionKey /LANG=${LANG_ENGLISH} LegalCopyright "Copyright ${COPYRIGHT}; ${LICENCE}"

; The folder /D= named, if any: MultiUser.nsh sets its own default folder
; for each mode after NSIS has read /D=, and a folder the user named wins.
Var CommandLineDir
; The uninstaller removes the installation it lies in, whatever the registry
; remembers of another one.
Var UninstallerDir

; The folder of the installation this one updates, from the entry of the
; chosen mode; empty when there is none.
Var Earlier
; The folder StopWhileRunning looks in.
Var CheckedFolder

; StopWhileRunning: waits while the program runs from $CheckedFolder, asking
; to close it and retry or cancel; a cancel, or any silent run, ends the
; installer or uninstaller there with EXIT_STOPPED. It is called
; before anything is changed, so that an installation in use stays whole.
;
; Running means that the program's file cannot be opened for writing:
; Windows keeps the image of a running program from being written (a
; sharing violation), whoever started it and however its windows are named,
; and Wine does the same. It answers exactly the question that matters, as
; it is that file which would be replaced or removed: a copy running from
; another folder, as the other mode's installation, does not count. A window
; title would match other programs' windows and miss a program not yet
; showing one, and a named mutex would need the program's help.
!macro StopWhileRunningFunction UN QUESTION
  Function ${UN}StopWhileRunning
    Push $0
    ${Do}
      ${IfNot} ${FileExists} "$CheckedFolder\${PROGRAM}"
        ${Break}
      ${EndIf}
      ; "a" would make the file where there is none: it is there.
      ClearErrors
      FileOpen $0 "$CheckedFolder\${PROGRAM}" a
      ${IfNot} ${Errors}
        FileClose $0
        ${Break}
      ${EndIf}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(${QUESTION})" /SD IDCANCEL IDRETRY retry
      SetErrorLevel ${EXIT_STOPPED}
      Quit
      retry:
    ${Loop}
    Pop $0
  FunctionEnd
!macroend
!insertmacro StopWhileRunningFunction "" StillRunningInstall
!insertmacro StopWhileRunningFunction un. StillRunningUninstall

Function .onInit
  StrCpy $CommandLineDir $INSTDIR
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function ModeChosen
  ${If} $CommandLineDir != ""
    StrCpy $INSTDIR $CommandLineDir
  ${EndIf}
FunctionEnd

Function un.onInit
  StrCpy $UninstallerDir $INSTDIR
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Function un.ModeChosen
  StrCpy $INSTDIR $UninstallerDir
FunctionEnd

Section
  ReadRegStr $Earlier SHCTX "${UNINSTALL_KEY}" InstallLocation
  StrCpy $CheckedFolder $INSTDIR
  Call StopWhileRunning
  ; Names of Windows' folders are compared without regard to case, as StrCmp
  ; compares.
  ${If} $Earlier != ""
  ${AndIf} $Earlier != $INSTDIR
    StrCpy $CheckedFolder $Earlier
    Call StopWhileRunning
  ${EndIf}

  ; The earlier version's uninstaller knows exactly what that version put
  ; there, whichever version it is, and takes its shortcut and entry too;
  ; a list of files the installer kept would have to be read and compared,
  ; and versions made before it would have none. In place (_?=) it runs
  ; from the folder and the installer waits for it and gets its exit code;
  ; it cannot remove itself then, which is done here.
  ${If} $Earlier != ""
  ${AndIf} ${FileExists} "$Earlier\${UNINSTALLER}"
    ClearErrors
    ExecWait '"$Earlier\${UNINSTALLER}" /S /$MultiUser.InstallMode _?=$Earlier' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
      MessageBox MB_OK|MB_ICONSTOP "$(EarlierNotRemoved)" /SD IDOK
      SetErrorLevel ${EXIT_STOPPED}
      Quit
    ${EndIf}
    Delete "$Earlier\${UNINSTALLER}"
    RMDir "$Earlier"
  ${EndIf}

  !macro PackageFile FOLDER NAME
    !if "${FOLDER}" == ""
      SetOutPath "$INSTDIR"
    !else
      SetOutPath "$INSTDIR\${FOLDER}"
    !endif
    File "${PACKAGE_DIR}/${FOLDER}/${NAME}"
  !macroend
  !include "${PACKAGE_FILES}"
  !macroundef PackageFile
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${PROGRAM},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "${VENDOR}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S /$MultiUser.InstallMode'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
  ; In KiB, as Windows reads it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Section Uninstall
  StrCpy $CheckedFolder $INSTDIR
  Call un.StopWhileRunning
  !macro PackageFile FOLDER NAME
    !if "${FOLDER}" == ""
      Delete "$INSTDIR\${NAME}"
    !else
      Delete "$INSTDIR\${FOLDER}\${NAME}"
      RMDir "$INSTDIR\${FOLDER}"
    !endif
  !macroend
  !include "${PACKAGE_FILES}"
  !macroundef PackageFile
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Not /r: a folder the user named may hold files of their own.
  RMDir "$INSTDIR"

  Delete "${SHORTCUT}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
