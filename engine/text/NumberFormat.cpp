/*
 * Formats numbers by way of a decimal digit string, so that rounding and layout work on characters
 * and not on binary fractions. Each public entry reduces its value to a sign and digits, and
 * Dispatch then reads the format as a standard letter or as a custom pattern. Custom patterns are
 * tokenized twice, first to count placeholders and then to write the output, because rounding and
 * padding need the totals beforehand. The rounding helpers at the end work on doubles directly and
 * share none of this.
 */
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// A decimal number as significant digits: value = 0.d1d2d3... x 10^scale.
struct Decimal {
    // May stay set when the value is zero or rounds to zero; the code that writes the sign checks
    // for that.
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    // Position of the decimal point relative to the digits: 1234.5 is "12345" with scale 4, and
    // 0.05 is "5" with scale -1.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    // The digit at a position counted from the first significant one; '0' outside.
    char DigitAt(int index) const {
        // Zeros outside the stored digits stand for those that were trimmed or lie before the
        // first digit: 1200 is "12" with scale 4, and positions 2 and 3 read as '0'.
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
    }
};

enum class Source { Double, Float, Integer };

[[noreturn]] void BadFormat(std::string_view format, std::string_view why) {
    throw std::invalid_argument("Format string \"" + std::string(format) + "\" is invalid: " + std::string(why));
}

void TrimTrailingZeros(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    // Gives zero a single form, whatever scale it had before.
    if (n.digits.empty()) n.scale = 0;
}

// Reads to_chars' scientific form "d[.ddd]e[+-]xx".
Decimal FromScientific(std::string_view s, bool negative) {
    Decimal n;
    n.negative = negative;
    const size_t e = s.find('e');
    n.digits.push_back(s[0]);
    // Without a fraction the 'e' sits at index 1; otherwise the digits start at index 2, after the
    // point.
    if (e > 2) n.digits.append(s.substr(2, e - 2));
    std::string_view exponent = s.substr(e + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!exponent.empty() && exponent[0] == '+') exponent.remove_prefix(1);
    int exp = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), exp);
    // The point moves from after the first digit to before it, hence the extra one: "1.25e+01"
    // becomes "125" with scale 2, which is 12.5.
    n.scale = exp + 1;
    TrimTrailingZeros(n);
    return n;
}

// Every digit of the binary value (a double has at most 767 significant ones).
Decimal ExactDigits(double v) {
    if (v == 0.0) return Decimal{std::signbit(v), {}, 0};
    char buf[800];
    // Precision 770 yields 771 digits, enough for each finite double to come out exactly; with the
    // point and the exponent they fit into 800 bytes. The surplus zeros are trimmed afterwards.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 770);
    return FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), std::signbit(v));
}

// The fewest digits that read back as the same value.
template <class F>
Decimal ShortestDigits(F v) {
    if (v == F(0)) return Decimal{std::signbit(v), {}, 0};
    char buf[64];
    // std::fabs keeps the type F, so a float gets the shortest digits for a float: 0.1f yields "1"
    // and not the longer digits of its double value.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    return FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), std::signbit(v));
}

Decimal IntegerDigits(uint64_t magnitude, bool negative) {
    Decimal n;
    n.negative = negative;
    if (magnitude == 0) return n;
    n.digits = std::to_string(magnitude);
    // Taken before trimming, since trailing zeros count towards the magnitude: 1200 gives scale 4
    // and then digits "12".
    n.scale = static_cast<int>(n.digits.size());
    TrimTrailingZeros(n);  // never empties it, so the scale stays
    return n;
}

