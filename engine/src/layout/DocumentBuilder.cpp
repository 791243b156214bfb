#include "layout/DocumentBuilder.h"

#include "layout/LayoutDocument.h"
#include "layout/NodeProperties.h"
#include "stage/core/Integer.h"
#include "stage/io/FileUtils.h"

#include <algorithm>
#include <map>
#include <memory>

namespace stage::layout {

namespace {

// Deep enough for any screen; it only keeps a broken set of files from nesting without end.
constexpr std::size_t kMaxNesting = 16;

std::string placeOf(const std::string& file, const std::string& where) {
    return file + ": " + where;
}

// Serves a single document and keeps references to it and to the context, so both must outlive it.
class DocumentBuilder {
  public:
    DocumentBuilder(const std::string& file, const LayoutDocument& document, ReadContext& context)
        : document_(document), context_(context) {
        scope_.file = file;
        scope_.owner = context.owner;
        scope_.pending = &context.pending;
    }

    BuiltDocument build(Size containerSize) {
        BuiltDocument built;
        built.root = makeNode(document_.root, containerSize, &built.rootLoader);
        built.animationManager = makeAnimationManager(*built.root);
        return built;
    }

  private:
    // A parent gets its properties before its children are made, because its content size by then
    // is the parentSize they are laid out in.
    RefPtr<Node> makeNode(const NodeEntry& entry, Size parentSize, NodeLoader** usedLoader = nullptr) {
        NodeLoader* loader = nullptr;
        NodeProperties properties(entry.properties, entry.where, parentSize, scope_);
        // The root of a sub-layout already carries the properties from its own file. Those of this
        // entry are applied after them, by the loader that made that root.
        RefPtr<Node> node = entry.subLayout.empty() ? createNode(entry, properties, &loader)
                                                    : readSubLayout(entry, parentSize, &loader);
        // Holds only for the first node made, which is the root, as children come further down. A
        // sub-layout has a builder and a scope_ of its own.
        if (!scope_.documentRoot) scope_.documentRoot = node.get();
        loader->applyProperties(*node, properties);
        properties.finish();
        collectBindings(entry, *node);
        for (const auto& [timeline, tracks] : entry.animation)
            tracks_[timeline].push_back({node.get(), tracks});
        for (const NodeEntry& child : entry.children)
            node->addChild(makeNode(child, node->contentSize()).get());
        if (usedLoader) *usedLoader = loader;
        return node;
    }

    RefPtr<Node> createNode(const NodeEntry& entry, NodeProperties& properties, NodeLoader** loader) {
        *loader = context_.library.loaderFor(entry.className);
        if (!*loader) throw LayoutFault(entry.where, "unknown class '" + entry.className + "'");
        RefPtr<Node> node((*loader)->createNodeWith(properties));
        if (!node)
            throw LayoutFault(entry.where, "the loader of class '" + entry.className + "' made no node");
        return node;
    }

    RefPtr<Node> readSubLayout(const NodeEntry& entry, Size parentSize, NodeLoader** loader) {
        const std::string& path = entry.subLayout;
        auto& open = context_.openFiles;
        // A file that is already open would be read without end, as when a holds b and b holds a.
        // The size test refuses a further file once 16 are open.
        if (std::find(open.begin(), open.end(), path) != open.end() || open.size() >= kMaxNesting) {
            throw LayoutFault(entry.where, "sub-layout '" + path + "' contains itself");
        }
        const auto text = FileUtils::shared().readWholeFile(path);
        if (!text) throw LayoutFault(entry.where, "sub-layout '" + path + "' cannot be read");
        open.push_back(path);
        BuiltDocument built;
        try {
            built = buildDocument(*text, path, parentSize, context_);
        } catch (const LayoutError& error) {
            // Each enclosing file adds its own place, so a fault two levels down names the
            // innermost file first and then the places that led to it, going outwards.
            throw LayoutError(std::string(error.what()) + " (in the sub-layout at " +
                              placeOf(scope_.file, entry.where) + ")");
        }
        open.pop_back();
        *loader = built.rootLoader;
        return built.root;
    }

    // Nothing is assigned yet, only requested. The entry's member goes to the target its binding
    // names, while the entry's values go to the node itself, each wrapped in an Integer.
    void collectBindings(const NodeEntry& entry, Node& node) {
        if (entry.member) {
            context_.pending.member(scope_.targetOf(*entry.member), entry.member->name, &node,
                                    placeOf(scope_.file, entry.member->where));
        }
        for (const auto& [name, value] : entry.values) {
            context_.pending.member(&node, name, Integer::create(value),
                                    placeOf(scope_.file, entry.where + "/values"));
        }
    }

    RefPtr<AnimationManager> makeAnimationManager(Node& root) {
        std::vector<Timeline> timelines;
        for (const TimelineEntry& entry : document_.timelines) {
            // A timeline that no node animates finds no entry in tracks_ and gets an empty list,
            // so it is still made, with its duration and callbacks.
            Timeline timeline{entry.name, entry.duration, entry.next, {}, tracks_[entry.name]};
            for (const CallbackEntry& callback : entry.callbacks)
                timeline.callbacks.push_back(pendingCallback(callback));
            timelines.push_back(std::move(timeline));
        }
        RefPtr<AnimationManager> manager(AnimationManager::create(&root, std::move(timelines)));
        root.setUserObject(manager.get());
        if (const auto& member = document_.animationManagerMember) {
            context_.pending.member(scope_.targetOf(*member), member->name, manager.get(),
                                    placeOf(scope_.file, member->where));
        }
        // Only noted here: the callbacks have no handlers until the binding step, so a timeline
        // started now could pass them without effect.
        if (!document_.autoplay.empty()) context_.autoplays.emplace_back(manager.get(), document_.autoplay);
        return manager;
    }

    /// The callback calls whatever handler the binding step finds for it later.
    TimelineCallback pendingCallback(const CallbackEntry& callback) {
        // Shared by two closures, one that fills it and one that calls it. Filling it therefore
        // reaches a callback that has long been moved into the manager; while it is empty, the
        // callback does nothing.
        auto handler = std::make_shared<TimelineHandler>();
        context_.pending.timelineCallback(scope_.targetOf(callback.selector), callback.selector.name,
                                          placeOf(scope_.file, callback.selector.where),
                                          [handler](TimelineHandler found) { *handler = std::move(found); });
        return {callback.time, [handler] {
                    if (*handler) (*handler)();
                }};
    }

    const LayoutDocument& document_;
    ReadContext& context_;
    BindingScope scope_;
    // Filled by makeNode across the whole tree and read only afterwards, by makeAnimationManager.
    std::map<std::string, std::vector<NodeTracks>> tracks_;
};

} // namespace

BuiltDocument buildDocument(std::string_view text, const std::string& file, Size containerSize,
                            ReadContext& context) {
    try {
        // Must live until build() returns, since the builder only refers to it. A LayoutError from
        // a sub-layout passes the catch below unchanged, because it already names its file.
        const LayoutDocument document = parseLayoutDocument(text);
        return DocumentBuilder(file, document, context).build(containerSize);
    } catch (const LayoutFault& fault) {
        throw LayoutError(fault.where.empty() ? file + ": " + fault.what()
                                              : placeOf(file, fault.where) + ": " + fault.what());
    }
}

} // namespace stage::layout
