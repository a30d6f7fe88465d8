/*
 * Checks what the draw list puts out when a holder's children are not drawn simply as they stand.
 * ShownChildren cuts a long stack short and adds a count badge, and HeapDisplay spreads a tall
 * column over several short stacks. Each case puts items under a holder, builds the list for a
 * fixed camera and reads positions from the model matrices of the drawn instances. Both displays
 * concern the picture alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Runtime.h"
#include "platform/render_data/HeapDisplay.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/render_data/ShownChildren.h"
#include "render/DrawList.h"

namespace render {
namespace {

struct Scene {
    platform::Runtime r{[] {
        platform::RuntimeOptions o;
        o.echoLog = false;
        return o;
    }()};
    DrawList list;

    // `n` cubes stacked as the game stacks them: one column, 0.5 apart.
    platform::GameObject& holder(int n, platform::Primitive shape = platform::Primitive::Cube) {
        auto& h = r.scene.createObject("Holder");
        // Away from the origin, so a drawn position that misses the holder's offset shows up. The
        // first item ends at a height of 1 + 0.5 = 1.5.
        h.transform().setPosition({2, 1, 3});
        for (int k = 0; k < n; ++k) {
            auto& item = r.scene.createObject("Item", &h);
            item.transform().setLocalPosition({0, 0.5f * float(k + 1), 0});
            item.addComponent<platform::MeshRenderer>().primitive = shape;
        }
        return h;
    }
    // The result refers into `list`, so it must not outlive this Scene.
    const std::vector<MeshInstance>& build(platform::Primitive p) {
        list.build(r.scene, 0, {0, 10, -10}, glm::normalize(glm::vec3(0, -1, 1)));
        return list.opaque[static_cast<std::size_t>(p)];
    }
};

TEST(DrawListDisplay, AShortStackDrawsWholeAndALongOneDrawsItsFirstItemsAndACount) {
    struct Case {
        int items, shown;
        std::size_t cubes;
        std::string badge;  // "" for none
    };
    // The badge counts all items, not the hidden ones: 4 items with 3 shown give a 4. With shown
    // at 0 there are neither cubes nor a badge. The badge literals are split because a hex escape
    // would swallow the digit after it.
    for (const Case& c : {Case{2, 3, 2, ""}, Case{3, 3, 3, ""},
                          Case{4, 3, 3,
                               "\xc3\x97"
                               "4"},
                          Case{25, 3, 3,
                               "\xc3\x97"
                               "25"},
                          Case{5, 0, 0, ""}}) {
        SCOPED_TRACE(c.items);
        Scene s;
        auto& h = s.holder(c.items);
        h.addComponent<platform::ShownChildren>().shown = c.shown;
        const auto& cubes = s.build(platform::Primitive::Cube);
        ASSERT_EQ(cubes.size(), c.cubes);
        for (std::size_t k = 0; k < cubes.size(); ++k)
            EXPECT_NEAR(cubes[k].model[3].y, 1.f + 0.5f * float(k + 1), 1e-5f) << "in place";
        // The badge is made of one sphere and one label, and neither may appear without the other.
        const auto& balls = s.list.opaque[static_cast<std::size_t>(platform::Primitive::Sphere)];
        EXPECT_EQ(balls.size(), c.badge.empty() ? 0u : 1u);
        EXPECT_EQ(s.list.labels.size(), c.badge.empty() ? 0u : 1u);
        // The empty checks keep a case that has already failed from indexing into empty lists.
        if (c.badge.empty() || balls.empty() || s.list.labels.empty()) continue;
        EXPECT_EQ(s.list.labels[0].text, c.badge);
        EXPECT_GT(balls[0].model[3].y, cubes.back().model[3].y) << "over the last one drawn";
    }
}

TEST(DrawListDisplay, AHeapDrawsItsPiecesInShortStacksSideBySideAndMovesNothing) {
    Scene s;
    auto& h = s.holder(10);
    auto& heap = h.addComponent<platform::HeapDisplay>();
    heap.perStack = 4;
    const auto& cubes = s.build(platform::Primitive::Cube);
    ASSERT_EQ(cubes.size(), 10u);
    std::set<std::pair<int, int>> stacks;
    float highest = 0;
    for (const MeshInstance& m : cubes) {
        const glm::vec3 at(m.model[3]);
        // Rounded to hundredths, so pieces of one stack fall on the same key despite float error.
        stacks.insert({int(std::lround(at.x * 100)), int(std::lround(at.z * 100))});
        highest = std::max(highest, at.y);
        // No stack may stand further from the holder, at x 2 and z 3, than one spacing, with 1
        // percent of slack.
        EXPECT_LT(glm::length(glm::vec2(at.x - 2, at.z - 3)), heap.spacing * 1.01f);
    }
    EXPECT_EQ(stacks.size(), 3u) << "4 + 4 + 2";
    // A full stack of 4 tops out four steps above the holder's height of 1. The plain column of
    // ten would reach 1 + 10 * 0.5 = 6.
    EXPECT_NEAR(highest, 1.f + 4 * heap.step, 1e-5f);
    // The tenth child still stands at 10 * 0.5 = 5 in its own transform.
    EXPECT_EQ(h.child(9)->transform().localPosition(), glm::vec3(0, 5, 0));
}

}  // namespace
}  // namespace render
