# Smoke run of one Google Benchmark program: it must list its cases, run each
# of them once briefly and print a time for every one. How long anything takes
# is not looked at.
#   cmake -DPROGRAM=<benchmark program> -P Smoke.cmake
if(NOT PROGRAM)
  message(FATAL_ERROR "PROGRAM is not set")
endif()

execute_process(COMMAND ${PROGRAM} --benchmark_list_tests=true
                RESULT_VARIABLE rc OUTPUT_VARIABLE listed)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --benchmark_list_tests failed: ${rc}")
endif()
string(STRIP "${listed}" listed)
string(REPLACE "\n" ";" names "${listed}")
if(NOT names)
  message(FATAL_ERROR "${PROGRAM} has no benchmarks")
endif()

# A minimum time of a millisecond: each case runs once or a few times.
execute_process(COMMAND ${PROGRAM} --benchmark_min_time=0.001 --benchmark_color=false
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${rc}\n${err}")
endif()

string(REPLACE "\n" ";" lines "${out}")
foreach(name IN LISTS names)
  set(found OFF)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "${name} " at)
    if(at EQUAL 0)
      string(LENGTH "${name}" length)
      string(SUBSTRING "${line}" ${length} -1 figures)
      if(figures MATCHES "^ +[0-9.e+-]+ (ns|us|ms|s) ")
        set(found ON)
      endif()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "no figure printed for ${name}")
  endif()
endforeach()
