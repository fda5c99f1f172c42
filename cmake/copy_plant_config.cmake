# Sets up the plant of the bundled example beside the executable: configmap.dat names it and
# its path file points at the example data folder there. A path file needs an absolute path,
# so it is written here, where the build folder is known. Done only once: the program keeps
# the plants' order and last starts in configmap.dat, and a lab's own plants are never touched.
if(EXISTS "${DST}/configmap.dat")
  return()
endif()
file(GLOB vorhandene "${DST}/*_datapfad.dat")
if(vorhandene)
  return()
endif()
# The program reads the path file as Windows-1252; a folder name beyond ASCII cannot be
# written that way from here.
if(NOT DATEN MATCHES "^[ -~]+$")
  message(WARNING "Example plant not set up: the folder ${DATEN} has characters beyond ASCII; "
                  "choose its data folder in the plant selection instead.")
  return()
endif()
file(MAKE_DIRECTORY "${DST}")
file(WRITE "${DST}/kirchheim_datapfad.dat" "${DATEN}\r\n")
file(COPY "${SRC}/configmap.dat" DESTINATION "${DST}")
