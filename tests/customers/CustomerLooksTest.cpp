/*
 * Checks two visual rules of customers: one that stands still turns to face the player while a
 * walking or leaving one keeps its heading, and an emoji shows a single picture. The first test
 * sets the animator's parameters by hand, moves the player about and compares the heading error
 * before and after 1.5 seconds. The second makes many copies of one template and counts their
 * active pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "customers/ServiceScene.h"
#include "player/PlayerMove.h"

namespace customers_test {
namespace {

// Degrees between the customer's forward and the direction to the player, on the ground.
float headingError(const platform::GameObject& customer, const platform::GameObject& player) {
    glm::vec3 to = player.transform().position() - customer.transform().position();
    to.y = 0;
    glm::vec3 forward = customer.transform().forward();
    forward.y = 0;
    const float c = glm::dot(glm::normalize(to), glm::normalize(forward));
    // Rounding can push the cosine of two unit vectors just past 1, where acos gives NaN, so it is
    // clamped first.
    return glm::degrees(std::acos(std::clamp(c, -1.f, 1.f)));
}

TEST(CustomerLooks, AStandingCustomerFacesThePlayerWhereverItGoes) {
    ServiceScene s(1, 1);
    platform::GameObject& player = s.r.scene.createObject("Player");
    player.addComponent<player::PlayerMove>();
    platform::GameObject& customer =
        s.r.scene.instantiate(s.r.resources.loadTemplate("templates/customers/Grandma"));
    auto* anm = customer.getComponent<platform::Animator>();

    struct Case {
        const char* what;
        bool walk;
        float speed;
        bool turns;
    };
    for (const Case c : {Case{"standing", false, 0.f, true}, Case{"walking", true, 0.f, false},
                         Case{"leaving", false, 0.6f, false}}) {
        SCOPED_TRACE(c.what);
        // The case before may have left the customer turned, so each case starts from the same
        // heading.
        customer.transform().setRotation(glm::quat(1, 0, 0, 0));  // facing +z
        anm->setBool("Walk", c.walk);
        anm->setFloat("Speed", c.speed);
        for (const glm::vec3 at : {glm::vec3(5, 0, 0), glm::vec3(0, 0, -5), glm::vec3(-3, 0, 4)}) {
            player.transform().setPosition(at);
            // Measured after the player has moved, so that any later change comes from the
            // customer alone.
            const float before = headingError(customer, player);
            s.seconds(1.5);
            if (c.turns) {
                EXPECT_LT(headingError(customer, player), 1.f);
                EXPECT_NEAR(customer.transform().up().y, 1.f, 1e-5f)
                    << "it turns about the vertical";
            } else {
                EXPECT_NEAR(headingError(customer, player), before, 1e-3f);
            }
        }
    }
}

TEST(CustomerLooks, EveryEmojiShowsExactlyOneOfItsPictures) {
    ServiceScene s(1, 1);
    const platform::GameObject& emoji = s.r.resources.loadTemplate("templates/customers/Emoji");
    ASSERT_GE(emoji.childCount(), 2u);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        platform::GameObject& shown = s.r.scene.instantiate(emoji);
        int active = 0;
        for (const auto& picture : shown.children())
            if (picture->activeSelf()) {
                ++active;
                seen.insert(picture->name());
            }
        EXPECT_EQ(active, 1);
    }
    // The set holds names, so two pictures with the same name would count as one and fail here.
    EXPECT_EQ(seen.size(), emoji.childCount()) << "each picture turns up";
}

}  // namespace
}  // namespace customers_test
