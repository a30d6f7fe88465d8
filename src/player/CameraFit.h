#pragma once

#include "platform/registry/ComponentRegistry.h"

namespace player {

// Fits the follow camera to the screen's shape. On a portrait phone the camera looks a little
// ahead of the character, which then stands in the lower part of the screen with the way ahead
// in view; on a wide window the view narrows so that it spans the room, not the lawn around it.
// Sits on the camera object under the player's camera rig; the rig itself (which the camera
// move flies) is left alone.
class CameraFit : public platform::Component {
  public:
    float fieldOfView = 50.f;  // vertical, on a screen no wider than tall
    float halfWidth = 0.55f;   // the tangent of half the widest horizontal view
    float lead = 0.4f;         // how far ahead it looks, as a share of half the view

    void lateUpdate() override;

    static void describe(platform::Fields<CameraFit>& f) {
        f.field("fieldOfView", &CameraFit::fieldOfView)
            .field("halfWidth", &CameraFit::halfWidth)
            .field("lead", &CameraFit::lead);
    }
};

}  // namespace player
