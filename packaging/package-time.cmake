# Read by cpack as it packages: the package's long description, which the
# build made from description.in; and every time stamp in the package is
# SOURCE_DATE_EPOCH, by default the last commit's time, so that one commit
# always gives the same bytes.
file(READ ${CPACK_CORVANTILE_DESCRIPTION_FILE} CPACK_DEBIAN_PACKAGE_DESCRIPTION)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  # safe.directory: `sudo make package` in a user's checkout reads it too.
  execute_process(
    COMMAND git -c safe.directory=${CPACK_CORVANTILE_SOURCE_DIR} -C ${CPACK_CORVANTILE_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND epoch)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  else()
    message(WARNING "Not a git checkout and no SOURCE_DATE_EPOCH set: the package's time stamps are today's")
  endif()
endif()
