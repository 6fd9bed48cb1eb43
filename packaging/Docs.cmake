# Writes the manual page (help2man over --help, with pelmora.h2m) and the Debian changelog, both
# gzip -9n, dated by the changelog's newest entry so a rebuild makes the same bytes.
# cmake -DCHANGELOG= -DHELP2MAN= -DGZIP= -DPELMORA= -DINCLUDE= -DOUT= -P Docs.cmake
file(STRINGS ${CHANGELOG} trailers REGEX "^ -- .*>  ")
list(GET trailers 0 newest)
string(REGEX REPLACE "^ -- .*>  " "" date "${newest}")
execute_process(COMMAND date -u -d "${date}" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Docs.cmake: the changelog's date '${date}' does not read as a date")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
set(ENV{LC_ALL} C.UTF-8)
file(MAKE_DIRECTORY ${OUT})
# help2man reads the options from --help; the help's closing notes on files and scripts come from
# pelmora.h2m as sections of their own instead of as mangled paragraphs.
file(WRITE ${OUT}/help-for-man "#!/bin/sh\n\"${PELMORA}\" \"$@\" | sed '/^Files and settings:/,$d'\n")
file(CHMOD ${OUT}/help-for-man PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${HELP2MAN} --no-info --section 6 --include ${INCLUDE} --output ${OUT}/pelmora.6
  ${OUT}/help-for-man
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Docs.cmake: help2man failed over ${PELMORA}")
endif()
foreach(pair "${OUT}/pelmora.6;${OUT}/pelmora.6.gz" "${CHANGELOG};${OUT}/changelog.Debian.gz")
  list(GET pair 0 from)
  list(GET pair 1 to)
  execute_process(COMMAND ${GZIP} -9nc ${from} OUTPUT_FILE ${to} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Docs.cmake: gzip failed over ${from}")
  endif()
endforeach()
