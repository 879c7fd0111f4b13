# How the tree keeps a clean build short (CI builds it from scratch on two cores):
# - the standard library, Qt and GoogleTest headers are compiled once for each kind of target
#   (core, gui, widgets, tests) by a small host library, and every target of that kind reuses it;
# - the test programs and their support libraries compile without optimisation, in batches of
#   sources that each compile as one (unity builds); the product's libraries, plugins and programs and
#   the benchmarks keep the optimisation the program ships with;
# - mold (else gold) links, where the compiler driver takes it;
# - a test source keeps its own names in `namespace DT_FILE_LOCAL { ... }` instead of an unnamed
#   namespace: in a batch, DT_FILE_LOCAL names a namespace of that source alone (derived from its
#   path), so that two sources' helpers of one name never meet whichever batch a new source makes;
#   compiled alone it is the unnamed namespace.
# Every target the tree's helper functions make is registered here, and dt_finish_targets() at the
# end of the top-level CMakeLists gives each its header and options once all links are known.

option(DT_PRECOMPILED_HEADERS "Compile the standard library, Qt and GoogleTest headers once for each \
kind of target instead of once in every source" ON)
option(DT_UNITY_BUILD "Compile the test programs' sources in batches, each batch as one source" ON)
set(DT_UNITY_BATCH_SIZE 8 CACHE STRING "Sources of a test program compiled together as one")

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT DEFINED CACHE{DT_LINKER})
  # A linker is chosen only where the compiler driver takes it: an installed mold that this GCC cannot
  # drive (older than 12.1) would otherwise fail every link.
  include(CheckLinkerFlag)
  set(linker "")
  foreach(candidate mold gold)
    check_linker_flag(CXX -fuse-ld=${candidate} DT_LINKER_TAKES_${candidate})
    if(DT_LINKER_TAKES_${candidate})
      set(linker ${candidate})
      break()
    endif()
  endforeach()
  set(DT_LINKER "${linker}" CACHE STRING "The linker the compiler driver is told to use (-fuse-ld=); empty: its own")
endif()
if(DT_LINKER)
  add_link_options(-fuse-ld=${DT_LINKER})
endif()

# dt_register_target(TARGET ROLE): ROLE is "product" (optimised as shipped), "test" (test programs
# and their support libraries) or "bench" (optimised as shipped, never in the default build of CI
# unless a test runs it).
function(dt_register_target target role)
  set_property(GLOBAL APPEND PROPERTY DT_REGISTERED_TARGETS "${role}:${target}")
endfunction()

# The kind of Qt a target's own sources see: "widgets" when it links Qt Widgets or Qt PrintSupport
# itself or through a library that hands its headers on, "gui" for Qt Gui, else "core".
function(_dt_qt_kind target out)
  set(kind core)
  set(seen "")
  set(queue ${target})
  set(first TRUE)
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    set(libs "")
    get_target_property(type ${t} TYPE)
    if(first AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} LINK_LIBRARIES)
    else()
      get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
      # A dependency's private links do not hand their headers on.
      list(FILTER libs EXCLUDE REGEX "^\\$<LINK_ONLY:")
    endif()
    set(first FALSE)
    foreach(lib IN LISTS libs)
      if(lib MATCHES "^Qt6::(Widgets|PrintSupport)$")
        set(${out} widgets PARENT_SCOPE)
        return()
      elseif(lib STREQUAL "Qt6::Gui")
        set(kind gui)
      elseif(lib MATCHES "^(dt_|DT)")
        list(APPEND queue ${lib})
      endif()
    endforeach()
  endwhile()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# The host library of one kind of precompiled header. Reuse needs the same compile options on both
# sides (the optimisation above all), so the tests' kind has its own host.
function(_dt_pch_host kind)
  set(host dt_pch_${kind})
  if(TARGET ${host})
    return()
  endif()
  add_library(${host} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/host.cpp)
  set_target_properties(${host} PROPERTIES AUTOMOC OFF)
  if(kind STREQUAL "core")
    target_link_libraries(${host} PRIVATE Qt6::Core)
  elseif(kind STREQUAL "gui")
    target_link_libraries(${host} PRIVATE Qt6::Gui)
  elseif(kind STREQUAL "widgets")
    target_link_libraries(${host} PRIVATE Qt6::Widgets)
  else()
    target_link_libraries(${host} PRIVATE Qt6::Widgets GTest::gtest)
    _dt_test_options(${host})
  endif()
  target_precompile_headers(${host} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h>")
  dt_warnings(${host})
endfunction()

# Tests compile fastest without optimisation; what they test is the optimised code of the libraries.
function(_dt_test_options target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

function(dt_finish_targets)
  get_property(entries GLOBAL PROPERTY DT_REGISTERED_TARGETS)
  foreach(entry IN LISTS entries)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 role)
    list(GET parts 1 target)
    if(role STREQUAL "test")
      _dt_test_options(${target})
      set(kind test)
      get_target_property(type ${target} TYPE)
      if(DT_UNITY_BUILD AND type STREQUAL "EXECUTABLE")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DT_UNITY_BATCH_SIZE}
                                                   UNITY_BUILD_UNIQUE_ID DT_FILE_LOCAL)
        # A fixture class of a source's own (in its unnamed namespace) is the base of its tests'
        # classes; GCC takes a source included into a batch for a header and warns of that.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
          target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
      else()
        target_compile_definitions(${target} PRIVATE DT_FILE_LOCAL=)
      endif()
    else()
      _dt_qt_kind(${target} kind)
    endif()
    if(DT_PRECOMPILED_HEADERS)
      _dt_pch_host(${kind})
      target_precompile_headers(${target} REUSE_FROM dt_pch_${kind})
    endif()
  endforeach()
endfunction()
