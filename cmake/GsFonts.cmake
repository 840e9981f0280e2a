# Finds the game's fonts through fontconfig when the build is configured, so no
# font path is written into the build. Each font is copied into the build's
# assets under the file name the game opens.
#
# gs_find_font(<file name> <fontconfig pattern> <family> <style> <Debian package>)
# appends to GS_FONT_NAMES and sets GS_FONT_FILE_<file name>.

find_program(GS_FC_MATCH fc-match)
if(NOT GS_FC_MATCH)
  message(FATAL_ERROR "fc-match not found: install the Debian package fontconfig")
endif()

set(GS_FONT_NAMES)
set(GS_FONT_PACKAGES)
function(gs_find_font name pattern family style package)
  execute_process(
    COMMAND ${GS_FC_MATCH} -f "%{family}|%{style}|%{file}" "${pattern}"
    OUTPUT_VARIABLE match RESULT_VARIABLE status ERROR_QUIET)
  # fc-match always answers with its closest font, so check it is the one asked for.
  set(found "")
  if(status EQUAL 0)
    string(REPLACE "|" ";" parts "${match}")
    list(LENGTH parts count)
    if(count EQUAL 3)
      list(GET parts 0 families)
      list(GET parts 1 styles)
      list(GET parts 2 file)
      string(REPLACE "," ";" families "${families}")
      string(REPLACE "," ";" styles "${styles}")
      if("${family}" IN_LIST families AND "${style}" IN_LIST styles AND EXISTS "${file}")
        set(found "${file}")
      endif()
    endif()
  endif()
  if(NOT found)
    message(FATAL_ERROR
      "font '${family} ${style}' not found by fontconfig: install the Debian package ${package}"
      " (fc-match '${pattern}' answered '${match}')")
  endif()
  message(STATUS "Font ${name}: ${found}")
  set(GS_FONT_FILE_${name} "${found}" PARENT_SCOPE)
  set(GS_FONT_NAMES ${GS_FONT_NAMES} ${name} PARENT_SCOPE)
  set(GS_FONT_PACKAGES ${GS_FONT_PACKAGES} ${package} PARENT_SCOPE)
endfunction()
