# Copies the bundled example data folder next to the executable unless it is already there.
if(NOT EXISTS "${DST}/data.db")
  file(COPY "${SRC}/" DESTINATION "${DST}")
elseif(EXISTS "${SRC}/unterschriften" AND NOT EXISTS "${DST}/unterschriften")
  # an example copied by an earlier build gets the signature its basic data name; nothing of
  # it is overwritten
  file(COPY "${SRC}/unterschriften" DESTINATION "${DST}")
endif()
