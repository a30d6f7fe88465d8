/*
 * Stores a scene object's local position, rotation and scale and works out its world values on
 * demand. Setters end in local(), which reports the move and marks this transform and those below
 * it stale. The cached getters then recompute one kind of value at a time, going up through the
 * parents, and clear that kind's bit. World setters convert into the parent's space and hand over
 * to the local setters.
 */
#include "platform/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace platform {
namespace {

float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (d < 0.f) d += 360.f;
    // A tiny negative angle plus 360 can round to 360 itself, which is outside the range; it reads
    // as 0 instead.
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
}

}  // namespace

void Transform::local() {
    // Reported on each set, even when worldChanged() stops at once because nothing was read since
    // the last change.
    owner_->noteMoved();
    worldChanged();
}

void Transform::worldChanged() {
    // Only fully stale values end the walk. After a read of the matrix alone `stale_` is 6, and
    // the children may hold a matrix that has to be dropped.
    if (stale_ == kAllStale) return;
    stale_ = kAllStale;
    for (const auto& child : owner_->children()) child->transform().worldChanged();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    local();
}

void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    local();
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    local();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    local();
}

const glm::mat4& Transform::cachedWorldMatrix() const {
    if (stale_ & kMatrixStale) {
        const Transform* p = parent();
        // Reading the parent through its cache clears the parent's bit too, so a fresh child never
        // sits below a parent stale in the same kind. The early return in worldChanged() depends
        // on this.
        worldMatrix_ = p ? p->cachedWorldMatrix() * localMatrix() : localMatrix();
        stale_ &= std::uint8_t(~kMatrixStale);
    }
    return worldMatrix_;
}

const glm::quat& Transform::cachedRotation() const {
    if (stale_ & kRotationStale) {
        const Transform* p = parent();
        worldRotation_ = p ? p->cachedRotation() * localRotation_ : localRotation_;
        stale_ &= std::uint8_t(~kRotationStale);
    }
    return worldRotation_;
}

const glm::vec3& Transform::cachedLossyScale() const {
    if (stale_ & kScaleStale) {
        const Transform* p = parent();
        // Multiplies axis by axis and ignores rotation. Below a parent scaled (2, 1, 1), a child
        // turned 90 degrees about z still reports (2, 1, 1), though its y axis is the one
        // stretched.
        lossyScale_ = p ? p->cachedLossyScale() * localScale_ : localScale_;
        stale_ &= std::uint8_t(~kScaleStale);
    }
    return lossyScale_;
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::worldMatrix() const {
    return cachedWorldMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    return cachedRotation();
}

glm::vec3 Transform::lossyScale() const {
    return cachedLossyScale();
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    // World is parent times local, so the parent's inverse goes on the left: 120 degrees about y
    // below a parent at 90 gives a local 30.
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    // Needs an invertible matrix, so no scale of zero on this transform or an ancestor.
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.f));
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no direction; the present rotation stays, where
    // lookRotation() would give identity.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}

glm::quat Transform::quatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::eulerFromQuat(const glm::quat& q) {
    // M = Ry * Rx * Rz; glm matrices are column-major, so M(row, col) = m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element equals -sin(x).
    const float m12 = m[2][1];
    float x, y, z;
    // Beyond this limit x is within about 0.26 degrees of straight up or down, and the atan2
    // arguments below, which all carry a factor cos(x), come close to zero.
    if (std::fabs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = m12 < 0.f ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Here y and z turn about the same line, so z is set to 0 and y takes the whole turn: (90,
        // 50, 20) reads back as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

glm::quat Transform::lookRotation(const glm::vec3& direction, const glm::vec3& up) {
    if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along `up`: any right axis will do; pick one that is stable.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Still zero when `f` lies along z; x is then at a right angle to it.
        if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace platform