// Keeps the first `keep` significant digits, rounding halves away from zero. Since the digits
// are exact, "the next digit is 5 or more" is exactly "at or above the half".
void RoundAt(Decimal& n, int keep) {
    if (n.IsZero()) return;
    // The cut lies at least one place before the first digit, so the value is below a tenth of the
    // rounding unit. For example 0.004 at one decimal has scale -2 and keep -1, and becomes zero.
    if (keep < 0) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    if (keep >= static_cast<int>(n.digits.size())) return;
    // With keep equal to 0 the first digit itself decides: 0.06 at one decimal drops its 6, and
    // the carry below turns the empty string into "1" with scale 0, which is 0.1.
    const bool up = n.digits[static_cast<size_t>(keep)] >= '5';
    n.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && n.digits[static_cast<size_t>(i)] == '9') n.digits[static_cast<size_t>(i--)] = '0';
        // The carry ran past the first digit. Digits "9996" with scale 1 and keep 3 become "000",
        // then "1000" with scale 2, which trims to 10.
        if (i < 0) {
            n.digits.insert(n.digits.begin(), '1');
            n.scale += 1;
        } else {
            n.digits[static_cast<size_t>(i)] += 1;
        }
    }
    TrimTrailingZeros(n);
}

void AppendSign(const Decimal& n, const Culture& c, std::string& out) {
    // A negative value that rounded to zero shows no sign: -0.001 with "F2" gives "0.00".
    if (n.negative && !n.IsZero()) out += c.negativeSign;
}

// The digits left of the point ("0" when there are none), optionally grouped by three.
void AppendIntegerPart(const Decimal& n, const Culture& c, bool grouped, std::string& out) {
    if (n.scale <= 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < n.scale; ++i) {
        out += n.DigitAt(i);
        // Digits still to come before the point. Separators go where that is a multiple of three,
        // so 1234567 gets them after the 1 and the 4.
        const int left = n.scale - 1 - i;
        if (grouped && left > 0 && left % 3 == 0) out += c.groupSeparator;
    }
}

std::string FormatFixed(Decimal n, int decimals, bool grouped, const Culture& c) {
    // The scale counts the digits before the point, so scale plus decimals is the number of
    // significant digits to keep.
    RoundAt(n, n.scale + decimals);
    std::string out;
    AppendSign(n, c, out);
    AppendIntegerPart(n, c, grouped, out);
    if (decimals > 0) {
        out += c.decimalSeparator;
        // Reads the scale after rounding, since a carry may have raised it. For 0.05 the scale is
        // -1, so the first decimal comes from index -1 and is '0'.
        for (int j = 0; j < decimals; ++j) out += n.DigitAt(n.scale + j);
    }
    return out;
}

// "G": plain digits, or scientific when the point falls beyond maxDigits or before 0.0001.
std::string FormatGeneral(const Decimal& n, int maxDigits, char expChar, const Culture& c) {
    // This also drops the sign of negative zero.
    if (n.IsZero()) return "0";
    std::string out;
    AppendSign(n, c, out);
    const int len = static_cast<int>(n.digits.size());
    // 0.0001 has scale -3 and stays positional; 0.00001 has scale -4 and becomes "1E-05".
    if (n.scale > maxDigits || n.scale < -3) {
        out += n.digits[0];
        if (len > 1) {
            out += c.decimalSeparator;
            out.append(n.digits, 1);
        }
        const int exp = n.scale - 1;
        out += expChar;
        out += exp < 0 ? '-' : '+';
        const int mag = exp < 0 ? -exp : exp;
        // The exponent shows at least two digits.
        if (mag < 10) out += '0';
        out += std::to_string(mag);
        return out;
    }
    AppendIntegerPart(n, c, false, out);
    if (len > n.scale) {
        out += c.decimalSeparator;
        // A negative scale counts the zeros between the point and the first digit: 0.05 has scale
        // -1 and gets one. The next loop then starts at the first digit that was not already
        // written before the point.
        for (int i = n.scale < 0 ? n.scale : 0; i < 0; ++i) out += '0';
        for (int i = n.scale > 0 ? n.scale : 0; i < len; ++i) out += n.digits[static_cast<size_t>(i)];
    }
    return out;
}

