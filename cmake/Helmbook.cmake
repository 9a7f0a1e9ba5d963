# Shared CMake helpers: one precompiled header list for every target, one line per test.

set(HELMBOOK_PCH_HEADERS
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
    <QtCore/QDateTime> <QtCore/QHash> <QtCore/QList> <QtCore/QObject>
    <QtCore/QFile> <QtCore/QDir> <functional> <memory> <vector>)

# One precompiled header built once and reused by every library and test: building it per
# target took about half of a clean build. GCC takes it where the macros it depends on are
# defined alike; QtTest is left out of it because Qt defines QT_TESTCASE_BUILDDIR per folder.
function(helmbook_pch name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
  file(WRITE ${CMAKE_BINARY_DIR}/${name}.cpp "// The precompiled header's own unit.\n")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# helmbook_library(<name> SOURCES ... LIBS ...): a static library of one src folder.
function(helmbook_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_precompile_headers(${name} REUSE_FROM hb_pch)
endfunction()

# helmbook_test(<name> SOURCES ... LIBS ...): one QtTest executable run headless under CTest
# with a fixed locale and a temporary home (the test support library sets up the home).
function(helmbook_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hb_testsupport ${ARG_LIBS})
  target_precompile_headers(${name} REUSE_FROM hb_pch)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=en_US.UTF-8;LC_ALL=C.UTF-8;TZ=UTC"
    TIMEOUT 600)
endfunction()
