#include "render/TextureCopyKeeper.h"

#include <algorithm>
#include <vector>

namespace stage::render {

namespace {
// Never destroyed: textures held by statics may go after everything else at exit.
std::vector<TextureCopyKeeper*>& liveKeepers() {
    static auto* keepers = new std::vector<TextureCopyKeeper*>;
    return *keepers;
}
} // namespace

TextureCopyKeeper::TextureCopyKeeper() {
    liveKeepers().push_back(this);
}

TextureCopyKeeper::~TextureCopyKeeper() {
    std::erase(liveKeepers(), this);
}

void TextureCopyKeeper::forgetEverywhere(std::uint64_t textureId) {
    for (TextureCopyKeeper* keeper : liveKeepers())
        keeper->forget(textureId);
}

} // namespace stage::render