std::string FormatPadded(const Decimal& n, int minDigits, const Culture& c) {
    std::string out;
    AppendSign(n, c, out);
    // Zero has scale 0 but still prints one digit. The sign is not part of the count, so -42 with
    // "D5" gives "-00042".
    const int count = n.IsZero() ? 1 : n.scale;
    for (int i = count; i < minDigits; ++i) out += '0';
    if (n.IsZero()) {
        out += '0';
    } else {
        // Stopping at the scale loses nothing, because the values sent here are integers.
        for (int i = 0; i < n.scale; ++i) out += n.DigitAt(i);
    }
    return out;
}

// --- custom patterns ---

// Splits at ';' outside quotes and escapes.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (quote != 0) {
            if (ch == quote) quote = 0;
        } else if (ch == '\\') {
            // Steps over the escaped character, so "\;" does not split.
            ++i;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is added even when empty, so the result has at least one entry. The
    // sections are views into the format and must not outlive it.
    sections.push_back(format.substr(start));
    return sections;
}

// What one section asks for, counted by ScanLayout and then used to scale, round and pad the
// number before RenderCustom writes it.
struct Layout {
    int intPlaceholders = 0;
    int firstZero = -1;      // index of the first '0' among the integer placeholders
    int fracPlaceholders = 0;
    int minFrac = 0;         // fraction placeholders up to the last '0'
    bool grouped = false;
    int scalingCommas = 0;   // each divides by 1000
    int percents = 0;
};

enum class Token { Zero, Hash, Point, Comma, Percent, Literal };

