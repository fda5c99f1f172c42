# Sets up the plant of the bundled example beside the executable: configmap.dat names it and
# its path file points at the example data folder there. The path is written relative to the
# program folder (the folder holding werkeauswahl/), as the program resolves it, so a program
# folder copied or moved elsewhere opens its own data folder, not the build's. Done only once:
# the program keeps the plants' order and last starts in configmap.dat, and a lab's own plants
# are never touched.
if(EXISTS "${DST}/configmap.dat")
  return()
endif()
file(GLOB vorhandene "${DST}/*_datapfad.dat")
if(vorhandene)
  return()
endif()
get_filename_component(programm "${DST}" DIRECTORY)
file(RELATIVE_PATH pfad "${programm}" "${DATEN}")
if(pfad STREQUAL "")
  set(pfad ".")
endif()
# The program reads the path file as Windows-1252; a folder name beyond ASCII cannot be
# written that way from here.
if(NOT pfad MATCHES "^[ -~]+$")
  message(WARNING "Example plant not set up: the folder ${DATEN} has characters beyond ASCII; "
                  "choose its data folder in the plant selection instead.")
  return()
endif()
file(MAKE_DIRECTORY "${DST}")
file(WRITE "${DST}/kirchheim_datapfad.dat" "${pfad}\r\n")
file(COPY "${SRC}/configmap.dat" DESTINATION "${DST}")
