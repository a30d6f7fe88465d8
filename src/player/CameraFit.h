#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace player {

// Fits the follow camera to the screen's shape. On a portrait phone the view is a little wider
// and looks ahead, so the character stands in the lower part of the screen with the way ahead
// in view; on a wide window the view spans the room, not the lawn around it, and looks less far
// ahead, so the tables at the front stay on the screen. Sideways the camera keeps to the room:
// it follows the character until the view would show more than `margin` past a side wall, and
// a room narrower than the view stays centred. Near the far wall, where nothing lies ahead, the
// camera draws back (by `mostBack` at most, so the character stays large) to keep the wall at
// `farWall` of the screen's height or above, `wideFarWall` on a wide screen, which shows less of
// the distance: the view then shows the room behind the character, not the street beyond.
//
// Sideways it also leans ahead, by `lean` of half the view's width at most: while the guide
// arrow shows, as far as brings its target into view (the next step of the guide may lie across
// the room), otherwise the way the character walks, so what one walks towards comes into view
// sooner. The lean eases in and out over about `leanSeconds`.
//
// Sits on the camera object under the player's camera rig; the rig itself (which the camera
// move flies) is left alone. The room is the floor `Arena/Ground` of the level the player
// stands in.
class CameraFit : public platform::Component {
  public:
    float fieldOfView = 60.f;   // vertical, on a screen no wider than tall
    float halfWidth = 0.6f;     // the tangent of half the widest horizontal view
    float lead = 0.43f;         // how far ahead it looks upright, as a share of half the view
    float wideLead = 0.f;       // the same on a screen half again as wide as tall, or wider
    float margin = 1.5f;        // world units the view may show past a side wall
    float farWall = 0.62f;      // the lowest the far wall may stand, as a share of the height
    float wideFarWall = 0.92f;  // the same on a wide screen
    float mostBack = 3.f;       // world units the camera draws back at most
    float lean = 0.5f;          // the widest sideways lean, as a share of half the view's width
    float leanSeconds = 0.6f;
    float walkSpeed = 4.f;  // world units a second at which the lean is full

    void lateUpdate() override;

    static void describe(platform::Fields<CameraFit>& f) {
        f.field("fieldOfView", &CameraFit::fieldOfView)
            .field("halfWidth", &CameraFit::halfWidth)
            .field("lead", &CameraFit::lead)
            .field("wideLead", &CameraFit::wideLead)
            .field("margin", &CameraFit::margin)
            .field("farWall", &CameraFit::farWall)
            .field("wideFarWall", &CameraFit::wideFarWall)
            .field("mostBack", &CameraFit::mostBack)
            .field("lean", &CameraFit::lean)
            .field("leanSeconds", &CameraFit::leanSeconds)
            .field("walkSpeed", &CameraFit::walkSpeed);
    }

  private:
    const platform::GameObject* floor();
    // How far sideways, in world units, the camera stands from the rig's own place.
    float keepToRoom(float fieldOfViewNow, float aspect);
    // The share of the widest lean wanted now, -1 (left) to 1 (right), with `half` the view's
    // half width where the character stands.
    float leanWanted(const platform::GameObject& player, float half);
    // How far back, in world units, the camera stands so that the far wall is not too low.
    float drawBack(float fieldOfViewNow);

    platform::Ref<platform::GameObject> floor_;
    float wallShare_ = 0.f;
    float lean_ = 0.f;  // the current lean, as a share of the widest
    float lastX_ = 0.f;
    bool seen_ = false;
};

}  // namespace player