// Calls onToken(kind, literalText) for each placeholder, '.', ',', '%' and literal of a section.
template <class Fn>
void Tokenize(std::string_view section, std::string_view whole, Fn&& onToken) {
    for (size_t i = 0; i < section.size(); ++i) {
        const char ch = section[i];
        switch (ch) {
            case '0': onToken(Token::Zero, std::string_view()); break;
            case '#': onToken(Token::Hash, std::string_view()); break;
            case '.': onToken(Token::Point, std::string_view()); break;
            case ',': onToken(Token::Comma, std::string_view()); break;
            case '%': onToken(Token::Percent, std::string_view()); break;
            case '\\':
                if (i + 1 >= section.size()) BadFormat(whole, "a backslash ends the pattern");
                onToken(Token::Literal, section.substr(++i, 1));
                break;
            case '\'':
            case '"': {
                // The search is for the same kind of quote, so a double quote may stand inside
                // single quotes and the other way round.
                const size_t end = section.find(ch, i + 1);
                if (end == std::string_view::npos) BadFormat(whole, "a quoted literal is not closed");
                onToken(Token::Literal, section.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case 'E':
            case 'e': {
                const size_t next = i + 1;
                // An 'e' counts as an exponent only before "0", "+0" or "-0"; elsewhere the letter
                // is plain text.
                if (next < section.size() &&
                    (section[next] == '0' || ((section[next] == '+' || section[next] == '-') &&
                                              next + 1 < section.size() && section[next + 1] == '0')))
                    BadFormat(whole, "exponent notation is not supported");
                onToken(Token::Literal, section.substr(i, 1));
                break;
            }
            // Non-ASCII text arrives here byte by byte and is written back in the same order, so
            // UTF-8 sequences stay intact.
            default: onToken(Token::Literal, section.substr(i, 1)); break;
        }
    }
}

Layout ScanLayout(std::string_view section, std::string_view whole) {
    Layout l;
    bool afterPoint = false;
    // The meaning of a comma depends on what follows, so commas are held back. Another integer
    // placeholder turns them into grouping, as in "#,##0"; the point or the end turns them into
    // scaling, so "0,," divides by 1,000,000.
    int pendingCommas = 0;
    Tokenize(section, whole, [&](Token t, std::string_view) {
        switch (t) {
            case Token::Zero:
            case Token::Hash:
                if (afterPoint) {
                    ++l.fracPlaceholders;
                    // The last '0' wins, so "0.0#0#" has a minimum of three decimals.
                    if (t == Token::Zero) l.minFrac = l.fracPlaceholders;
                } else {
                    if (pendingCommas > 0) l.grouped = true;
                    pendingCommas = 0;
                    if (t == Token::Zero && l.firstZero < 0) l.firstZero = l.intPlaceholders;
                    ++l.intPlaceholders;
                }
                break;
            case Token::Point:
                if (!afterPoint) {
                    afterPoint = true;
                    l.scalingCommas = pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case Token::Comma:
                // Commas before the first integer placeholder or after the point have no effect.
                if (!afterPoint && l.intPlaceholders > 0) ++pendingCommas;
                break;
            case Token::Percent: ++l.percents; break;
            case Token::Literal: break;
        }
    });
    if (!afterPoint) l.scalingCommas = pendingCommas;
    return l;
}

std::string RenderCustom(std::string_view section, std::string_view whole, const Layout& l, const Decimal& n,
                         bool withSign, const Culture& c) {
    // Integer digits, padded to the placeholders from the first '0' on.
    std::string intDigits;
    // Empty for values below one, which is why "#.##" shows 0.5 as ".5".
    for (int i = 0; i < n.scale; ++i) intDigits += n.DigitAt(i);
    // In "#,##0" the first '0' is placeholder 3 of 4, so at least one digit is shown.
    const int minInt = l.firstZero >= 0 ? l.intPlaceholders - l.firstZero : 0;
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<size_t>(minInt) - intDigits.size(), '0');

    std::string fracDigits;
    // Takes a digit for each placeholder, then drops trailing zeros down to the last '0'
    // placeholder: 1.5 with "0.0#" goes from "50" to "5".
    for (int j = 0; j < l.fracPlaceholders; ++j) fracDigits += n.DigitAt(n.scale + j);
    while (static_cast<int>(fracDigits.size()) > l.minFrac && fracDigits.back() == '0') fracDigits.pop_back();

    std::string out;
    if (withSign) out += c.negativeSign;

    const int len = static_cast<int>(intDigits.size());
    // For 12345 with "##0" this is 2, so the first placeholder writes three digits. For 7 with
    // "###" it is -2, so the first two placeholders write nothing.
    const int lead = len - l.intPlaceholders;  // digits beyond the placeholders go to the first one
    auto emitInt = [&](int i) {
        out += intDigits[static_cast<size_t>(i)];
        const int left = len - 1 - i;
        if (l.grouped && left > 0 && left % 3 == 0) out += c.groupSeparator;
    };
    int intIndex = 0;
    int fracIndex = 0;
    bool afterPoint = false;
    // Integer placeholders write the digits themselves; without any, the digits are written at the
    // point, so 12.5 with ".00" gives "12.50". A section with neither shows just its literals and
    // symbols.
    bool intDone = l.intPlaceholders > 0;
    Tokenize(section, whole, [&](Token t, std::string_view literal) {
        switch (t) {
            case Token::Zero:
            case Token::Hash:
                if (afterPoint) {
                    if (fracIndex < static_cast<int>(fracDigits.size())) out += fracDigits[static_cast<size_t>(fracIndex)];
                    ++fracIndex;
                } else {
                    const int k = intIndex++;
                    if (k == 0)
                        for (int i = 0; i < lead; ++i) emitInt(i);
                    if (k + lead >= 0) emitInt(k + lead);
                }
                break;
            case Token::Point:
                if (!afterPoint) {
                    afterPoint = true;
                    if (!intDone) {  // no integer placeholders: the digits still show before the point
                        for (int i = 0; i < len; ++i) emitInt(i);
                        intDone = true;
                    }
                    // With "0.##" a whole number such as 5 has no decimals left, and the separator
                    // goes with them.
                    if (!fracDigits.empty()) out += c.decimalSeparator;
                }
                break;
            // ScanLayout has already turned the commas into grouping or scaling.
            case Token::Comma: break;
            case Token::Percent: out += c.percentSymbol; break;
            case Token::Literal: out += literal; break;
        }
    });
    return out;
}

std::string FormatCustom(const Decimal& value, std::string_view format, const Culture& c) {
    const std::vector<std::string_view> sections = SplitSections(format);
    if (sections.size() > 3) BadFormat(format, "more than three sections");
    // An absent or empty section falls back to the first one.
    auto usable = [&](size_t i) { return i < sections.size() && !sections[i].empty(); };

    size_t section = 0;
    if (!value.IsZero() && value.negative && usable(1)) section = 1;
    else if (value.IsZero() && usable(2)) section = 2;

    // Rounding can make a nonzero value zero, which may call for another section. The section
    // changes at most once: to the zero section if usable, otherwise from the negative one back to
    // the first.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string_view pattern = sections[section];
        const Layout layout = ScanLayout(pattern, format);
        // Starts again from the unrounded value, because another section may scale and round
        // differently.
        Decimal n = value;
        // Percent signs and scaling commas just move the point, so no precision is lost: 0.125
        // with "0.0%" goes from scale 0 to 2 and shows "12.5%". This must come before rounding,
        // which counts decimals of the scaled number.
        if (!n.IsZero()) n.scale += 2 * layout.percents - 3 * layout.scalingCommas;
        RoundAt(n, n.scale + layout.fracPlaceholders);
        if (n.IsZero() && !value.IsZero()) {
            // Rounded away to zero: zero's own section if there is one, else the first.
            if (section != 2 && usable(2)) {
                section = 2;
                continue;
            }
            if (section == 1) {
                section = 0;
                continue;
            }
        }
        // Only the first section shows a minus; the negative one writes its own signs.
        const bool withSign = section == 0 && n.negative && !n.IsZero();
        return RenderCustom(pattern, format, layout, n, withSign, c);
    }
    BadFormat(format, "no section applies");
}

// --- dispatch ---

struct Standard {
    char letter;
    int precision;  // -1 when not given
};

// A letter followed by up to two digits is a standard format; anything else is custom.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return Standard{'G', -1};
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    for (size_t i = 1; i < format.size(); ++i)
        if (format[i] < '0' || format[i] > '9') return std::nullopt;
    // Reached only by a letter followed by digits alone. The length is what counts, so leading
    // zeros do not help: "F002" is refused too.
    if (format.size() > 3) BadFormat(format, "precision above 99");
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (size_t i = 1; i < format.size(); ++i) precision = precision * 10 + (format[i] - '0');
    }
    return Standard{letter, precision};
}

