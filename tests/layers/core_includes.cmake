# core/ holds no enemy code: the enemy routines build on it, so no file of
# core/ includes one from enemies/. Fails naming every such include.
#   cmake -DSOURCE_DIR=<repository> -P core_includes.cmake

file(GLOB_RECURSE files ${SOURCE_DIR}/core/*.cpp ${SOURCE_DIR}/core/*.h)
if(NOT files)
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}/core")
endif()
set(found "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]enemies/")
  file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
  foreach(line IN LISTS includes)
    string(APPEND found "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "core/ includes enemy code; move what it needs into core/:${found}")
endif()
