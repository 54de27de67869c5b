# calc/ alone, checked against MPFR as the exact reference: built with the other
# tests here, and by tests/cross for arm64 and armhf, where it runs under
# qemu-user. Needs the targets calc, GTest::gtest_main and PkgConfig::MPFR.
add_executable(calc_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_expect_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_extended_reference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_fixednotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_scalestate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_presets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_numentry.cpp
)
target_link_libraries(calc_tests PRIVATE calc GTest::gtest_main PkgConfig::MPFR)