// exact() gives every digit of the value; shortest (floating types only) its round-trip digits.
template <class ExactFn>
std::string Dispatch(Source source, ExactFn exact, const Decimal* shortest, std::string_view format,
                     const Culture& c) {
    const std::optional<Standard> standard = ParseStandard(format);
    if (!standard) {
        Decimal n = exact();
        // Custom patterns see 15 or 7 significant digits, which hides the binary tail. The double
        // 2.675 is slightly below its decimal form, so "F2" gives 2.67, but here it first becomes
        // 2.675 again and "0.00" gives 2.68.
        if (source == Source::Double) RoundAt(n, 15);
        if (source == Source::Float) RoundAt(n, 7);
        return FormatCustom(n, format, c);
    }
    const int p = standard->precision;
    switch (standard->letter) {
        case 'F':
        case 'f': return FormatFixed(exact(), p < 0 ? 2 : p, false, c);
        case 'N':
        case 'n': return FormatFixed(exact(), p < 0 ? 2 : p, true, c);
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            const char expChar = standard->letter == 'g' || standard->letter == 'r' ? 'e' : 'E';
            const bool roundTrip = standard->letter == 'R' || standard->letter == 'r';
            if (roundTrip && source == Source::Integer) BadFormat(format, "\"R\" is for floating-point values");
            // "G0" is treated like a bare "G", and a precision after "R" is ignored. With "G2",
            // 1234.5 is rounded to "12" at scale 4, which exceeds 2, so it prints "1.2E+03".
            if (p > 0 && !roundTrip) {
                Decimal n = exact();
                RoundAt(n, p);
                return FormatGeneral(n, p, expChar, c);
            }
            // The largest uint64_t has 20 digits, so a bare "G" does not turn integers scientific.
            // Returning here also matters because `shortest` is null for them.
            if (source == Source::Integer) return FormatGeneral(exact(), 20, expChar, c);
            // Shortest round-trip digits; below 17 (double) or 9 (float) digits stay positional.
            const int floor = source == Source::Double ? 17 : 9;
            const int digits = static_cast<int>(shortest->digits.size());
            return FormatGeneral(*shortest, digits > floor ? digits : floor, expChar, c);
        }
        case 'D':
        case 'd':
            if (source != Source::Integer) BadFormat(format, "\"D\" is for integers");
            // Without a precision p is -1, which adds no padding.
            return FormatPadded(exact(), p, c);
        default: BadFormat(format, "this standard format is not supported");
    }
}

