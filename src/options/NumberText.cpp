/*
 * Converts between numbers and texts without using the process locale. ReadNumber scans the
 * longest leading number by hand and passes exactly that span to std::from_chars. RoundHalfEven
 * and ReadWholeNumber round that value and clamp it first into long long, then into int.
 * FormatNumber builds plain decimal from to_chars' scientific form.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace veltrona {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

} // namespace

double ReadNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;

    std::size_t pos = start;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    // The integer digits may be absent when a fraction follows, so ".5" and "-.5" read as numbers,
    // while a lone sign leaves haveDigits false.
    const std::size_t intEnd = SkipDigits(text, pos);
    bool haveDigits = intEnd > pos;
    std::size_t end = intEnd;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fracEnd = SkipDigits(text, end + 1);
        // The point joins the number only when digits stand on at least one side of it: "5." reads
        // 5 and ".5" reads 0.5, while a bare "." is not taken.
        if (fracEnd > end + 1 || haveDigits) {
            haveDigits = haveDigits || fracEnd > end + 1;
            end = fracEnd;
        }
    }
    if (!haveDigits)
        return 0.0;
    // An exponent counts only with at least one digit after it: in "2e" or "2e+" the 'e' is left
    // out and the text reads 2.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-'))
            ++exp;
        const std::size_t expEnd = SkipDigits(text, exp);
        if (expEnd > exp)
            end = expEnd;
    }

    // from_chars does not take a leading '+'.
    std::size_t parseStart = start;
    bool negative = false;
    // text[parseStart] is in range here, since a digit was found at or after start. The sign is
    // taken off here and put back at the end.
    if (text[parseStart] == '+' || text[parseStart] == '-') {
        negative = text[parseStart] == '-';
        ++parseStart;
    }
    double value = 0.0;
    const char* first = text.data() + parseStart;
    const char* last = text.data() + end;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // E.g. "1e999" gives infinity and "1e-999" gives 0, each with the sign put back afterwards.
    if (result.ec == std::errc::result_out_of_range) {
        // Either far too large or far too small: decide by the exponent's sign.
        const std::string_view digits(first, static_cast<std::size_t>(last - first));
        const auto e = digits.find_first_of("eE");
        const bool tiny =
            e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc()) {
        // Any other failure reads 0, as a text without a number does.
        value = 0.0;
    }
    return negative ? -value : value;
}

long long RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    // Values at or beyond these bounds are clamped before the cast, because casting a double
    // outside long long's range is undefined; e.g. 1e19 gives the largest long long.
    constexpr double lo = -9.2233720368547748e18; // exactly representable, inside the range
    constexpr double hi = 9.2233720368547748e18;
    if (value <= lo)
        return std::numeric_limits<long long>::min();
    if (value >= hi)
        return std::numeric_limits<long long>::max();
    // nearbyint rounds in the current mode, which is to nearest, ties to even.
    return static_cast<long long>(std::nearbyint(value));
}

// E.g. " 12.5s" reads 12.5 and rounds to 12, while "1e12" rounds to 1000000000000 and is clamped
// to the int maximum.
int ReadWholeNumber(std::string_view text) {
    const long long n = RoundHalfEven(ReadNumber(text));
    if (n < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (n > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

std::string FormatNumber(double value) {
    if (std::isnan(value) || std::isinf(value))
        return "0";
    if (value == 0.0)
        return "0";
    // 15 significant digits in scientific form, then spelled out in plain decimal.
    char buf[64];
    // 14 digits after the point give 15 significant digits, e.g. 2.5 becomes
    // "2.50000000000000e+00".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    bool negative = false;
    if (!sci.empty() && sci[0] == '-') {
        negative = true;
        sci.erase(0, 1);
    }
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    // Removing the point leaves only the significant digits, e.g. "250000000000000"; the loop
    // below then drops the trailing zeros, leaving "25".
    digits.erase(1, 1); // the decimal point after the first digit
    int exponent = std::stoi(sci.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    // With 2.5 the exponent is 0, so one digit stands before the point: "2.5". With 0.05 it is -2,
    // so pointAfter is -1, giving "0.05". With 130 the digits are "13" and pointAfter is 3, so one
    // zero is appended: "130".
    const int pointAfter = exponent + 1; // digits before the decimal point
    if (pointAfter <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
    } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
        out = digits + std::string(static_cast<std::size_t>(pointAfter) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(pointAfter)) + "." +
              digits.substr(static_cast<std::size_t>(pointAfter));
    }
    return negative ? "-" + out : out;
}

} // namespace veltrona
