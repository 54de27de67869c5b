// The error-text helper must itself fail loudly, or every error test is hollow.
#include <gtest/gtest-spi.h>

#include <stdexcept>

#include "tests/support/expect_error.h"

namespace {
void throwRange(const char* msg) { throw std::range_error(msg); }
void nothing() {}
} // namespace

TEST(ExpectThrowMsg, PassesOnRightTypeAndText) {
    EXPECT_THROW_MSG(throwRange("bad"), std::range_error, "bad");
}

TEST(ExpectThrowMsg, FailsOnWrongText) {
    // This passes only if the inner check reports exactly one non-fatal failure whose message
    // contains "bad", the text thrown rather than the text expected.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(throwRange("bad"), std::range_error, "good"), "bad");
}

TEST(ExpectThrowMsg, FailsOnWrongType) {
    // The text matches, so only the type can fail: range_error is a runtime_error, length_error a
    // logic_error.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(throwRange("bad"), std::length_error, "bad"), "wrong type");
}

TEST(ExpectThrowMsg, FailsWhenNothingIsThrown) {
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(nothing(), std::range_error, "bad"), "did not throw");
}
