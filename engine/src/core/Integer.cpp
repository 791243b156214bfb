#include "stage/core/Integer.h"

namespace stage {

Integer* Integer::create(int value) {
    return static_cast<Integer*>((new Integer(value))->autorelease());
}

} // namespace stage
