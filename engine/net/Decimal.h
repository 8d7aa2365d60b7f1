#pragma once
// An exact decimal number for money. Keeps the digits it was given ("19.90" stays "19.90"),
// and a double enters through its shortest round-trip text, so 2.01 is 2.01 and not
// 2.00999999999999978684.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Decimal {
public:
    Decimal() = default;  // 0

    // Culture-invariant: optional sign, digits, optional '.' and digits, optional exponent
    // ("19.99", "-0.5", ".5", "1e-7"). nullopt for anything else (no spaces, no ',').
    static std::optional<Decimal> Parse(std::string_view text);
    // Non-finite values give 0.
    static Decimal FromDouble(double value);
    static Decimal FromInt(std::int64_t value);

    // value * 1 000 000 truncated toward zero (prices in micros); saturates at the int64 range.
    std::int64_t MultiplyBy1e6() const;
    double ToDouble() const;
    // Invariant text: "-12.50", "0.001", "100". No exponent, no group separators.
    std::string ToString() const;

    bool IsZero() const;
    bool IsNegative() const { return _negative && !IsZero(); }

    // Numeric equality: 1.50 == 1.5.
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.Compare(b) == 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return a.Compare(b) < 0; }
    int Compare(const Decimal& other) const;

private:
    bool _negative = false;
    std::string _digits = "0";  // without leading zeros (but at least one digit before the point)
    int _scale = 0;             // digits after the decimal point, counted from the end of _digits
};

}  // namespace engine
