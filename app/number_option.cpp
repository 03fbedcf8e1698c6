/*
 * Builds a CLI11 validator that returns an empty text to accept a value and a message to refuse
 * it.
 */
#include "app/number_option.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/data/json_fields.h"

namespace command_line {

CLI::Validator numberIn(double lo, double hi, const std::string& unit) {
  const std::string range = engine::plainNumber(lo) + " to " + engine::plainNumber(hi);
  const std::string allowed = "a number of " + unit + " from " + range;
  // The lambda copies lo, hi and the message because the validator is used after this function has
  // returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        // strtod alone would take "nan", "inf" and hexadecimal forms; the text must be a
        // plain decimal number.
        const bool plain =
            !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos;
        char* end = nullptr;
        errno = 0;
        const double value = plain ? std::strtod(text.c_str(), &end) : 0.0;
        // The character test still lets "1e" through; strtod stops after the 1, so the end test
        // refuses it. "1e999" overflows and is refused through ERANGE.
        if (!plain || end != text.c_str() + text.size() || errno == ERANGE ||
            !std::isfinite(value) || value < lo || value > hi)
          return "must be " + allowed + " (got \"" + text + "\")";
        return {};
      },
      "NUMBER from " + range);
}

}  // namespace command_line
