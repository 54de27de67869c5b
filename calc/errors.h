#pragma once
// The two failures the calculation can raise. Each carries the exact text the
// error box shows and goes on up to it: the window's edit handlers
// (ui/umain.cpp) catch one only to mark their edit, and throw it on.
#include <stdexcept>

namespace calc {

// A typed text that is not a number of the wanted kind, for example
// "12a" is an invalid integer (quotation marks included in the message).
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A finite computation or conversion whose result is beyond the extended range.
class OverflowError : public std::runtime_error {
public:
    OverflowError() : std::runtime_error("Floating point overflow") {}
};

} // namespace calc
