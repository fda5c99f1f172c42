# Copies the bundled example data folder next to the executable unless it is already there.
if(NOT EXISTS "${DST}/data.db")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
