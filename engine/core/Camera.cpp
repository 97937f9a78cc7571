/*
 * Converts points between the world and the screen, and keeps the list of enabled cameras that
 * main() and allCameras() read. Going out, a world point passes through the view matrix, the
 * projection and the divide by w to 0..1 viewport units, then to pixels. Coming back, a pixel is
 * unprojected at two depths to form a ray, and screenToWorldPoint walks along that ray.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Screen.h"

namespace vt {
namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { enabledCameras().push_back(this); }

void Camera::OnDisable() {
    auto& cams = enabledCameras();
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

// The list is in order of enabling, so with several tagged cameras the one enabled longest wins,
// whatever its depth.
Camera* Camera::main() {
    for (Camera* c : enabledCameras()) {
        if (c->gameObject().compareTag("MainCamera")) return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    static std::vector<Camera*> sorted;
    sorted.assign(enabledCameras().begin(), enabledCameras().end());
    insertionSort(sorted.begin(), sorted.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A rectangle without height gives 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float halfH = orthographicSize;
        // With orthographicSize 5 on a 1600x900 area, halfH is 5 and halfW about 8.89.
        const float halfW = halfH * aspect();
        return glm::ortho(-halfW, halfW, -halfH, halfH, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

// Uses position and rotation but not scale. The camera faces +z in its own space, so z is flipped
// after the inverse: a point 10 units ahead gets view z -10, which worldToViewportPoint negates
// back to 10.
Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1.0f), Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(cameraToWorld);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // Keeps the divide finite for a point level with a perspective camera. Behind it w is negative
    // and x and y come out mirrored, so callers need to check that the returned z is positive.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 v = worldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Ray ray = screenPointToRay({screen.x, screen.y});
    // The point on the ray whose distance in front of the camera is screen.z.
    const float along = glm::dot(ray.direction, transform().forward());
    if (std::abs(along) < 1e-9f) return ray.origin;
    // The ray starts on the near plane and runs straight ahead, so that distance is already
    // covered: z 10 with near 0.3 leaves 9.7.
    if (orthographic) return ray.origin + ray.direction * (screen.z - nearClipPlane);
    const Vec3 camPos = transform().position();
    // Off-centre rays are slanted, so the remaining depth is divided by the cosine to forward. At
    // the top middle of a 60 degree view, z 10 and near 0.3 give 9.7 / 0.866, about 11.2.
    const float t = (screen.z - glm::dot(ray.origin - camPos, transform().forward())) / along;
    return ray.origin + ray.direction * t;
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Rect r = pixelRect();
    // Maps pixels to -1..1: x 1440 in a 1920 wide area starting at 0 gives 0.75 * 2 - 1 = 0.5. An
    // empty area falls back to the centre.
    const float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    const Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vec4 nearPoint = inv * Vec4(nx, ny, -1.0f, 1.0f);
    Vec4 farPoint = inv * Vec4(nx, ny, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = Vec3(nearPoint);
    ray.direction = glm::normalize(Vec3(farPoint - nearPoint));
    return ray;
}

}  // namespace vt
