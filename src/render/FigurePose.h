#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace render {

// How a figure or a knife moves, drawn from its Animator's parameters and the game clock.
// Nothing here writes to the scene: the renderer multiplies these into the matrices it draws.
//
// Rig "figure": the Animator's object is the figure. Its descendants named with "Leg" or
// "Arm" (any case; "Left"/"Right" in the name, else the side of their local x) swing about
// their top end: legs and arms in opposite phase while "Move" is on with a "Speed" above 0
// (or "Walk" is on), faster with "Speed" (a figure without a "Move" parameter also walks while
// "Speed" is above 0); arms
// held forward while "Hand" is on; a hop with arms up while "Win" is on and "Hand" is not;
// seated, lower by kSeatDrop with the legs forward, while "Sit" is on and it is not walking.
// Rig "knife": each time "Cut" turns on the knife makes one whole stroke, turning about its
// local x (tip down) and back, and goes on chopping while "Cut" stays on.
enum class LimbRole { None, LeftLeg, RightLeg, LeftArm, RightArm };

struct FigureState {
    bool moving = false;
    float speed = 0;
    bool hand = false;
    bool win = false;
    bool sit = false;
    double time = 0;

    static FigureState from(const platform::Animator& animator, double time);
};

inline constexpr float kSeatDrop = 0.25f;
inline constexpr float kSeatedLegDegrees = 70.f;

LimbRole limbRole(const platform::GameObject& part);

// The figure's whole-body offset (a bob in its walk, a hop for "Win"), in its parent's space.
glm::mat4 figureBodyOffset(const FigureState& state);
// The limb's swing in degrees about its local x; positive swings it forward (+z).
float limbSwingDegrees(const FigureState& state, LimbRole role);
// Turns a limb's local matrix about its top end (the local +y end of its shape).
glm::mat4 swingAboutTop(const glm::mat4& localMatrix, float forwardDegrees);
// Seconds of one knife stroke: a quick chop down and a slower lift.
inline constexpr double kKnifeStrokeSeconds = 0.3;
// The knife's turn about its local x, 0 at rest, `sinceCut` seconds after "Cut" last turned on
// (infinity for a knife that never cut).
float knifeCutDegrees(bool cutting, double sinceCut);

}  // namespace render
