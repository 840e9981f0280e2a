# Compiles one line including HEADER with the game code's include folders and
# fails unless the compiler stops at our stand-in header.
string(MAKE_C_IDENTIFIER ${HEADER} tag)
set(source ${WORK}/include-must-fail-${tag}.cpp)
file(WRITE ${source} "#include <${HEADER}>\n")
set(flags)
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${source}
                RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "game code can include <${HEADER}>")
endif()
if(NOT err MATCHES "game code reaches SDL and JSON only through src/platform")
  message(FATAL_ERROR "including <${HEADER}> failed for another reason:\n${err}")
endif()
