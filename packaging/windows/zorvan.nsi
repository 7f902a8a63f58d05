; The Windows installer, in Brazilian Portuguese, for 64-bit Windows. Built by
; package.sh, which gathers the program's folder and passes, with -D:
;   VERSION, VERSION4 (four numbers), PUBLISHER, COPYRIGHT, DESCRIPTION, URL
;                 from CMake
;   ICON          the program's icon
;   WIZARD_BITMAP the welcome and finish pages' picture, 164x314, drawn from
;                 the icon's art
;   FILES         the File lines that install the gathered folder (what the
;                 zip holds), one a file
;   REMOVALS      the Delete and RMDir lines that take exactly those away
;   UNINSTALLER   the uninstaller, made beforehand by building this script
;                 with WRITE_UNINSTALLER (below), so that it carries a
;                 version resource of its own
;   OUTFILE       the installer to write
; Built with -DWRITE_UNINSTALLER=<file>, it makes instead a silent program
; whose only work is to write the uninstaller into <file>.
;
; It installs for all users, under Program Files with administrator rights,
; or only for the user who runs it, under %LOCALAPPDATA%\Programs and with
; no rights at all (NSIS's MultiUser.nsh: a page asks an administrator; a
; user without the rights gets the second without being asked). Either way
; a Start-menu shortcut, optionally one on the desktop, and an entry in the
; installed-programs list of that mode (HKLM or HKCU). The uninstaller
; removes the files listed, the shortcuts and the entry of the mode it was
; installed in, and nothing else: no folder is removed with what it holds,
; so nothing a user put beside the program goes.
;
; While Zorvan runs from the folder, a page asks to close it ("Tentar de
; novo", "Cancelar"); the install and the uninstall check again before they
; change anything, and silently a running Zorvan ends them at once.
;
; Silently (/S), with these switches:
;   /AllUsers          for all users (the default for an administrator)
;   /CurrentUser       only for the user who runs it
;   /DesktopShortcut   a shortcut on the desktop as well
; An upgrade keeps the mode, the folder and the desktop shortcut of the
; version installed before; a downgrade is refused. Refused, because the
; program runs or a newer version is installed, either ends with NSIS's
; status for a run the script stopped, 2, having changed nothing.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Sharp at every display scaling: Windows would otherwise draw the pages at
; 96 dpi and stretch them.
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorvan"
; One name wherever a user looks for the program: the shortcuts and the
; installed-programs list say "Zorvan"; what it does is the shortcuts'
; comment.
!define SHORTCUT_NAME "Zorvan.lnk"
!define UNINSTALLER_NAME "uninstall.exe"

!define /ifndef ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define /ifndef WIZARD_BITMAP "${NSISDIR}\Contrib\Graphics\Wizard\win.bmp"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Zorvan"
; The mode and the folder of an earlier install, read from its entry.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_FUNCTION ModeChosen
; The uninstaller finds its mode from where it lies (un.onInit), not from
; which entries exist: with both modes installed, each removes its own.
!define MULTIUSER_NOUNINSTALL
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WordFunc.nsh

Name "Zorvan"
BrandingText "Zorvan ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!ifdef WRITE_UNINSTALLER
  OutFile "${OUTFILE}"
  SilentInstall silent
  !define FILE_DESCRIPTION "Desinstalação do Zorvan — ${DESCRIPTION}"
!else
  OutFile "${OUTFILE}"
  !define FILE_DESCRIPTION "Instalação do Zorvan — ${DESCRIPTION}"
!endif

Var DesktopShortcut        ; 1: a desktop shortcut is wanted
Var DesktopSwitch          ; 1: /DesktopShortcut was given

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!ifndef WRITE_UNINSTALLER
  Page custom RunningPage RunningPageLeave
!endif
!insertmacro MUI_PAGE_INSTFILES
; The program starts as the user who logged on, not with the installer's
; administrator rights: through that user's shell, Explorer, which opens
; it as a double click would (Debian's NSIS has no ShellExecAsUser).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsUser
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Criar um atalho na área de trabalho"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION MakeDesktopShortcut
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!insertmacro MUI_PAGE_FINISH
!ifdef WRITE_UNINSTALLER
  !insertmacro MUI_UNPAGE_CONFIRM
  UninstPage custom un.RunningPage un.RunningPageLeave
  !insertmacro MUI_UNPAGE_INSTFILES
!endif
!insertmacro MUI_LANGUAGE "PortugueseBR"

; The version resource, shown in the file's properties: the installer's,
; or the uninstaller's, which is written by a build of its own.
VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductName" "Zorvan"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileDescription" "${FILE_DESCRIPTION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "LegalCopyright" "${COPYRIGHT}"

; Whether Zorvan runs is asked of the file itself: Windows refuses to open
; a running program's image for writing. That names exactly the file about
; to be replaced or removed, so a Zorvan unpacked from the zip elsewhere
; neither blocks this folder nor passes for it, and the program needs no
; mutex.
!macro RunningChecks un
  ; IsRunning <folder>: leaves 1 on the stack when zorvan.exe runs from
  ; <folder>, else 0.
  Function ${un}IsRunning
    Exch $0
    Push $1
    IfFileExists "$0\zorvan.exe" 0 idle
    ClearErrors
    FileOpen $1 "$0\zorvan.exe" a
    IfErrors running
    FileClose $1
  idle:
    StrCpy $0 0
    Goto done
  running:
    StrCpy $0 1
  done:
    Pop $1
    Exch $0
  FunctionEnd

  ; RefuseWhileRunning <folder>: waits, as long as the user asks to try
  ; again, until no zorvan.exe runs from <folder>; quits when the user
  ; cancels, at once when silent.
  Function ${un}RefuseWhileRunning
    Exch $0
    Push $1
  retry:
    Push $0
    Call ${un}IsRunning
    Pop $1
    ${If} $1 == 1
      ${If} ${Silent}
        Quit
      ${EndIf}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "O Zorvan está aberto.$\r$\n$\r$\nFeche-o e tente de novo; nada foi alterado." \
        IDRETRY retry
      Quit
    ${EndIf}
    Pop $1
    Pop $0
  FunctionEnd

  ; The page that asks to close Zorvan, shown only while it runs from the
  ; folder: its buttons "Tentar de novo" and "Cancelar", and nothing goes on
  ; until it is closed.
  Function ${un}RunningPage
    Push $INSTDIR
    Call ${un}IsRunning
    Pop $0
    ${If} $0 != 1
      Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "O Zorvan está aberto" "Feche-o para continuar."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 60u \
      "O Zorvan está aberto, e seus arquivos não podem ser trocados enquanto ele roda.$\r$\n$\r$\nFeche o Zorvan e clique em Tentar de novo. Nada foi alterado ainda."
    Pop $0
    GetDlgItem $0 $HWNDPARENT 1
    SendMessage $0 ${WM_SETTEXT} 0 "STR:Tentar de novo"
    GetDlgItem $0 $HWNDPARENT 2
    SendMessage $0 ${WM_SETTEXT} 0 "STR:Cancelar"
    nsDialogs::Show
  FunctionEnd
  Function ${un}RunningPageLeave
    Push $INSTDIR
    Call ${un}IsRunning
    Pop $0
    ${If} $0 == 1
      Abort
    ${EndIf}
  FunctionEnd
!macroend
!ifdef WRITE_UNINSTALLER
  !insertmacro RunningChecks "un."
!else
  !insertmacro RunningChecks ""
!endif

Function .onInit
!ifndef WRITE_UNINSTALLER
  SetRegView 64
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/DesktopShortcut" $R1
  ${IfNot} ${Errors}
    StrCpy $DesktopSwitch 1
  ${EndIf}
  !insertmacro MULTIUSER_INIT
  ; Either mode's entry may hold a newer version; neither is replaced by
  ; an older one.
  ${ForEach} $R2 0 1 + 1
    ${If} $R2 == 0
      ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${Else}
      ReadRegStr $R3 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    ${EndIf}
    ${If} $R3 != ""
      ${VersionCompare} $R3 "${VERSION}" $R4
      ${If} $R4 == 1
        ${IfNot} ${Silent}
          MessageBox MB_OK|MB_ICONSTOP \
            "Uma versão mais nova do Zorvan já está instalada ($R3).$\r$\n$\r$\nPara instalar a ${VERSION}, desinstale-a antes."
        ${EndIf}
        Quit
      ${EndIf}
    ${EndIf}
  ${Next}
!endif
FunctionEnd

; Called by MultiUser.nsh whenever the mode is set, at start and on its
; page: the desktop shortcut as that mode's earlier install had it, unless
; the command line asks for one.
Function ModeChosen
  ReadRegDWORD $DesktopShortcut SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
  ${If} $DesktopSwitch == 1
    StrCpy $DesktopShortcut 1
  ${EndIf}
FunctionEnd

Function FinishShow
  ${If} $DesktopShortcut == 1
    ${NSD_Check} $mui.FinishPage.ShowReadme
  ${Else}
    ${NSD_Uncheck} $mui.FinishPage.ShowReadme
  ${EndIf}
FunctionEnd

Function RunAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\zorvan.exe"'
FunctionEnd

Function MakeDesktopShortcut
  CreateShortcut "$DESKTOP\${SHORTCUT_NAME}" "$INSTDIR\zorvan.exe" "" "$INSTDIR\zorvan.exe" 0 \
                 SW_SHOWNORMAL "" "${DESCRIPTION}"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" 1
FunctionEnd

!ifdef WRITE_UNINSTALLER
Section
  WriteUninstaller "${WRITE_UNINSTALLER}"
SectionEnd
!else
Section "Zorvan"
  ; Nothing is touched while the program runs, from this folder or from the
  ; one an earlier version of this mode went to.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  Push $INSTDIR
  Call RefuseWhileRunning
  ${If} $0 != ""
    Push $0
    Call RefuseWhileRunning
  ${EndIf}

  ; A version installed before may hold files this one no longer has: its
  ; own uninstaller, which knows them, takes it away first, in place.
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER_NAME}"
    ClearErrors
    ExecWait '"$0\${UNINSTALLER_NAME}" /S _?=$0' $1
    ${If} ${Errors}
    ${OrIf} $1 != 0
      Abort "A versão instalada antes não pôde ser desinstalada."
    ${EndIf}
    Delete "$0\${UNINSTALLER_NAME}"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  File "/oname=${UNINSTALLER_NAME}" "${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${SHORTCUT_NAME}" "$INSTDIR\zorvan.exe" "" "$INSTDIR\zorvan.exe" 0 \
                 SW_SHOWNORMAL "" "${DESCRIPTION}"

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Zorvan"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Comments" "${DESCRIPTION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zorvan.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_NAME}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_NAME}" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" 0
  ; The finish page offers the desktop shortcut; silently, it is made here.
  ${If} ${Silent}
  ${AndIf} $DesktopShortcut == 1
    Call MakeDesktopShortcut
  ${EndIf}
SectionEnd
!endif

!ifdef WRITE_UNINSTALLER
Function un.onInit
  SetRegView 64
  ; The mode this copy was installed in: the current user's when that
  ; user's entry names this folder.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext current
  ${Else}
    SetShellVarContext all
  ${EndIf}
  ; Silently, nothing asks: a running Zorvan ends the uninstall here.
  ${If} ${Silent}
    Push $INSTDIR
    Call un.RefuseWhileRunning
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${SHORTCUT_NAME}"
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
  ${If} $0 == 1
    Delete "$DESKTOP\${SHORTCUT_NAME}"
  ${EndIf}
  !include "${REMOVALS}"
  Delete "$INSTDIR\${UNINSTALLER_NAME}"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
!endif
