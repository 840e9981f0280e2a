# Installs the build into a fresh prefix and runs the installed game headless
# for 48 frames from an unrelated folder, as a user would after `make install`
# (which strips the binary, as here).
#   cmake -DBUILD_DIR=<build> -DWORK=<scratch folder> [-DINSTALLED_DATA_DIR=<dir>] -P InstallCheck.cmake
foreach(var BUILD_DIR WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallCheck: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --strip
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "InstallCheck: install into ${prefix} failed (${status})")
endif()

file(GLOB desktop_files ${prefix}/share/applications/*.desktop)
file(GLOB metainfo_files ${prefix}/share/metainfo/*.metainfo.xml)
file(GLOB icons ${prefix}/share/icons/hicolor/*/apps/*.png)
foreach(list desktop_files metainfo_files icons)
  if(NOT ${list})
    message(FATAL_ERROR "InstallCheck: nothing installed for ${list}")
  endif()
endforeach()
foreach(file ${prefix}/bin/glamstudio ${prefix}/share/glamstudio/scenes/scenes.json
             ${prefix}/share/glamstudio/fonts/Comfortaa-Regular.ttf ${prefix}/share/glamstudio/icons/glamstudio-128.png
             ${prefix}/share/man/man6/glamstudio.6.gz)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "InstallCheck: ${file} is missing")
  endif()
endforeach()

# Stripped: no debug sections left in the binary.
find_program(READELF readelf)
if(READELF)
  execute_process(COMMAND ${READELF} -S ${prefix}/bin/glamstudio OUTPUT_VARIABLE sections RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR sections MATCHES "\\.debug_|\\.symtab")
    message(FATAL_ERROR "InstallCheck: the installed binary is not stripped")
  endif()
endif()

# The manual page names every option --help lists.
execute_process(COMMAND ${prefix}/bin/glamstudio --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
execute_process(COMMAND gzip -dc ${prefix}/share/man/man6/glamstudio.6.gz OUTPUT_VARIABLE man)
string(REPLACE "\\-" "-" man "${man}")
string(REGEX MATCHALL "--[a-z-]+" options "${help}")
if(NOT status EQUAL 0 OR NOT options)
  message(FATAL_ERROR "InstallCheck: glamstudio --help failed")
endif()
foreach(option ${options})
  string(FIND "${man}" "${option}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "InstallCheck: the manual page does not describe ${option}")
  endif()
endforeach()

# The validators, where they are installed (scripts/bootstrap installs them).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop_files}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR out)
    message(FATAL_ERROR "InstallCheck: desktop-file-validate: ${out}")
  endif()
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${metainfo_files}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "InstallCheck: appstreamcli validate: ${out}")
  endif()
endif()

# Moved after installing (the game finds its assets relative to itself), and
# run from another folder, with nothing of the build tree in sight.
file(RENAME ${prefix} ${WORK}/moved)
set(prefix ${WORK}/moved)
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          ${prefix}/bin/glamstudio --headless --frames 48
          --data-dir ${WORK}/data --gallery-dir ${WORK}/pictures
  WORKING_DIRECTORY ${WORK}/elsewhere
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "InstallCheck: the installed game exited with ${status}\n${out}\n${err}")
endif()
# With its share folder gone it must fail, so the run above used it.
file(RENAME ${prefix}/share/glamstudio ${WORK}/hidden)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          ${prefix}/bin/glamstudio --headless --frames 2 --data-dir ${WORK}/data
  WORKING_DIRECTORY ${WORK}/elsewhere
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 120)
if(status EQUAL 0 AND NOT EXISTS "${INSTALLED_DATA_DIR}/scenes/scenes.json")
  message(FATAL_ERROR "InstallCheck: the game ran without its installed assets; where did it find them?")
endif()
message(STATUS "InstallCheck: the game installed in ${prefix} ran 48 frames")
