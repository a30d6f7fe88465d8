#include "render/FigurePose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render_data/Animator.h"
#include "platform/scene/GameObject.h"

namespace render {
namespace {

// Which of "leg", "arm", "left" and "right" are words of a name, split at case changes and
// non-letters and compared without case: "LeftLeg" and "leg_left" both hold "left" and "leg",
// "TableGuide" holds no "leg". Read in place, as every limb is looked at every frame.
struct LimbWords {
    bool leg = false, arm = false, left = false, right = false;

    explicit LimbWords(std::string_view name) {
        for (std::size_t at = 0; at < name.size();) {
            if (!std::isalpha(static_cast<unsigned char>(name[at]))) {
                ++at;
                continue;
            }
            const std::size_t start = at;
            for (++at; at < name.size(); ++at) {
                const auto c = static_cast<unsigned char>(name[at]);
                const bool startsWord =
                    std::isupper(c) && std::islower(static_cast<unsigned char>(name[at - 1]));
                if (!std::isalpha(c) || startsWord) break;
            }
            const std::string_view word = name.substr(start, at - start);
            leg = leg || is(word, "leg");
            arm = arm || is(word, "arm");
            left = left || is(word, "left");
            right = right || is(word, "right");
        }
    }

  private:
    static bool is(std::string_view word, std::string_view lower) {
        return word.size() == lower.size() &&
               std::equal(word.begin(), word.end(), lower.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == y;
               });
    }
};

// Steps per second of a walk: brisk at rest speed, quicker when the game runs the figure.
double stepRate(float speed) {
    const float s = speed > 0 ? speed : 1.f;
    return 9.0 * std::clamp(0.6 + 0.4 * s, 0.8, 1.8);
}

}  // namespace

FigureState FigureState::from(const platform::Animator& a, double time) {
    FigureState s;
    s.speed = a.getFloat("Speed");
    // A figure with no "Move" (a customer) is also walking while it has a speed: a leaving
    // customer walks out on "Speed" alone. Staff never switch "Move" off again, so with "Move"
    // on a "Speed" of 0 is standing.
    const bool drivenByMove = a.bools().count("Move") != 0;
    const bool onMove = a.getBool("Move") && s.speed > 0;
    s.moving = onMove || a.getBool("Walk") || (!drivenByMove && s.speed > 0);
    s.hand = a.getBool("Hand");
    s.win = a.getBool("Win");
    s.sit = a.getBool("Sit") && !s.moving;
    s.time = time;
    return s;
}

LimbRole limbRole(const platform::GameObject& part) {
    const LimbWords words(part.name());
    const bool leg = words.leg;
    const bool arm = !leg && words.arm;
    if (!leg && !arm) return LimbRole::None;
    bool left = part.transform().localPosition().x < 0;
    if (words.left) left = true;
    if (words.right) left = false;
    if (leg) return left ? LimbRole::LeftLeg : LimbRole::RightLeg;
    return left ? LimbRole::LeftArm : LimbRole::RightArm;
}

glm::mat4 figureBodyOffset(const FigureState& s) {
    float lift = s.sit ? -kSeatDrop : 0.f;
    if (s.win && !s.hand)
        lift += 0.35f * static_cast<float>(std::abs(std::sin(s.time * 7.0)));
    else if (s.moving)
        lift = 0.05f * static_cast<float>(std::abs(std::sin(s.time * stepRate(s.speed))));
    return glm::translate(glm::mat4(1.f), glm::vec3(0, lift, 0));
}

float limbSwingDegrees(const FigureState& s, LimbRole role) {
    if (role == LimbRole::None) return 0;
    const bool arm = role == LimbRole::LeftArm || role == LimbRole::RightArm;
    const bool left = role == LimbRole::LeftLeg || role == LimbRole::LeftArm;
    if (arm && s.hand) return 80.f;  // held forward, carrying (a cheer ends once hands are full)
    if (arm && s.win) return 160.f;  // both arms up
    if (!arm && s.sit) return kSeatedLegDegrees;
    if (!s.moving) return 0;
    const float wave = static_cast<float>(std::sin(s.time * stepRate(s.speed)));
    // A leg and the arm on the same side swing in opposite phase; left and right alternate.
    const float phase = (left ? 1.f : -1.f) * (arm ? -1.f : 1.f);
    return (arm ? 30.f : 35.f) * wave * phase;
}

glm::mat4 swingAboutTop(const glm::mat4& local, float forwardDegrees) {
    if (forwardDegrees == 0) return local;
    // The limb's shape spans local y -0.5..0.5; its top end in the parent's space.
    const glm::vec3 top = glm::vec3(local * glm::vec4(0, 0.5f, 0, 1));
    const glm::vec3 axis = glm::normalize(glm::vec3(local[0]));
    // A turn about +x by a negative angle carries a hanging limb's bottom towards +z.
    const glm::mat4 turn = glm::rotate(glm::mat4(1.f), glm::radians(-forwardDegrees), axis);
    return glm::translate(glm::mat4(1.f), top) * turn * glm::translate(glm::mat4(1.f), -top) *
           local;
}

float knifeCutDegrees(bool cutting, double sinceCut) {
    // The game holds "Cut" for a tenth of a second, shorter than a stroke: the stroke that
    // began still ends, and further ones follow only while the parameter stays on.
    if (!(sinceCut >= 0) || (!cutting && sinceCut >= kKnifeStrokeSeconds)) return 0;
    const double t = std::fmod(sinceCut, kKnifeStrokeSeconds) / kKnifeStrokeSeconds;
    const double down = t < 0.3 ? t / 0.3 : 1.0 - (t - 0.3) / 0.7;
    return static_cast<float>(45.0 * down);
}

}  // namespace render
