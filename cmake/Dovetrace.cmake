# Helpers shared by every CMakeLists of the tree. Sources are collected by folder, so adding a
# file to a module needs no edit here.

include(${CMAKE_CURRENT_LIST_DIR}/SqlTextCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CompileTime.cmake)

function(dt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# dt_static_library(NAME FOLDER [RECURSE] LINKS ... [PRIVATE_LINKS ...]): one static library from every
# source in FOLDER. LINKS reach whoever links the library (their headers included); PRIVATE_LINKS are
# the library's own, so that a dependant which needs one must name it itself.
function(dt_static_library name folder)
  cmake_parse_arguments(A "RECURSE" "" "LINKS;PRIVATE_LINKS" ${ARGN})
  if(A_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  endif()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT srcs)
    # Not written yet: an empty interface library keeps the dependants linkable.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_LINKS})
    return()
  endif()
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${folder}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LINKS})
  if(A_PRIVATE_LINKS)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_LINKS})
  endif()
  dt_warnings(${name})
  dt_register_target(${name} product)
endfunction()

# dt_shared_library(NAME FOLDER LINKS ... [PRIVATE_LINKS ...]): as dt_static_library, but one shared
# library laid into the install folder beside the program and the component libraries. The platform
# layers that keep state for the whole process (the message seam's answerer and owner window, the
# desktop seam, the settings folder, the loaded components) are built this way, so that the program
# and every component it loads share one copy of that state instead of each carrying its own.
function(dt_shared_library name folder)
  cmake_parse_arguments(A "" "" "LINKS;PRIVATE_LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LINKS})
  if(A_PRIVATE_LINKS)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_LINKS})
  endif()
  # Found beside the program on Windows; through the run path $ORIGIN on Linux (see the top level).
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${DT_APP_DIR}
                                           RUNTIME_OUTPUT_DIRECTORY ${DT_APP_DIR}
                                           WINDOWS_EXPORT_ALL_SYMBOLS ON)
  # A dependency left out of LINKS fails here, as a Windows link would, not when the program loads.
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  dt_warnings(${name})
  dt_register_target(${name} product)
endfunction()

# dt_plugin(NAME FOLDER LINKS ...): a component library loaded by class name, laid into the install folder.
function(dt_plugin name folder)
  cmake_parse_arguments(A "" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_library(${name} MODULE ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${A_LINKS})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${DT_APP_DIR})
  dt_warnings(${name})
  dt_register_target(${name} product)
endfunction()

# dt_test(NAME FOLDER [RECURSE] LINKS ...): one GoogleTest program from every test source in FOLDER
# (and its subfolders with RECURSE, for a deliverable whose libraries share one test program).
function(dt_test name folder)
  cmake_parse_arguments(A "RECURSE" "" "LINKS" ${ARGN})
  if(A_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE dt_testmain dt_testsupport ${A_LINKS})
  target_compile_definitions(${name} PRIVATE DT_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
                                             DT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             DT_APP_DIR="${DT_APP_DIR}")
  dt_warnings(${name})
  dt_register_target(${name} test)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# dt_check_no_windows(FOLDER ...): core code reports through the feedback its caller hands it and
# never opens a window. A source in one of the folders that includes a Qt Widgets header (any name
# the installed QtWidgets module has) or the message seam's header stops the configuration here.
function(dt_check_no_windows)
  get_target_property(widget_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  set(widget_headers "")
  foreach(dir ${widget_dirs})
    if(dir MATCHES "QtWidgets$")
      file(GLOB names RELATIVE ${dir} ${dir}/Q*)
      list(APPEND widget_headers ${names})
    endif()
  endforeach()
  if(NOT widget_headers)
    message(FATAL_ERROR "The Qt Widgets headers were not found, so the window check cannot run")
  endif()
  foreach(folder ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    foreach(src ${srcs})
      file(STRINGS ${src} includes REGEX "^#include [<\"]")
      foreach(line ${includes})
        string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
        string(REGEX REPLACE "^QtWidgets/" "" name "${header}")
        list(FIND widget_headers "${name}" widget)
        if(header STREQUAL "platform/ui/MessageSeam.h" OR header MATCHES "^QtWidgets" OR NOT widget EQUAL -1)
          message(FATAL_ERROR "${src} includes ${header}: core code reports through the feedback it is "
                              "given and opens no window (see src/ERRORS.md)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
