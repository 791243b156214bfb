#include "StandInClasses.h"

#include "stage/io/FileUtils.h"

#include <nlohmann/json.hpp>
#include <set>

namespace preview {

namespace {
struct ClassNames {
    std::set<std::string> classes;
    std::set<std::string> filesSeen;
};

void collectFile(const std::string& file, ClassNames& found);

void collectNode(const nlohmann::json& node, ClassNames& found) {
    if (!node.is_object()) return;
    if (auto name = node.find("class"); name != node.end() && name->is_string()) found.classes.insert(*name);
    if (auto sub = node.find("layout"); sub != node.end() && sub->is_string()) collectFile(*sub, found);
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const nlohmann::json& child : *children)
            collectNode(child, found);
    }
}

void collectFile(const std::string& file, ClassNames& found) {
    // Recorded before reading, so A naming B naming A stops at the second A.
    if (!found.filesSeen.insert(file).second) return; // a file met again (or a loop)
    const std::optional<std::string> text = stage::FileUtils::shared().readWholeFile(file);
    if (!text) return;
    // With exceptions off, malformed text gives a discarded value, which fails is_object() below
    // and adds no names.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_object() && document.contains("root")) collectNode(document["root"], found);
}
} // namespace

void registerStandIns(stage::NodeLoaderLibrary& library, const std::string& layoutFile) {
    ClassNames found;
    collectFile(layoutFile, found);
    for (const std::string& name : found.classes) {
        // Asking first keeps any loader the library already has for the name.
        if (!library.loaderFor(name)) library.registerLoader(name, stage::LayerLoader::loader());
    }
}

} // namespace preview
