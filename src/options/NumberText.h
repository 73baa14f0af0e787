// Numbers as the program reads them from and writes them into texts.
#pragma once

#include <string>
#include <string_view>

namespace veltrona {

// Skips leading blanks, then takes the longest leading number: an optional sign, digits, a
// fraction or both, then an optional exponent. A text without a number reads 0. Independent of
// the process locale.
double ReadNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Values
// beyond the range of long long (and NaN) are clamped so that the conversion is always defined.
long long RoundHalfEven(double value);

// The whole number nearest to the number at the start of a text, clamped to int.
int ReadWholeNumber(std::string_view text);

// Plain decimal, "-" when negative, at most 15 significant digits, no trailing zeros, no blank,
// never an exponent: 130 -> "130", 2.5 -> "2.5", -10 -> "-10".
std::string FormatNumber(double value);

} // namespace veltrona
