# The build refuses a faulty dispatch row or picture row and names it. Each
# case compiles one source of this folder with one fault and expects the
# compiler to fail with every listed word in its message; the first case of
# each source, without a fault, must build.
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<repository> -P refused_rows.cmake
#
# A word "text@token" stands for the text followed by the line of the source
# that holds the token: the picture checks name a row by its line.

# Each case: the source, the fault macro (none for the plain lists), then the words.
set(cases
    "faulty_rows.cpp|none"
    "faulty_rows.cpp|FAULT_REPEAT|dispatch_row_repeats_an_earlier_row|enemy_area01_kind26|enemy_area01_kind24"
    "faulty_rows.cpp|FAULT_EVERY_SET_OVERLAP|dispatch_row_repeats_an_earlier_row|enemy_set3_kind14|enemy_kind12"
    "faulty_rows.cpp|FAULT_SET_KIND|dispatch_row_kind_out_of_range|3, 24|enemy_set4_kind14"
    "faulty_rows.cpp|FAULT_AREA_KIND|dispatch_row_kind_out_of_range|38, 36|enemy_area38_kind26"
    "faulty_rows.cpp|FAULT_AREA|dispatch_row_selector_out_of_range|44, 24|enemy_area03_kind24"
    "faulty_rows.cpp|FAULT_NULL_LITERAL|deleted|routine_may_be_null|AREA_ROW(3, 25, nullptr)"
    "faulty_rows.cpp|FAULT_NULL_CONSTANT|deleted|routine_may_be_null|AREA_ROW(3, 26, no_routine)"
    "faulty_pictures.cpp|none"
    "faulty_pictures.cpp|FAULT_REPEATED_FRAME|image_row_fills_an_entry_an_earlier_row_fills|IT_ENEMY|Kind = 0|Entry = 3|RowLine = @walker_frame_3|EarlierRowLine = @walker_sheet"
    "faulty_pictures.cpp|FAULT_OVER_EVERY_SET_ROW|image_row_fills_an_entry_an_earlier_row_fills|Kind = 23|RowLine = @another_stand|EarlierRowLine = @\"stand\""
    "faulty_pictures.cpp|FAULT_AREA_ROW_IN_SET_LIST|image_row_outside_its_groups_rows|SET_GROUP|Kind = 24|RowLine = @area_kind"
    "faulty_pictures.cpp|FAULT_PICTURE_OF_A_KIND_THAT_DRAWS_NOTHING|image_row_and_img_none_for_the_same_kind|Kind = 25|RowLine = @dispenser|EarlierRowLine = @img_none(IT_ENEMY, 25)"
    "faulty_pictures.cpp|FAULT_SET_ROW_IN_AREA_LIST|image_row_outside_its_groups_rows|AREA_GROUP|IT_BULLET|Kind = 3|RowLine = @set_shot")

# The line of the file's text that holds the token.
function(line_of token text out)
  string(FIND "${text}" "${token}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no ${token} in the source")
  endif()
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR line "${count} + 1")
  set(${out} ${line} PARENT_SCOPE)
endfunction()

set(failed "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" words "${case}")
  list(POP_FRONT words source fault)
  set(path ${SOURCE_DIR}/tests/dispatch_rows/${source})
  set(define "")
  if(NOT fault STREQUAL "none")
    set(define "-D${fault}")
  endif()
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${SOURCE_DIR} ${define} ${path}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(fault STREQUAL "none")
    if(NOT result EQUAL 0)
      string(APPEND failed "${source} without a fault does not build:\n${out}\n")
    endif()
    continue()
  endif()
  if(result EQUAL 0)
    string(APPEND failed "${fault}: ${source} builds\n")
    continue()
  endif()
  file(READ ${path} text)
  foreach(word IN LISTS words)
    if(word MATCHES "^(.*)@(.*)$")
      line_of("${CMAKE_MATCH_2}" "${text}" line)
      set(word "${CMAKE_MATCH_1}${line}")
    endif()
    string(FIND "${out}" "${word}" at)
    if(at EQUAL -1)
      string(APPEND failed "${fault}: the message does not name '${word}':\n${out}\n")
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
