// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Control characters of the ECU's stream; every other code is data.

#include <cstddef>

namespace kv {

inline constexpr char kSoh = '\x01'; // start of a data frame
inline constexpr char kStx = '\x02'; // start of an inner block (inside a data frame)
inline constexpr char kEtx = '\x03'; // end of an inner block
inline constexpr char kEot = '\x04'; // end of a data frame

// A frame is complete when more than this many characters (its EOT counted) were received,
// i.e. at least 78 characters precede the EOT.
inline constexpr std::size_t kCompleteFrameMinLength = 79;

} // namespace kv
