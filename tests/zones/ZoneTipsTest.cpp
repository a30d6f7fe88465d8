#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Runtime.h"
#include "platform/ui/WorldLabel.h"
#include "zones/TriggerTips.h"
#include "zones/ZoneRig.h"

namespace zones_test {
namespace {

struct Tip {
    bool shown;
    std::string text;
    float scale;
};

Tip tipOf(ZoneRig& rig, const std::string& path) {
    auto* tips = rig.at(path).getComponent<zones::TriggerTips>();
    platform::GameObject* label = tips->tips.get();
    if (!label) return {false, "<no label>", 0};
    return {label->activeInHierarchy(), label->child(0)->getComponent<platform::WorldLabel>()->text,
            label->transform().localScale().x};
}

void standBeside(ZoneRig& rig, const std::string& path, glm::vec3 offset) {
    rig.at("Player").transform().setPosition(rig.at(path).transform().position() + offset);
    rig.ticks(1);
}

// Each zone says what it sells, the juicer's and the helpers' once bought in their upgrade's
// words; a zone waiting out of sight (the third table before the second is bought, the first
// juicer's zone before the second juicer) says nothing.
TEST(ZoneTips, EachZoneSaysWhatItSells) {
    struct Case {
        const char* path;
        Stored stored;
        std::string text;  // "<hidden>": no label at all
    };
    const Case cases[] = {
        {"Juicer0/Zone", {}, "Hire a juicer"},
        {"Juicer0/Zone", {{"buildLevel0", 1}, {"buildLevel1", 1}}, "Upgrade the juicer"},
        {"Juicer0/Zone", {{"buildLevel0", 1}}, "<hidden>"},
        {"Cars/Zone", {}, "Get a tree"},
        {"Exit/Zone", {}, "Next Level"},
        {"ShoeSpot/Zone", {}, "Upgrade Player +1 Stack"},
        {"WorkerSpot/Zone", {}, "Hire unloader to carry fruits"},
        {"WorkerSpot/Zone", {{"workerLevel", 1}}, "Upgrade Worker +1 Stack"},
        {"WaiterSpot/Zone", {}, "Hire unloader to deliver juice"},
        {"Table0/Zone", {}, "Add Table"},
        {"Table2/Zone", {}, "<hidden>"},
        {"Table2/Zone", {{"table1", 1}}, "Add Table"},
        {"Bin", {}, "Throw away items here"},
        {"Bare", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ZoneRig rig(c.stored);
        standBeside(rig, c.path, {0.5f, 0, 0.5f});
        const Tip tip = tipOf(rig, c.path);
        EXPECT_EQ(tip.shown, c.text != "<hidden>");
        if (tip.shown) {
            EXPECT_EQ(tip.text, c.text);
        }
    }
}

// The text follows the zone from tick to tick: hiring the waiter turns the tip into the
// upgrade's, and the zone showing "Max" hides its label with itself.
TEST(ZoneTips, TheTextFollowsThePurchases) {
    ZoneRig rig({{"Coin", 100}});
    rig.stepIn("WorkerSpot");
    EXPECT_EQ(tipOf(rig, "WorkerSpot/Zone").text, "Hire unloader to carry fruits");
    rig.ticks(25);
    EXPECT_EQ(rig.stored("workerLevel"), 0);
    rig.ticks(20);
    EXPECT_EQ(rig.stored("workerLevel"), 1);
    EXPECT_EQ(tipOf(rig, "WorkerSpot/Zone").text, "Upgrade Worker +1 Stack");

    rig.stepIn("WaiterSpot");
    rig.ticks(45);
    ASSERT_EQ(rig.stored("waiterLevel"), 1);
    EXPECT_FALSE(rig.at("WaiterSpot/Zone").activeInHierarchy());
    EXPECT_FALSE(tipOf(rig, "WaiterSpot/Zone").shown);
}

// The label grows as the player comes nearer from a readable size at the edge of its range, is
// gone from 1.8 away, stands 1 above the zone and faces the camera rig.
TEST(ZoneTips, TheLabelGrowsNearerAndFacesTheCamera) {
    ZoneRig rig({});
    const std::string path = "Juicer0/Zone";
    struct Case {
        float distance;
        bool shown;
    };
    for (const Case c : {Case{1.8f, false}, Case{2.5f, false}, Case{1.7f, true}, Case{1.2f, true},
                         Case{0.f, true}}) {
        SCOPED_TRACE(c.distance);
        standBeside(rig, path, {c.distance, 0, 0});
        const Tip tip = tipOf(rig, path);
        EXPECT_EQ(tip.shown, c.shown);
        if (c.shown) {
            EXPECT_NEAR(tip.scale, std::max(zones::TriggerTips::kMinScale, 1.8f - c.distance),
                        1e-5);
        }
    }
    const platform::Transform& label =
        rig.at(path).getComponent<zones::TriggerTips>()->tips->transform();
    const glm::vec3 zoneAt = rig.at(path).transform().position();
    EXPECT_NEAR(glm::distance(label.position(), zoneAt + glm::vec3(0, 1, 0)), 0, 1e-5);
    const glm::vec3 away =
        glm::normalize(label.position() - rig.at("Player/CameraRig").transform().position());
    EXPECT_NEAR(glm::dot(label.forward(), away), 1, 1e-4);
}

TEST(ZoneTips, TheLabelGoesWithItsZone) {
    ZoneRig rig({});
    auto* tips = rig.at("Table0/Zone").getComponent<zones::TriggerTips>();
    const platform::Ref<platform::GameObject> clone = tips->tips->parent();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->parent(), nullptr) << "a root of its own";
    rig.r.scene.destroy(rig.at("Table0"));
    rig.ticks(1);
    EXPECT_FALSE(clone);
}

}  // namespace
}  // namespace zones_test
