# The build refuses a faulty dispatch row and names it. Each case compiles
# faulty_rows.cpp with one fault and expects the compiler to fail with every
# listed word in its message; the first case, without a fault, must build.
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<repository> -P refused_rows.cmake

# Each case: the fault macro (none for the plain table), then the words.
set(cases
    "none"
    "FAULT_REPEAT|dispatch_row_repeats_an_earlier_row|enemy_area01_kind26|enemy_area01_kind24"
    "FAULT_EVERY_SET_OVERLAP|dispatch_row_repeats_an_earlier_row|enemy_set3_kind14|enemy_kind12"
    "FAULT_SET_KIND|dispatch_row_kind_out_of_range|3, 24|enemy_set4_kind14"
    "FAULT_AREA_KIND|dispatch_row_kind_out_of_range|38, 36|enemy_area38_kind26"
    "FAULT_AREA|dispatch_row_selector_out_of_range|44, 24|enemy_area03_kind24"
    "FAULT_NULL_LITERAL|deleted|routine_may_be_null|AREA_ROW(3, 25, nullptr)"
    "FAULT_NULL_CONSTANT|deleted|routine_may_be_null|AREA_ROW(3, 26, no_routine)")

set(failed "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" words "${case}")
  list(POP_FRONT words fault)
  set(define "")
  if(NOT fault STREQUAL "none")
    set(define "-D${fault}")
  endif()
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${SOURCE_DIR} ${define}
            ${SOURCE_DIR}/tests/dispatch_rows/faulty_rows.cpp
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(fault STREQUAL "none")
    if(NOT result EQUAL 0)
      string(APPEND failed "the table without a fault does not build:\n${out}\n")
    endif()
    continue()
  endif()
  if(result EQUAL 0)
    string(APPEND failed "${fault}: the table builds\n")
    continue()
  endif()
  foreach(word IN LISTS words)
    string(FIND "${out}" "${word}" at)
    if(at EQUAL -1)
      string(APPEND failed "${fault}: the message does not name '${word}':\n${out}\n")
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
