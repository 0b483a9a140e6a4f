# The two forms in which the Windows program is handed out, made by CPack in the
# Windows build (scripts/package-windows.sh):
#   talvesk-<version>-win64.exe  an NSIS installer: Talvesk.exe and the batch planner,
#                                as a window program (TalveskBatch.exe) and as a
#                                command (talvesk-batch.exe), under Program Files,
#                                Start-menu shortcuts to the two window programs, an
#                                entry in Explorer's menu of a list, an entry in
#                                Apps and features with an uninstaller; /S
#                                installs and uninstalls silently;
#   talvesk-<version>-win64.zip  the three programs alone, to run from any folder.
# Include it after the programs' targets are defined.

# The programs at the top of the install folder, in a component of their own: the
# packages hold them and nothing that other install rules of the build may add.
install(TARGETS Talvesk TalveskBatch talvesk-batch RUNTIME DESTINATION . COMPONENT windows_package)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Talvesk;windows_package;/")

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_NAME talvesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # all four parts: 1.0.0.1
set(CPACK_PACKAGE_VENDOR "Talvesk")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Best split of a year's pay between monthly salary and year-end bonus")
set(CPACK_PACKAGE_FILE_NAME talvesk-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Talvesk)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Talvesk)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)  # the zip holds Talvesk.exe itself

set(CPACK_NSIS_PACKAGE_NAME Talvesk)
set(CPACK_NSIS_DISPLAY_NAME Talvesk)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The windowed batch planner's text NAME (a constant of texts/batch_window_texts.h), into VARIABLE.
function(talvesk_batch_text variable name)
  file(STRINGS ${PROJECT_SOURCE_DIR}/texts/batch_window_texts.h line ENCODING UTF-8 REGEX "${name}\\[\\] = ")
  string(REGEX REPLACE ".*= \"([^\"]+)\".*" "\\1" line "${line}")
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()
# The Start-menu shortcuts, in the folder the installer's page chose, to the two
# window programs at the top of the install folder; the batch planner's is named
# as the program names itself (a list dropped onto it is planned).
talvesk_batch_text(batch_title kBatchWindowTitle)
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Talvesk.lnk' '$INSTDIR\\\\Talvesk.exe'
  CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\${batch_title}.lnk' '$INSTDIR\\\\TalveskBatch.exe'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Talvesk.lnk'
  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\${batch_title}.lnk'")
set(CPACK_NSIS_INSTALLED_ICON_NAME Talvesk.exe)  # Apps and features shows the program's icon
get_target_property(icon_ico win32_resources ICON_FILE)
set(CPACK_NSIS_MUI_ICON ${icon_ico})
set(CPACK_NSIS_MUI_UNIICON ${icon_ico})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The progress pages go on to the finish pages by themselves, as a wizard's do.
# Apps and features is told the install folder and the size on disk, counted
# once every file is in place, and Explorer's menu of a list gets the entry that
# plans it, which the uninstaller takes away (windows-installer-pages.nsh).
talvesk_batch_text(list_menu_entry kListMenuEntry)
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "SetAutoClose true
  !insertmacro TalveskUninstallEntry 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
  !insertmacro TalveskListMenu '${list_menu_entry}'")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "SetAutoClose true
  !insertmacro TalveskListMenuRemoved")

