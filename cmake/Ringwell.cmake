# Helpers shared by every subsystem's CMakeLists.

# ringwell_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# Builds a QtTest executable and registers it with CTest, headless.
function(ringwell_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} rw_testsupport Qt6::Test)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;RINGWELL_SOURCE_DIR=${CMAKE_SOURCE_DIR};RINGWELL_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# Runs a test executable a second time with the show database on a
# throw-away PostgreSQL server that the test starts itself.
function(ringwell_also_on_server NAME)
  add_test(NAME ${NAME}_server COMMAND ${NAME})
  get_test_property(${NAME} TIMEOUT timeout)
  # Each test case lays down a database of its own on the server.
  math(EXPR timeout "${timeout} * 3")
  set_tests_properties(${NAME}_server PROPERTIES
    TIMEOUT ${timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;RINGWELL_TEST_STORE=postgresql;RINGWELL_SOURCE_DIR=${CMAKE_SOURCE_DIR};RINGWELL_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()
