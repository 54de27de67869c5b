#pragma once
// An unsigned integer of a fixed count of 64-bit limbs, with the few exact
// operations fixed notation needs. Written in plain 64-bit arithmetic: 32-bit
// targets have no 128-bit integer type.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace calc {

template <std::size_t Limbs>
class WideUInt {
public:
    static constexpr int kBits = static_cast<int>(Limbs) * 64;

    explicit WideUInt(std::uint64_t low = 0) { limb_[0] = low; }

    // ×f for f < 2^32: each limb is taken in two 32-bit halves, so no partial
    // product or carry leaves 64 bits.
    void mulSmall(std::uint32_t f) {
        std::uint64_t carry = 0;
        for (auto& l : limb_) {
            const std::uint64_t low = (l & 0xFFFF'FFFFu) * f + carry;
            const std::uint64_t high = (l >> 32) * f + (low >> 32);
            l = (high << 32) | (low & 0xFFFF'FFFFu);
            carry = high >> 32;
        }
    }
    // ÷d for 0 < d < 2^32, in place; returns the remainder. The remainder stays
    // below d, so remainder·2^32 plus a half limb fits 64 bits.
    std::uint32_t divSmall(std::uint32_t d) {
        std::uint64_t rem = 0;
        for (std::size_t i = Limbs; i-- > 0;) {
            const std::uint64_t high = (rem << 32) | (limb_[i] >> 32);
            rem = high % d;
            const std::uint64_t low = (rem << 32) | (limb_[i] & 0xFFFF'FFFFu);
            rem = low % d;
            limb_[i] = (high / d) << 32 | (low / d);
        }
        return static_cast<std::uint32_t>(rem);
    }
    void shiftLeft(int n) {
        if (n >= kBits) { limb_ = {}; return; }
        const std::size_t whole = static_cast<std::size_t>(n / 64);
        const int part = n % 64;
        for (std::size_t i = Limbs; i-- > 0;) {
            std::uint64_t v = i >= whole ? limb_[i - whole] << part : 0;
            if (part != 0 && i > whole) v |= limb_[i - whole - 1] >> (64 - part);
            limb_[i] = v;
        }
    }
    void shiftRight(int n) {
        if (n >= kBits) { limb_ = {}; return; }
        const std::size_t whole = static_cast<std::size_t>(n / 64);
        const int part = n % 64;
        for (std::size_t i = 0; i < Limbs; ++i) {
            std::uint64_t v = i + whole < Limbs ? limb_[i + whole] >> part : 0;
            if (part != 0 && i + whole + 1 < Limbs) v |= limb_[i + whole + 1] << (64 - part);
            limb_[i] = v;
        }
    }
    bool bit(int n) const { return n >= 0 && n < kBits && (limb_[static_cast<std::size_t>(n / 64)] >> (n % 64)) & 1; }
    void increment() {
        for (auto& l : limb_)
            if (++l != 0) break;
    }
    bool isZero() const {
        for (auto l : limb_)
            if (l != 0) return false;
        return true;
    }
    bool fitsIn64() const {
        for (std::size_t i = 1; i < Limbs; ++i)
            if (limb_[i] != 0) return false;
        return true;
    }
    std::uint64_t low64() const { return limb_[0]; }

    // The decimal digits, without leading zeros ("0" for zero).
    std::string decimal() const {
        WideUInt n = *this;
        std::size_t used = Limbs;  // the limbs not yet known to be zero
        std::string out;
        do {
            std::uint32_t chunk = n.divBy10000(used);
            for (int i = 0; i < 4; ++i, chunk /= 10) out.push_back(static_cast<char>('0' + chunk % 10));
            while (used > 0 && n.limb_[used - 1] == 0) --used;
        } while (used > 0);
        while (out.size() > 1 && out.back() == '0') out.pop_back();
        return {out.rbegin(), out.rend()};
    }

private:
    // ÷10^4 in place over the low `used` limbs, returning the remainder. Taken in
    // 16-bit pieces, every step is a 32-bit division by a constant, which is a
    // multiplication on every target: a 64-bit division is a library call on
    // 32-bit ones, and numbers near the top of the range have 4933 digits.
    std::uint32_t divBy10000(std::size_t used) {
        std::uint32_t rem = 0;
        for (std::size_t i = used; i-- > 0;) {
            std::uint64_t quotient = 0;
            for (int shift = 48; shift >= 0; shift -= 16) {
                const std::uint32_t cur = rem << 16 | static_cast<std::uint32_t>(limb_[i] >> shift & 0xFFFF);
                quotient |= static_cast<std::uint64_t>(cur / 10000) << shift;
                rem = cur % 10000;
            }
            limb_[i] = quotient;
        }
        return rem;
    }

    std::array<std::uint64_t, Limbs> limb_{};
};

} // namespace calc
