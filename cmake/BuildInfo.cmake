# Writes the version and the commit the program is built from into OUT (only when they changed,
# so an unchanged commit rebuilds nothing).
execute_process(COMMAND git -C ${SRC} rev-parse --short=10 HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR commit STREQUAL "")
  set(commit "unknown")
else()
  execute_process(COMMAND git -C ${SRC} status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT changes STREQUAL "")
    set(commit "${commit}+")
  endif()
endif()
set(text "// Written by cmake/BuildInfo.cmake.\n#include \"kit/BuildInfo.h\"\n\nnamespace kit {\nQString BuildVersion() { return QStringLiteral(\"${VERSION}\"); }\nQString BuildCommit() { return QStringLiteral(\"${commit}\"); }\n} // namespace kit\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
