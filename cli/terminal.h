#pragma once

namespace kc::cli {

// The width in columns of the terminal that standard output goes to: 0 when it goes to a file or a pipe,
// kDefaultColumns when the terminal does not tell.
int standardOutputColumns();

inline constexpr int kDefaultColumns = 80;

} // namespace kc::cli
