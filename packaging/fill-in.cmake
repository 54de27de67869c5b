# Fills in one of the packaging texts at build time:
#   cmake -DTEMPLATE=in -DOUTPUT=out -DCAMERAS=dir -DPROJECT_VERSION=… -DCORVANTILE_RELEASE_DATE=… -P fill-in.cmake
# The release's values come on the command line; the camera table's are what
# cameradocs wrote into CAMERAS: @CORVANTILE_CAMERA_COUNT@ (in a word) and
# @CORVANTILE_CAMERA_ROWS@ (the man page's table rows).
foreach(fact COUNT ROWS)
  string(TOLOWER ${fact} name)
  file(READ ${CAMERAS}/camera-${name} CORVANTILE_CAMERA_${fact})
  string(REGEX REPLACE "\n$" "" CORVANTILE_CAMERA_${fact} "${CORVANTILE_CAMERA_${fact}}")
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
