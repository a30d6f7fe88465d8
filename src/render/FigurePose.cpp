#include "render/FigurePose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render_data/Animator.h"
#include "platform/scene/GameObject.h"

namespace render {
namespace {

// The words of a name, lower case, split at case changes and non-letters: "LeftLeg" and
// "leg_left" both give {"left", "leg"} in some order, "TableGuide" gives no "leg".
std::vector<std::string> wordsOf(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (!std::isalpha(c)) {
            flush();
            continue;
        }
        const bool startsWord =
            std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
        if (startsWord) flush();
        word += static_cast<char>(std::tolower(c));
    }
    flush();
    return words;
}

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
    s.time = time;
    return s;
}

LimbRole limbRole(const platform::GameObject& part) {
    const std::vector<std::string> words = wordsOf(part.name());
    auto has = [&](std::string_view w) {
        return std::find(words.begin(), words.end(), w) != words.end();
    };
    const bool leg = has("leg");
    const bool arm = !leg && has("arm");
    if (!leg && !arm) return LimbRole::None;
    bool left = part.transform().localPosition().x < 0;
    if (has("left")) left = true;
    if (has("right")) left = false;
    if (leg) return left ? LimbRole::LeftLeg : LimbRole::RightLeg;
    return left ? LimbRole::LeftArm : LimbRole::RightArm;
}

glm::mat4 figureBodyOffset(const FigureState& s) {
    float lift = 0;
    if (s.win && !s.hand)
        lift = 0.35f * static_cast<float>(std::abs(std::sin(s.time * 7.0)));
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
