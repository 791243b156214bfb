#include "stage/scene/Node.h"
#include "stage/scene/Director.h"
#include "stage/scene/Layer.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

// Gives the children's tags in the order the parent keeps them, so that a test can compare the
// order as a plain list.
std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const Node* child : parent.children())
        tags.push_back(child->tag());
    return tags;
}

// Compares with a small tolerance, since rotation and scaling leave rounding errors in the floats.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST(Node, ChildrenAreOrderedByZOrderThenByArrival) {
    const RefPtr<Node> parent(Node::create());
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), 0, 20);
    parent->addChild(Node::create(), -1, 30);
    parent->addChild(Node::create(), 0, 40);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{30, 20, 40, 10}));
    // The z order stays 0, but setting it still takes the child out and puts it back after the
    // others with the same value, so 20 and 40 change places.
    parent->childByTag(20)->setZOrder(0); // re-ordering puts it after its equals
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{30, 40, 20, 10}));
    // Behind means a z order below zero, which is only the child tagged 30; zero counts as in
    // front.
    EXPECT_EQ(parent->childrenBehind().size(), 1u);
    EXPECT_EQ(parent->childrenInFront().size(), 3u);
}

TEST(Node, ChildrenAreFoundAndRemovedByTag) {
    const RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child, 0, 1000);
    EXPECT_EQ(parent->childByTag(1000), child);
    EXPECT_EQ(child->parent(), parent.get());
    EXPECT_EQ(parent->childByTag(1001), nullptr);
    parent->removeChildByTag(1000);
    EXPECT_EQ(parent->childCount(), 0u);
}

// One placement and a pair of points that must map to each other. The local point is measured from
// the content's bottom-left corner, and the world point leaves out the parent's offset, which the
// test adds.
struct PlacementRow {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local, world;
};

TEST(Node, NodePointsConvertToWorldPointsAndBack) {
    // The anchor lands on the position and scaling works about it: with a 20 x 10 box at (100, 50)
    // anchored in the middle and scaled by 2 and 3, the corner is at 100 - 10 * 2 = 80 and 50 - 5
    // * 3 = 35. In the turned row, (20, 5) lies 10 points right of the anchor, and a clockwise
    // quarter turn brings it 10 points below, to (100, 40).
    const PlacementRow rows[] = {
        {"plain", {100, 50}, {0, 0}, {20, 10}, 1, 1, 0, {0, 0}, {100, 50}},
        {"anchored in the middle", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {0, 0}, {90, 45}},
        {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 3, 0, {0, 0}, {80, 35}},
        {"turned a quarter clockwise", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90, {20, 5}, {100, 40}},
        {"mirrored", {0, 0}, {0, 0}, {20, 10}, -1, 1, 0, {5, 5}, {-5, 5}},
    };
    for (const PlacementRow& row : rows) {
        SCOPED_TRACE(row.name);
        const RefPtr<Node> parent(Node::create());
        // An offset parent proves that the conversion climbs the whole chain and does not stop at
        // the node's own transform.
        parent->setPosition(10, 20);
        Node* node = Node::create();
        parent->addChild(node);
        node->setPosition(row.position);
        node->setAnchorPoint(row.anchor);
        node->setContentSize(row.size);
        node->setScale(row.scaleX, row.scaleY);
        node->setRotation(row.rotation);
        const Vec2 world = row.world + Vec2(10, 20);
        expectNear(node->convertToWorldSpace(row.local), world);
        expectNear(node->convertToNodeSpace(world), row.local);
        // The AR variant measures from the anchor instead of the corner, so the two results differ
        // by the anchor in points.
        expectNear(node->convertToNodeSpaceAR(world), row.local - node->anchorPointInPoints());
    }
}

TEST(Node, TheBoundingBoxCoversTheTransformedContent) {
    const RefPtr<Node> node(Node::create());
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setRotation(90);
    // The quarter turn about the centre swaps the sides: 10 wide and 20 high around (100, 100),
    // which is 95 to 105 across and 90 to 110 up.
    const Rect box = node->boundingBox();
    EXPECT_NEAR(box.minX(), 95, 1e-3);
    EXPECT_NEAR(box.minY(), 90, 1e-3);
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
}

TEST(Node, ANodeScaledToNothingContainsNoPoint) {
    const RefPtr<Node> node(Node::create());
    node->setContentSize({20, 20});
    node->setScale(0);
    // A zero scale has no inverse. The point asked for is the node's own position, so a conversion
    // that fell back to the origin would count as a hit inside the 20 x 20 content.
    EXPECT_FALSE(Rect({}, node->contentSize()).containsPoint(node->convertToNodeSpace({0, 0})));
}

TEST(Node, OpacityAndColourCascadeOnlyFromCascadingParents) {
    const RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), Color3B::White);
    // Switching the cascade on must refresh the child at once, although the parent's values were
    // set earlier. The opacities multiply: 128 * 128 / 255 is about 64.
    parent->setCascadesOpacity(true);
    parent->setCascadesColor(true);
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->displayedColor(), (Color3B{255, 0, 128}));
}

TEST(Node, VisibleStateChangesRaiseTheChangedFlag) {
    TestHost host;
    const RefPtr<Node> node(Node::create());
    const std::function<void(Node&)> setters[] = {
        [](Node& n) { n.setPosition(1, 2); },      [](Node& n) { n.setScale(2); },
        [](Node& n) { n.setRotation(3); },         [](Node& n) { n.setSkew(1, 1); },
        [](Node& n) { n.setVisible(false); },      [](Node& n) { n.setOpacity(9); },
        [](Node& n) { n.setColor({1, 2, 3}); },    [](Node& n) { n.setAnchorPoint({1, 1}); },
        [](Node& n) { n.setContentSize({5, 5}); }, [](Node& n) { n.addChild(Node::create()); },
    };
    for (const auto& set : setters) {
        host.advanceFrame();
        // The frame just advanced has to lower the flag first; otherwise a flag left up by the
        // previous setter would hide one that raises nothing. The node is shared, so the setters
        // after setVisible run on a hidden node and must raise the flag all the same.
        ASSERT_FALSE(Director::changedSinceLastFrame());
        set(*node);
        EXPECT_TRUE(Director::changedSinceLastFrame());
    }
}

TEST(Node, LayersFillTheWindowAndArePlacedByTheirCorner) {
    TestHost host;
    Layer* layer = Layer::create();
    const RefPtr<Layer> keep(layer);
    EXPECT_EQ(layer->contentSize(), Size(320, 480));
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    // The middle is (160, 240), so at half size the corner moves to 160 - 80 = 80 and 240 - 120 =
    // 120.
    layer->setScale(0.5f); // scales about the middle of the screen
    expectNear(layer->convertToWorldSpace({0, 0}), {80, 120});
}

} // namespace
