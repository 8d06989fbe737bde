# gin_icon_pngs(<target> DIRECTORY <dir> SIZES <n>... [NAME <name>] [FULL_BLEED] [OUTPUTS <var>])
#
# Adds <target>, built by default, which draws the program's icon with `gin-icon` (tools/icon)
# into <dir>/<name>-<n>.png for each size (name: gin-rummy). FULL_BLEED draws felt to the edges
# with the cards inside the middle circle, for launchers that cut their own shape (maskable).
# OUTPUTS names a variable to receive the list of files.
include_guard(GLOBAL)

function(gin_icon_pngs target)
  cmake_parse_arguments(I "FULL_BLEED" "DIRECTORY;NAME;OUTPUTS" "SIZES" ${ARGN})
  if(NOT I_DIRECTORY OR NOT I_SIZES)
    message(FATAL_ERROR "gin_icon_pngs(${target}): DIRECTORY and SIZES are needed")
  endif()
  if(NOT I_NAME)
    set(I_NAME gin-rummy)
  endif()
  set(files)
  foreach(size IN LISTS I_SIZES)
    list(APPEND files ${I_DIRECTORY}/${I_NAME}-${size}.png)
  endforeach()
  list(JOIN I_SIZES "," joined)
  set(style)
  if(I_FULL_BLEED)
    set(style --full-bleed)
  endif()
  add_custom_command(OUTPUT ${files}
    COMMAND gin-icon --size ${joined} --out-dir ${I_DIRECTORY} --name ${I_NAME} ${style}
    DEPENDS gin-icon
    COMMENT "Drawing the icon at ${joined} px"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${files})
  if(I_OUTPUTS)
    set(${I_OUTPUTS} ${files} PARENT_SCOPE)
  endif()
endfunction()
