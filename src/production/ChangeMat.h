#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/scene/Ref.h"

namespace production {

// Scrolls the texture of its object's surface (the juicer's conveyor belt) with the game clock.
class ChangeMat : public platform::Component {
  public:
    platform::Ref<platform::MeshRenderer> mat;
    float speed = 3.f;

    void start() override;
    void update() override;

    static void describe(platform::Fields<ChangeMat>& f) {
        f.field("mat", &ChangeMat::mat).field("speed", &ChangeMat::speed);
    }
};

}  // namespace production
