#pragma once
// Number options of the command line: a plain decimal number, finite and within a range
// that the help and the refusal state in plain numbers ("from 0.0001 to 1").

#include <CLI/CLI.hpp>
#include <string>

namespace command_line {

/// Accepts only finite numbers from `lo` to `hi`; `unit` names what the number counts
/// ("seconds") in the message.
CLI::Validator numberIn(double lo, double hi, const std::string& unit);

}  // namespace command_line
