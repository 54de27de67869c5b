// The extended type's emulation against the x87 itself on any two operands:
// sum, difference, product, quotient, square root and comparison agree bit for
// bit (any NaN matching any NaN). Input: two values in the x87's 10-byte
// layout, then one byte choosing the operation.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calc/emulatedextended.h"
#include "tests/fuzz/check.h"
#include "tests/support/x87bits.h"

namespace {

// The integer bit is made to agree with the exponent: the other encodings
// (unnormals, pseudo-denormals) are invalid operands no arithmetic produces.
long double operand(const std::uint8_t* data) {
    std::uint64_t significand = 0;
    std::memcpy(&significand, data, 8);
    const auto signExponent = static_cast<std::uint16_t>(data[8] | data[9] << 8);
    return x87::native(x87::withIntegerBit(significand, signExponent), signExponent);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 21) return 0;
    // volatile: the hardware computes, the compiler folds nothing.
    volatile long double a = operand(data), b = operand(data + 10);
    const calc::EmulatedExtended ea = x87::emulated(a), eb = x87::emulated(b);
    switch (data[20] % 6) {
    case 0: CHECK(x87::same(a + b, ea + eb)); break;
    case 1: CHECK(x87::same(a - b, ea - eb)); break;
    case 2: CHECK(x87::same(a * b, ea * eb)); break;
    case 3: CHECK(x87::same(a / b, ea / eb)); break;
    case 4: CHECK(x87::same(std::sqrt(a), sqrt(ea))); break;
    case 5:
        CHECK((a == b) == (ea == eb));
        CHECK((a < b) == (ea < eb));
        break;
    }
    return 0;
}
