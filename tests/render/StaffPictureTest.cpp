#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "platform/render_data/Animator.h"
#include "production/PlayerHand.h"
#include "render/GamePicture.h"

namespace {

using production::SpawnType;

const std::string kWorker = "WorkerArea/Worker";
const std::string kWaiter = "WaiterArea/Waiter";
const char* const kOthers[] = {"Player", "Jogger", "Gentleman", "Grandma", "Kid", "Artist"};

// tests/staff/Picture.json: the player in front, the worker and the waiter beside each other
// facing the camera, the five customer looks behind them.
struct StaffPicture : rendertest::GamePicture {
    StaffPicture() : GamePicture("staff/Picture.json") {
        load();
        // Only their looks are wanted here, not their walks.
        for (const std::string& who : {kWorker, kWaiter})
            for (const auto& c : rt->scene.find(who)->components())
                if (c->typeName() == "Worker" || c->typeName() == "Waiter") c->setEnabled(false);
    }
    production::PlayerHand& hand(const std::string& who) {
        return *rt->scene.find(who + "/Model/Hand")->getComponent<production::PlayerHand>();
    }
    void walk(const std::string& who) {
        auto* a = rt->scene.find(who + "/Model")->getComponent<platform::Animator>();
        a->setBool("Move", true);
        a->setFloat("Speed", 1.f);
    }
    // Where the figure's body, head or pile is, by the name of a part under its model.
    glm::vec3 part(const std::string& who, const std::string& name) const {
        const std::string model =
            who == "Player" || who.find('/') != std::string::npos ? who + "/Model/" : who + "/";
        return at(model + name);
    }
};

// The worker's straw hat, lit or in shade: yellow with some blue in it (the kid's shirt has
// hardly any).
bool straw(glm::u8vec3 c) {
    return c.r > 120 && c.g > 0.8 * c.r && c.b > 0.33 * c.r && c.b < 0.55 * c.r;
}
// The waiter's shirt.
bool shirtWhite(glm::u8vec3 c) {
    return std::min({c.r, c.g, c.b}) > 185 &&
           std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30;
}
bool orangeFruit(glm::u8vec3 c) {
    return c.r > 190 && c.g > 70 && c.g < 170 && c.b < 80;
}
// The cups' white and red sleeves.
bool cup(glm::u8vec3 c) {
    return shirtWhite(c) || (c.r > 150 && c.g < 80 && c.b < 80);
}

TEST(StaffPicture, TheWorkerAndTheWaiterLookLikeNobodyElse) {
    StaffPicture pic;
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(pic);
    pic.seconds(0.5);
    const render::Picture standing = pic.picture("staff-standing");
    ASSERT_EQ(standing.width, 540);
    // The straw hat is the worker's alone; the waiter is the one in a white shirt (others
    // show at most a trim: the jogger's stripes, the grandmother's hair).
    const int hat = pic.around(standing, pic.part(kWorker, "HatCrown"), 12, straw);
    const int shirt = pic.around(standing, pic.part(kWaiter, "Body"), 16, shirtWhite);
    EXPECT_GT(hat, 80);
    EXPECT_GT(shirt, 200);
    EXPECT_EQ(pic.around(standing, pic.part(kWaiter, "Head"), 12, straw), 0);
    EXPECT_LT(pic.around(standing, pic.part(kWorker, "Body"), 16, shirtWhite), shirt / 4);
    for (const char* other : kOthers) {
        SCOPED_TRACE(other);
        EXPECT_EQ(pic.around(standing, pic.part(other, "Head"), 12, straw), 0);
        EXPECT_LT(pic.around(standing, pic.part(other, "Body"), 16, shirtWhite), shirt / 4);
    }

    // Side on, walking towards each other, first empty-handed, then with their piles in front.
    pic.walk(kWorker);
    pic.walk(kWaiter);
    pic.rt->scene.find("WorkerArea")->transform().setLocalEulerAngles({0, 90, 0});
    pic.rt->scene.find("WaiterArea")->transform().setLocalEulerAngles({0, -90, 0});
    pic.seconds(0.6);
    const render::Picture walking = pic.picture("staff-walking");
    for (int i = 0; i < 3; ++i) pic.hand(kWorker).GetItem(&pic.item(SpawnType::oriange));
    for (int i = 0; i < 2; ++i) pic.hand(kWaiter).GetItem(&pic.item(SpawnType::tomato, true));
    pic.seconds(0.6);
    const render::Picture carrying = pic.picture("staff-carrying");
    auto pile = [&](const std::string& who, int index) {
        return pic.rt->scene.find(who + "/Model/Hand")
            ->transform()
            .transformPoint(production::PlayerHand::restingPlace(index));
    };
    for (const auto& [who, index, looks] :
         {std::tuple{kWorker, 1, &orangeFruit}, std::tuple{kWaiter, 0, &cup}}) {
        SCOPED_TRACE(who);
        const glm::vec3 p = pile(who, index);
        EXPECT_GT(pic.around(carrying, p, 10, looks), pic.around(walking, p, 10, looks) + 40);
    }
}

}  // namespace
