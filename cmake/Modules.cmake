# One library per source folder: heli_module(<target> <folder> DEPS <targets...>).
# Sources are picked up by glob so a new file needs no CMake edit.
#
# Static by default (release: whole-archive links and link-time optimisation). With
# HELI_SHARED_LIBS (the dev preset) each folder is one shared object instead, so the sanitised
# code of a library sits on disk once rather than in every test program. Every object of a
# library lives in exactly one shared object, so each static (registrations, function-local
# statics, inline variables) exists once per process; symbols keep default visibility so the
# dynamic linker binds every use to that one definition.
function(heli_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    if(HELI_SHARED_LIBS)
      add_library(${target} SHARED ${sources})
      # Load every dependency even when no symbol of it is used: its registrations are.
      target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY")
    set_property(GLOBAL APPEND PROPERTY HELI_STATIC_LIBRARIES ${target})
  endif()
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
  else()
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# Registrations (ENGINE_COMPONENT, ENGINE_ASSET, ENGINE_METHOD, ENGINE_STARTUP_HOOK) sit in
# object files that often nothing else references, and a linker drops those from a static
# library. heli_link_whole(<target>) loads every project library the program uses whole, ahead
# of its own objects; the ordinary link that follows then finds nothing left to pull, so no
# member is linked twice. Call it after the program's target_link_libraries. With shared
# libraries it makes the program load every one it links, used symbol or not.
function(_heli_static_deps target out)
  set(found ${${out}})
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    get_target_property(deps ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(deps ${target} LINK_LIBRARIES)
  endif()
  get_property(ours GLOBAL PROPERTY HELI_STATIC_LIBRARIES)
  foreach(dep IN LISTS deps)
    if(dep MATCHES "^\\$<" OR NOT TARGET ${dep} OR dep IN_LIST found)
      continue()
    endif()
    get_target_property(imported ${dep} IMPORTED)
    if(imported)
      continue()
    endif()
    if(dep IN_LIST ours)
      list(APPEND found ${dep})
    endif()
    _heli_static_deps(${dep} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(heli_link_whole target)
  if(HELI_SHARED_LIBS)
    target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
  endif()
  set(libs "")
  _heli_static_deps(${target} libs)
  if(libs)
    set(files "")
    foreach(lib IN LISTS libs)
      list(APPEND files "$<TARGET_FILE:${lib}>")
    endforeach()
    list(JOIN files "," joined)
    target_link_options(${target} PRIVATE "LINKER:--whole-archive,${joined},--no-whole-archive")
  endif()
endfunction()

# One test program per folder under tests/: heli_tests(<folder> DEPS <targets...>).
# The program is named after the folder (tests/engine/core -> test_engine_core).
function(heli_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${folder}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE heli_test_support ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  heli_link_whole(${name})
  # Fixtures are found from the source tree, not from __FILE__ (compiler caches may shorten it).
  target_compile_definitions(${name} PRIVATE HELI_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "HELI_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# One benchmark program per file under bench/<folder>.
function(heli_bench folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/${folder}/*.cpp")
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(bench_${stem} ${src})
    target_link_libraries(bench_${stem} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    heli_link_whole(bench_${stem})
    # Assets are found from the source tree, not from __FILE__ (compiler caches may shorten it).
    target_compile_definitions(bench_${stem} PRIVATE HELI_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()