# CMake's own installer script, made a 64-bit Unicode installer like the program
# it installs (so it sees Program Files and the registry as the program does, and
# runs wherever the program runs), in Simplified Chinese only (CMake lists every
# language with English first, so Chinese would show only on a Chinese system),
# without the licence page (the program carries no licence text of its own;
# CMake's stand-in text would show), without the page of PATH options (it is
# shown only to add the programs to PATH, which this installer never does, and,
# left in as the first page, it kept 上一步 enabled on the first page shown),
# without a Start-menu shortcut named "Uninstall" (an English name, and Windows
# uninstalls from Apps and features), with NoModify and NoRepair as the numbers
# Apps and features reads (CMake writes them as strings, which it ignores,
# offering a Modify that would only uninstall), and
# with the uninstaller removing the vendor's registry key once it is empty (CMake's
# removes only the program's key below it, leaving an empty HKLM\Software\Talvesk),
# without the header and welcome bitmaps (they blur on a scaled screen; the pages
# then start with the install folder), with the pages' caption and finish pages of
# windows-installer-pages.nsh (the installer's finish page offers to start the
# program), with no blank before the full stops of the uninstaller's first page, and
# with nothing at the foot of the pages where NSIS writes its own name and version
# in English (NSIS takes a blank for none; CMake's own setting of it asks for a
# trimming that NSIS refuses off Windows).
set(stock ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${stock} head LIMIT 3 HEX)
set(offset 0)
if(head STREQUAL "efbbbf")  # the UTF-8 byte-order mark, which makensis reads the text by
  set(offset 3)
endif()
file(READ ${stock} script OFFSET ${offset})
set(edits
  "(\n)( *!insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
  "\\1  !insertmacro MUI_LANGUAGE \"SimpChinese\"\n  !include \"${CMAKE_CURRENT_LIST_DIR}/windows-installer-pages.nsh\"\n"
  "\n *!define MUI_HEADERIMAGE\n" "\n"
  "@CPACK_NSIS_BRANDING_TEXT_CODE@" "BrandingText \" \""
  "\n *!insertmacro MUI_PAGE_WELCOME\n" "\n"
  "(\n *)(!insertmacro MUI_PAGE_(DIRECTORY|STARTMENU|INSTFILES))"
  "\\1!define MUI_PAGE_CUSTOMFUNCTION_SHOW TalveskCaption\\1\\2"
  "!insertmacro MUI_PAGE_FINISH" "Page custom TalveskFinishShow TalveskFinishLeave"
  "(\n *)(!insertmacro MUI_UNPAGE_CONFIRM)"
  "\\1!define MUI_PAGE_HEADER_SUBTEXT \"$(TalveskUninstallSubtitle)\"\\1!define MUI_UNCONFIRMPAGE_TEXT_TOP \"$(TalveskUninstallText)\"\\1!define MUI_UNCONFIRMPAGE_TEXT_LOCATION \"$(TalveskUninstallFolder)\"\\1!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.TalveskCaption\\1\\2"
  "(\n *)(!insertmacro MUI_UNPAGE_INSTFILES)"
  "\\1!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.TalveskCaption\\1\\2\\1UninstPage custom un.TalveskFinishShow"
  "\n *@CPACK_NSIS_LICENSE_PAGE@\n" "\n"
  "\n *Page custom InstallOptionsPage\n" "\n"
  "\nFunction InstallOptionsPage\n( [^\n]*\n|\n)*FunctionEnd\n" "\n"
  "\n *CreateShortCut \"[^\n]*\\\\Uninstall\\.lnk\"[^\n]*\n" "\n"
  "Push \"(NoRepair|NoModify)\"\n *Push \"1\"\n *Call ConditionalAddToRegistry"
  "WriteRegDWORD SHCTX \"Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\" \"\\1\" 1"
  "(\n *DeleteRegKey /ifempty SHCTX \"Software\\\\@CPACK_PACKAGE_VENDOR@\\\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n)"
  "\\1  DeleteRegKey /ifempty SHCTX \"Software\\\\@CPACK_PACKAGE_VENDOR@\"\n")
while(edits)
  list(POP_FRONT edits pattern replacement)
  string(REGEX MATCH "${pattern}" found "${script}")
  if(NOT found)
    message(FATAL_ERROR "CMake's NSIS script ${stock} no longer has the part matching ${pattern}")
  endif()
  string(REGEX REPLACE "${pattern}" "${replacement}" script "${script}")
endwhile()
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${CMAKE_BINARY_DIR}/nsis/NSIS.template.in "${byte_order_mark}Target amd64-unicode\n${script}")
set(CPACK_MODULE_PATH ${CMAKE_BINARY_DIR}/nsis)

include(CPack)