template <class F>
std::string FormatFloating(F value, Source source, std::string_view format, const Culture& c) {
    // NaN and infinities have no digits, so they return before the format is looked at; an invalid
    // format goes unreported for them.
    if (std::isnan(value)) return c.nanSymbol;
    if (std::isinf(value)) return value > 0 ? c.positiveInfinitySymbol : c.negativeInfinitySymbol;
    const Decimal shortest = ShortestDigits(value);
    // Widening a float to double is exact, so one digit routine serves both types. The lambda
    // delays that work until a format needs it.
    return Dispatch(source, [&] { return ExactDigits(static_cast<double>(value)); }, &shortest, format, c);
}

}  // namespace

std::string FormatNumber(double value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, Source::Double, format, culture);
}

std::string FormatNumber(float value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, Source::Float, format, culture);
}

namespace detail {

std::string FormatSigned(int64_t value, std::string_view format, const Culture& culture) {
    // The magnitude of INT64_MIN only fits unsigned.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return Dispatch(Source::Integer, [&] { return IntegerDigits(magnitude, value < 0); }, nullptr, format, culture);
}

std::string FormatUnsigned(uint64_t value, std::string_view format, const Culture& culture) {
    return Dispatch(Source::Integer, [&] { return IntegerDigits(value, false); }, nullptr, format, culture);
}

}  // namespace detail

double RoundHalfEven(double value) { return std::nearbyint(value); }

namespace {

double PowerOfTen(int digits) {
    // Within this range each power of ten is an exact double, so the scaling factor adds no error
    // of its own.
    if (digits < 0 || digits > 15) throw std::invalid_argument("rounding digits must be 0..15");
    double p = 1.0;
    for (int i = 0; i < digits; ++i) p *= 10.0;
    return p;
}

}  // namespace

double RoundHalfEven(double value, int digits) {
    // Computed first so that bad digits throw even when the value is too large to be rounded. NaN
    // and infinities fail the magnitude test and are returned unchanged.
    const double power = PowerOfTen(digits);
    // Beyond 1e16 a double has no fractional digits left to round.
    if (std::fabs(value) < 1e16) value = std::nearbyint(value * power) / power;
    return value;
}

double RoundHalfAwayFromZero(double value, int digits) {
    const double power = PowerOfTen(digits);
    if (std::fabs(value) < 1e16) {
        double whole = 0.0;
        // std::modf cuts towards zero and gives the fraction the sign of the value, so the step
        // moves away from zero on both sides: -2.5 at 0 digits splits into -2 and -0.5 and becomes
        // -3.
        const double fraction = std::modf(value * power, &whole);
        if (std::fabs(fraction) >= 0.5) whole += fraction < 0 ? -1.0 : 1.0;
        value = whole / power;
    }
    return value;
}

}  // namespace engine
