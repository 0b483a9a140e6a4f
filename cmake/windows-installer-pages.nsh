; The installer's own pages and page callbacks beside CMake's script (included after
; its language, Simplified Chinese, is loaded):
; - the window's caption as the language has it ("Talvesk 安装", "Talvesk 卸载"):
;   Modern UI gives its pages a blank subcaption, which NSIS appends to the caption;
; - finish pages without the wizard bitmap (a bitmap blurs on a scaled screen), the
;   installer's with a box that starts the program;
; - the values of the uninstall entry that CMake's script leaves out;
; - the entry of Explorer's menu of a list, and its removal.
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh

Var TalveskRunBox

; The uninstaller's first page: NSIS's own texts have a blank before their full
; stop, and after the label of the folder.
LangString TalveskUninstallSubtitle ${LANG_SIMPCHINESE} "从本机卸载 $(^NameDA)。"
LangString TalveskUninstallText ${LANG_SIMPCHINESE} "此向导将从本机卸载 $(^NameDA)。$(^ClickUninstall)"
LangString TalveskUninstallFolder ${LANG_SIMPCHINESE} "卸载目录:"

!macro TalveskCaption un caption
  Function ${un}TalveskCaption
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(${caption})"
  FunctionEnd
!macroend
!insertmacro TalveskCaption "" ^SetupCaption
!insertmacro TalveskCaption un. ^UninstallCaption

; The last page: its Next button finishes, and there is nothing left to cancel.
!macro TalveskFinishButtons
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${WM_SETTEXT} 0 "STR:完成(&F)"
  GetDlgItem $0 $HWNDPARENT 2
  EnableWindow $0 0
!macroend

Function TalveskFinishShow
  Call TalveskCaption
  !insertmacro MUI_HEADER_TEXT "安装完成" "$(^NameDA) 已经成功安装到本机。"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 12u "点击 [完成(F)] 关闭安装程序。"
  Pop $0
  ${NSD_CreateCheckbox} 0 20u 100% 12u "运行 $(^NameDA)(&R)"
  Pop $TalveskRunBox
  ${NSD_Check} $TalveskRunBox
  !insertmacro TalveskFinishButtons
  nsDialogs::Show
FunctionEnd

Function TalveskFinishLeave
  ; Through Explorer, so that the program runs as the user who is signed in and not
  ; with the installer's administrator rights (a silent install shows no pages and
  ; starts nothing).
  ${NSD_GetState} $TalveskRunBox $0
  ${If} $0 == ${BST_CHECKED}
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\Talvesk.exe"'
  ${EndIf}
FunctionEnd

Function un.TalveskFinishShow
  Call un.TalveskCaption
  !insertmacro MUI_HEADER_TEXT "卸载完成" "$(^NameDA) 已经成功从本机卸载。"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 12u "点击 [完成(F)] 关闭卸载程序。"
  Pop $0
  !insertmacro TalveskFinishButtons
  nsDialogs::Show
FunctionEnd

; Where Apps and features finds the program and how much room it takes: the install
; folder, and the size of everything in it (the uninstaller too) in KiB as a
; number, counted at the end of the install, when every file is in place.
!macro TalveskUninstallEntry key
  WriteRegStr SHCTX "${key}" "InstallLocation" "$INSTDIR"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${key}" "EstimatedSize" $0
!macroend

; Explorer's menu of a staff list (a .csv, .txt or .xlsx file): an entry that
; plans it with the windowed batch planner, for every user, as the program is
; installed. Under each extension's key of SystemFileAssociations, which adds
; to the menu of the files with that extension whatever program opens them, and
; never under a file type's own key (Excel's, Notepad's), which belongs to that
; program.
!define TalveskListMenuKey "Software\Classes\SystemFileAssociations"

!macro TalveskListMenuOf extension entry
  WriteRegStr HKLM "${TalveskListMenuKey}\${extension}\shell\TalveskBatch" "" "${entry}"
  WriteRegStr HKLM "${TalveskListMenuKey}\${extension}\shell\TalveskBatch" "Icon" '"$INSTDIR\TalveskBatch.exe",0'
  WriteRegStr HKLM "${TalveskListMenuKey}\${extension}\shell\TalveskBatch\command" "" '"$INSTDIR\TalveskBatch.exe" "%1"'
!macroend

; The extension's keys above the entry go too, once nothing else is in them.
!macro TalveskListMenuTakenFrom extension
  DeleteRegKey HKLM "${TalveskListMenuKey}\${extension}\shell\TalveskBatch"
  DeleteRegKey /ifempty HKLM "${TalveskListMenuKey}\${extension}\shell"
  DeleteRegKey /ifempty HKLM "${TalveskListMenuKey}\${extension}"
!macroend

; Explorer is told that menus changed, so that it reads them again.
!macro TalveskListMenu entry
  !insertmacro TalveskListMenuOf .csv "${entry}"
  !insertmacro TalveskListMenuOf .txt "${entry}"
  !insertmacro TalveskListMenuOf .xlsx "${entry}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

!macro TalveskListMenuRemoved
  !insertmacro TalveskListMenuTakenFrom .csv
  !insertmacro TalveskListMenuTakenFrom .txt
  !insertmacro TalveskListMenuTakenFrom .xlsx
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend
