# One fixed fuzzing run. The seeds are copied into WORK first, so that the run
# never writes into the repository and every run starts from the same inputs;
# an input that breaks the target is left in WORK/findings.
#   cmake -DFUZZER=<target> -DSEEDS=<seed folder> -DWORK=<scratch folder>
#         -DOPTIONS=<libFuzzer options> -P RunFuzzer.cmake
foreach(var FUZZER SEEDS WORK OPTIONS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
file(GLOB seeds ${SEEDS}/*)
if(NOT seeds)
  message(FATAL_ERROR "no seeds in ${SEEDS}")
endif()
file(COPY ${seeds} DESTINATION ${WORK}/corpus)

execute_process(COMMAND ${FUZZER} ${OPTIONS} -print_final_stats=1
                        -artifact_prefix=${WORK}/findings/ ${WORK}/corpus
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${rc}); the input that broke it is in ${WORK}/findings")
endif()
