#include "stage/testing/SceneDescription.h"

#include "stage/nodes/Label.h"
#include "stage/scene/Director.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Scene.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

// A 320 x 480 design on a 640 x 960 surface: every point is two host pixels, and y runs downwards.
TEST(SceneDescription, GivesEachNodeItsPathHostBoxVisibilityAndText) {
    TestHost host({.frameSize = {640, 960}});
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setContentSize({100, 50});
    layer->setPosition(10, 20);
    layer->setTag(7);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(Label::create("CAT\nDOG"));
    layer->addChild(Node::create());
    layer->addChild(hidden);
    scene->addChild(layer);
    Director::shared().runWithScene(scene);
    host.advanceFrame();

    const std::string description = describeRunningScene();
    EXPECT_EQ(description.substr(0, description.find('\n')), "scene stack=1 transition=0");
    EXPECT_NE(description.find("\n0 stage::Layer tag=7 shown=1 box=20,820,220,920 text=\n"),
              std::string::npos)
        << description;
    EXPECT_NE(description.find("\n0.1.0 stage::Label tag=-1 shown=0 box="), std::string::npos) << description;
    EXPECT_NE(description.find(" text=CAT DOG\n"), std::string::npos) << description;
}

TEST(SceneDescription, IsOnlyTheHeaderWithoutAScene) {
    TestHost host;
    EXPECT_EQ(describeRunningScene(), "scene stack=0 transition=0\n");
}

} // namespace
