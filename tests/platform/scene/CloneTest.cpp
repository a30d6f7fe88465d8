/*
 * Cloning a GameObject tree with the scene's instantiate is tested here, both for a tree already
 * in the scene and for one outside it. The first test wires up references inside and across the
 * tree's border, clones it, then compares each link in the copy with the object it should reach.
 * The second clones a detached tree twice under a moved parent, once keeping its own local pose
 * and once with a pose given by the caller.
 */
#include <memory>

#include "platform/PlatformTestSupport.h"

namespace platform::platform_test {
namespace {

using Clone = CoreTest;

TEST_F(Clone, ReferencesInsideTheTreePointAtTheCopiesAndOutsideOnesStay) {
    GameObject& outsideObj = r.scene.createObject("Outside");
    Linker& outsideLinker = outsideObj.addComponent<Linker>();

    // Root R (Linker) with child K (Linker, Stats); R's links cover every reference kind.
    GameObject& original = r.scene.createObject("R");
    // K and its Linker must exist before the links below are set, since R points down at them and
    // K points back up at R. The cycle means a clone cannot fix links while it is still copying
    // one object at a time: some targets have no copy yet.
    GameObject& k = r.scene.createObject("K", &original);
    k.transform().setLocalPosition({1, 2, 3});
    Linker& rl = original.addComponent<Linker>();
    Linker& kl = k.addComponent<Linker>();
    Stats& ks = k.addComponent<Stats>();
    ks.speed = 7;
    ks.numbers = {4, 5};
    rl.target = &k;
    rl.pivot = &k.transform();
    rl.peer = &kl;
    // Mixes both outcomes in one list: entries 0 and 1 must be remapped, entry 2 must be left
    // alone, and the null must stay as an empty entry so the later ones would not shift.
    rl.list = {&original, &k, &outsideObj, nullptr};
    rl.outside = &outsideObj;
    kl.target = &original;
    kl.peer = &outsideLinker;
    kl.pivot = &outsideObj.transform();

    GameObject& copy = r.scene.instantiate(original);
    GameObject* ck = copy.find("K");
    ASSERT_NE(ck, nullptr);
    // Guards the rest of the test: if the search returned the original K, the comparisons below
    // could pass without any remapping.
    ASSERT_NE(ck, &k);
    Linker* cl = copy.getComponent<Linker>();
    Linker* ckl = ck->getComponent<Linker>();
    ASSERT_TRUE(cl && ckl);

    EXPECT_EQ(cl->target.get(), ck);
    EXPECT_EQ(cl->pivot.get(), &ck->transform());
    EXPECT_EQ(cl->peer.get(), ckl);
    ASSERT_EQ(cl->list.size(), 4u);
    EXPECT_EQ(cl->list[0].get(), &copy);
    EXPECT_EQ(cl->list[1].get(), ck);
    EXPECT_EQ(cl->list[2].get(), &outsideObj);
    EXPECT_TRUE(cl->list[3].empty());
    EXPECT_EQ(cl->outside.get(), &outsideObj);
    EXPECT_EQ(ckl->target.get(), &copy);
    EXPECT_EQ(ckl->peer.get(), &outsideLinker);
    EXPECT_EQ(ckl->pivot.get(), &outsideObj.transform());
    EXPECT_TRUE(cl->awakeSawTargetInOwnTree) << "awake must see remapped references";

    // Values are copied; the original keeps its own references.
    Stats* cks = ck->getComponent<Stats>();
    ASSERT_NE(cks, nullptr);
    EXPECT_EQ(cks->speed, 7);
    EXPECT_EQ(cks->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(ck->transform().localPosition(), glm::vec3(1, 2, 3));
    // Remapping must write to the copy alone, so R still points at the original K and at itself.
    EXPECT_EQ(rl.target.get(), &k);
    EXPECT_EQ(rl.list[0].get(), &original);
}

TEST_F(Clone, CopiesNamesTagsFlagsAndPose) {
    // Lives on the stack and is never handed to the scene, so instantiate must read it without
    // taking ownership; it is cloned twice below.
    GameObject original("Box");
    original.setTag("Crate");
    original.transform().setLocalPosition({1, 0, 0});
    original.transform().setLocalEulerAngles({0, 90, 0});
    original.transform().setLocalScale({2, 2, 2});
    original.addComponent<Stats>().setEnabled(false);
    original.addChild(std::make_unique<GameObject>("Lid")).setActive(false);

    GameObject& parent = r.scene.createObject("Parent");
    parent.transform().setLocalPosition({0, 5, 0});
    GameObject& copy = r.scene.instantiate(original, &parent);
    EXPECT_EQ(copy.name(), "Box");
    EXPECT_EQ(copy.tag(), "Crate");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_NEAR(copy.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(2));
    EXPECT_FALSE(copy.getComponent<Stats>()->enabled());
    ASSERT_NE(copy.find("Lid"), nullptr);
    EXPECT_FALSE(copy.find("Lid")->activeSelf());

    // The position passed here is in world space and replaces the template's (1, 0, 0). With the
    // parent at (0, 5, 0) and not rotated or scaled, world (3, 5, 0) becomes local (3, 0, 0).
    GameObject& placed =
        r.scene.instantiate(original, {3, 5, 0}, Transform::quatFromEuler({0, 0, 0}), &parent);
    EXPECT_NEAR(glm::distance(placed.transform().position(), glm::vec3(3, 5, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(placed.transform().localPosition(), glm::vec3(3, 0, 0)), 0, 1e-5);
}

}  // namespace
}  // namespace platform::platform_test
