/*
 * Checks the node tree and the actions that run on it: lookup by path, placement, timing, and what
 * happens when nodes are removed while work is pending. Actions advance only with the stage's
 * frames and only once their node is in the shown scene. A removed node lives until the frame
 * ends, so weak references are used to see when it goes.
 */
#include "Engine/Graph/Action.h"
#include "Support/Stage.h"

namespace {

using namespace engine;
using Nodes = support::Stage;
using Actions = support::Stage;

Node* addNamed(Node* parent, const char* name) {
    auto* node = create<Node>();
    node->setName(name);
    parent->addChild(node);
    return node;
}

TEST_F(Nodes, AreFoundByWholeNamesNearestFirst) {
    auto* root = create<Node>();
    root->setName("root");
    auto* deep = addNamed(addNamed(root, "group"), "label");
    auto* near = addNamed(root, "label");
    auto* leaf = addNamed(deep, "leaf");

    // The label right below the root wins, although the deeper one was added first. It has no
    // leaf, so the third expectation also shows that the search goes on past a first match. A bare
    // name looks at direct children only, and the root does not find itself.
    EXPECT_EQ(root->find("//label"), near);
    EXPECT_EQ(root->find("group/label"), deep);
    EXPECT_EQ(root->find("//label/leaf"), leaf);
    for (const char* path : {"leaf", "//lab", "//root", "", "//"}) EXPECT_EQ(root->find(path), nullptr) << path;
}

TEST_F(Nodes, PlaceTheirChildrenFromTheirBottomLeftCorner) {
    auto* parent = create<Node>();
    parent->setContentSize({100, 40});
    parent->setAnchor({0.5F, 0.5F});
    parent->setPosition({300, 300});
    parent->setScale(2);
    auto* child = addNamed(parent, "child");
    // At scale 2 the parent measures 200 by 80 around (300, 300), so its bottom left corner is at
    // (200, 260).
    EXPECT_EQ(child->toWorld({}), (Vec2{200, 260}));

    // A positive angle turns clockwise: the corner's offset (-100, -40) becomes (-40, 100).
    parent->setRotation(90);
    EXPECT_LT((child->toWorld({}) - Vec2{260, 400}).length(), 0.01F);
    EXPECT_LT(child->toLocal({260, 400}).length(), 0.01F);
}

TEST_F(Actions, WaitForTheirNodeToEnterAndLongChainsDoNotDrift) {
    // The Ref keeps the node alive during the frames before it joins the scene.
    const Ref node(create<Node>());
    int passes = 0;
    int spins = 0;
    node->runAction(repeatForever(sequence({delay(0.025F), call([&] { ++passes; })})));
    node->runAction(repeatForever(sequence({delay(-1), call([&] { ++spins; })})));
    showScene();
    step(5);
    EXPECT_EQ(passes + spins, 0);

    add(node.get());
    step(600);
    // 600 steps are ten seconds, which is 400 delays of 0.025. A delay lasts one and a half
    // frames, so the excess must be carried into the next round. A chain without length runs once
    // a frame instead of looping for ever within one.
    EXPECT_EQ(passes, 400);
    EXPECT_EQ(spins, 600);
}

TEST_F(Actions, MoveBysAddUpAndOfTwoMoveTosTheLaterDecides) {
    auto* node = add(create<Node>());
    node->runAction(moveBy(0.5F, {48, 0}));
    node->runAction(moveBy(0.25F, {0, 48}));
    step(15);
    // After a quarter of a second the node is at (24, 48). The shift of 100 in mid-move survives
    // because moveBy adds to the current position, which ends at 48 + 100.
    node->setPosition(node->position() + Vec2{100, 0});
    step(15);
    EXPECT_LT((node->position() - Vec2{148, 48}).length(), 0.01F);

    node->runAction(moveTo(1, {500, 500}));
    node->runAction(moveTo(0.1F, {7, 7}));
    wait(1);
    EXPECT_EQ(node->position(), (Vec2{7, 7}));
    EXPECT_EQ(node->actionCount(), 0);
}

TEST_F(Actions, ACallbackMayStopItsActionOrDestroyItsNode) {
    const std::function<void(Node&)> endings[] = {&Node::stopAllActions, &Node::removeFromParent,
                                                  [](Node& node) { node.stopActionByTag(7); }};
    for (const auto& end : endings) {
        auto* node = add(create<Node>());
        std::string heard;
        // Forty characters are more than a string usually stores within itself. Reading them after
        // end() shows that the running callback's captures outlive the stopped action and the
        // removed node.
        const auto endAndSpeak = [&, node, word = std::string(40, 'a')] {
            end(*node);
            heard += word + node->name();
        };
        node->runAction(tagged(7, sequence({call(endAndSpeak), call([&] { heard += "too late"; })})));
        step(3);
        EXPECT_EQ(heard, std::string(40, 'a'));
    }
}

TEST_F(Nodes, RemovalEndsTheWorkOfAllBelowAndFreesThemAtTheEndOfTheFrame) {
    auto* parent = add(create<Node>());
    const WeakRef child(addNamed(parent, "child"));
    step();
    // Both callbacks own their node, a cycle that would keep it alive. Removal has to drop them,
    // or the last expectation fails.
    child->runAction(call([kept = child.lock()] { FAIL(); }));
    child->scheduleOnce([kept = child.lock()] { FAIL(); }, 0);
    parent->removeFromParent();
    EXPECT_TRUE(child);
    step();
    EXPECT_FALSE(child);
}

} // namespace
