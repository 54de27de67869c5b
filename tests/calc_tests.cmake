# The calculation tests' sources, read by tests/CMakeLists.txt and by the cross
# build of tests/cross/ alike.
set(CALC_TEST_SOURCES
  test_expect_error.cpp
  test_fixednotation.cpp
  test_scalestate.cpp
  test_presets.cpp
  test_numentry.cpp
)
list(TRANSFORM CALC_TEST_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
