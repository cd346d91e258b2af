# Includes run downward only: nothing under src/core/ (nor the tests of the
# core) may include a header of the widgets layer. Every include names its
# layer ("core/compose/DrawState.h", "ui/window/MainWindow.h"), so the rule is
# plain text: a quoted include that starts with "ui/" or climbs with "../".
#
# Runs at configure time (included from the top-level CMakeLists) and as the
# CTest test "layer_boundary" (cmake -DTARVIL_ROOT=<source dir> -P this file),
# so an include added later fails the test suite even without a reconfigure.

function(tarvil_check_layers root)
  file(GLOB_RECURSE files
    ${root}/src/core/*.h ${root}/src/core/*.cpp
    ${root}/tests/core/*.h ${root}/tests/core/*.cpp)
  set(violations "")
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](ui/|\\.\\./)")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel ${root} ${file})
      string(STRIP "${line}" line)
      string(APPEND violations "\n  ${rel}: ${line}")
    endforeach()
  endforeach()
  if(violations)
    message(FATAL_ERROR "The core must not include the widgets layer (move the shared part into src/core/):${violations}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT TARVIL_ROOT)
    message(FATAL_ERROR "usage: cmake -DTARVIL_ROOT=<source dir> -P CheckLayers.cmake")
  endif()
  tarvil_check_layers(${TARVIL_ROOT})
endif()
