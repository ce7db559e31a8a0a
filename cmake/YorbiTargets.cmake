# Shared settings for every library, test and benchmark of the project.

set(YORBI_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
set(YORBI_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

if(YORBI_SANITIZE)
  add_compile_options(${YORBI_SANITIZER_FLAGS})
  add_link_options(${YORBI_SANITIZER_FLAGS})
endif()

# Precompiled once and reused by every target: the Qt and std headers nearly every file includes.
add_library(yorbi_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
target_link_libraries(yorbi_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets QCoro6::Core nlohmann_json::nlohmann_json)
target_compile_options(yorbi_pch PRIVATE ${YORBI_WARNINGS})
target_precompile_headers(yorbi_pch PRIVATE
  <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QDateTime>
  <QtCore/QPointer> <QtWidgets/QWidget> <qcoro/qcorotask.h> <nlohmann/json.hpp>
  <memory> <optional> <vector> <functional> <string>)

function(yorbi_apply_settings target)
  target_compile_options(${target} PRIVATE ${YORBI_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/packages)
  # The shared header is only valid with the same Qt modules' definitions, so every target gets them.
  target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets QCoro6::Core nlohmann_json::nlohmann_json)
  target_precompile_headers(${target} REUSE_FROM yorbi_pch)
endfunction()

# yorbi_library(NAME SOURCES ... DEPS ...): one static library of the system's own code.
function(yorbi_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  yorbi_apply_settings(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# yorbi_tests(NAME SOURCES ... DEPS ...): one GoogleTest executable; every test runs in its own process.
function(yorbi_tests name)
  if(NOT YORBI_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  yorbi_apply_settings(${name})
  target_link_libraries(${name} PRIVATE yorbi_test_support ${ARG_DEPS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
