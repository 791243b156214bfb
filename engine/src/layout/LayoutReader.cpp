#include "stage/layout/LayoutReader.h"

#include "layout/DocumentBuilder.h"
#include "stage/core/Log.h"
#include "stage/io/FileUtils.h"
#include "stage/scene/FrameContext.h"

namespace stage {

namespace {

constexpr const char* kTag = "LayoutReader";

LayoutRead failed(const std::string& error) {
    STAGE_LOG_ERROR(kTag, "%s", error.c_str());
    return {{}, {}, error};
}

} // namespace

LayoutReader::LayoutReader(NodeLoaderLibrary library, LayoutReaderOptions options)
    : library_(std::move(library)), options_(options) {}

LayoutRead LayoutReader::readFile(const std::string& path) {
    const auto text = FileUtils::shared().readWholeFile(path);
    if (!text) return failed(path + ": cannot be read");
    return readText(*text, path);
}

LayoutRead LayoutReader::readText(std::string_view text, const std::string& name) {
    layout::ReadContext context{library_, options_.owner, {}, {}, {name}};
    const Size container =
        options_.containerSize == Size() ? FrameContext::shared().winSize() : options_.containerSize;
    layout::BuiltDocument built;
    try {
        built = layout::buildDocument(text, name, container, context);
    } catch (const layout::LayoutError& error) {
        return failed(error.what());
    } catch (const std::exception& error) {
        // Our checks should leave nothing for the JSON library to complain about; if one slips
        // through, the file still only fails to read.
        return failed(name + ": " + error.what());
    }
    context.pending.bindAll(options_.memberBinder, options_.selectorResolver);
    for (const auto& [manager, timeline] : context.autoplays)
        manager->runTimeline(timeline);
    return {built.root, built.animationManager, {}};
}

} // namespace stage
