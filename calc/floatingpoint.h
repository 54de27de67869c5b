#pragma once
// The floating-point policy: the environment calc's arithmetic expects, which
// the program sets at start-up (and so does tests/cross's results program).
namespace calc {

// The floating-point environment calculate() and resultTexts() expect, set
// once at start: no operation traps. Division by zero and invalid operations
// give infinities and NaN quietly; overflow is found from each step's result
// instead.
void quietFloatingPoint();

} // namespace calc
