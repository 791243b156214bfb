#pragma once
// Frame times are sums of float steps (1/60 s does not add up to 0.1 s exactly); anything due within
// this many seconds counts as due, so a 0.1 s wait ends on the sixth 1/60 s frame, not the seventh.

namespace stage {
inline constexpr double kTimeTolerance = 1e-5;
}
