# Copies the bundled program folder; unchanged files (same time stamp) are skipped.
if(EXISTS ${SRC})
  file(COPY ${SRC}/ DESTINATION ${DST})
endif()
