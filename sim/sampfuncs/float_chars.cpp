// The shortest digits by trial: the fewest significant digits whose text reads back exactly.
#include "sampfuncs/float_chars.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sim {

char* writeShortestFloat(char* at, float value) {
  constexpr int kMostDigits = 9;  // enough for any float
  char scientific[32];
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(scientific, nullptr) == value) break;
  }
  // "-d.ddde+XX" into its sign, digits and exponent.
  const char* p = scientific;
  std::string sign;
  if (*p == '-') {
    sign = "-";
    ++p;
  }
  std::string digits;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  std::string fixed;
  if (exponent >= 0) {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    fixed = digits.size() <= whole ? digits + std::string(whole - digits.size(), '0')
                                   : digits.substr(0, whole) + "." + digits.substr(whole);
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  std::string shortScientific = digits.substr(0, 1);
  if (digits.size() > 1) shortScientific += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  shortScientific += tail;
  std::string text;
  if (fixed.size() > shortScientific.size()) {
    text = sign + shortScientific;
  } else if (fixed.find('.') == std::string::npos) {
    // A whole number in fixed form is written exactly, not as its shortest digits and zeros.
    char exact[48];
    std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
    text = exact;
  } else {
    text = sign + fixed;
  }
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

}  // namespace sim
