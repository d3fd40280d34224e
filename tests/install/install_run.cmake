# Installs the build into SCRATCH/prefix, lays out the bundled example (all
# but its help file) in SCRATCH/work with the general help switched on, runs
# the installed program there in batch and checks that it found the help file
# beside itself and wrote the check report.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${SCRATCH}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f pelorin3 plhelp.txt)
  if(NOT EXISTS ${SCRATCH}/prefix/bin/${f})
    message(FATAL_ERROR "not installed: bin/${f}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${SCRATCH}/work)
file(GLOB inputs ${EXAMPLES}/*)
list(FILTER inputs EXCLUDE REGEX "plhelp\\.txt$")
file(COPY ${inputs} DESTINATION ${SCRATCH}/work)
file(READ ${SCRATCH}/work/pelorin.ini ini)
string(REPLACE "$GHELP=0" "$GHELP=1" ini "${ini}")
file(WRITE ${SCRATCH}/work/pelorin.ini "${ini}")

execute_process(COMMAND ${SCRATCH}/prefix/bin/pelorin3 answers.txt WORKING_DIRECTORY ${SCRATCH}/work
                INPUT_FILE /dev/null RESULT_VARIABLE rc OUTPUT_VARIABLE screen ERROR_VARIABLE screen)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program ended with ${rc}:\n${screen}")
endif()
if(NOT screen MATCHES "pelorin3 checks a thermodynamic database against phase-equilibrium experiments")
  message(FATAL_ERROR "the general help was not shown:\n${screen}")
endif()
file(GLOB reports ${SCRATCH}/work/_all/check_*)
if(NOT reports)
  message(FATAL_ERROR "no check report in ${SCRATCH}/work/_all")
endif()
file(REMOVE_RECURSE ${SCRATCH})
