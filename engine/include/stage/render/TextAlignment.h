#pragma once
// Where text sits inside a label's box.

namespace stage {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

} // namespace stage
