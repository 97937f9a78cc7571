/*
 * Registers one small scene, built in two steps, and gives its name as the one to boot into. The
 * first step sets up the camera and light, the second the box with its turning behaviour. Nothing
 * is created at registration; the objects appear when the scene is built. The command line options
 * are ignored here.
 */
#include <memory>

#include "app/Game.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

// Until the game's boot scene exists, a plain scene runs: a camera, a light and a turning box.
namespace vt::app {
namespace {

class Turn : public Behaviour {
public:
    // Scaling by the frame's length keeps the turn at 40 a second at any frame rate: a frame of
    // 0.02 s turns the box by 0.8.
    void Update() override { transform().rotate({0.0f, 40.0f * Time::deltaTime(), 0.0f}, true); }
};

}  // namespace

void registerGame(Engine& engine, const Options&) {
    engine.registerScene("Scene_Empty", [](SceneBuild& build) {
        build.step([] {
            GameObject* cam = GameObject::create("Main Camera");
            cam->setTag("MainCamera");
            cam->addComponent<Camera>();
            cam->transform().setPosition({0.0f, 1.0f, -4.0f});
            cam->transform().lookAt({0.0f, 0.0f, 0.0f});
            GameObject* light = GameObject::create("Directional Light");
            light->addComponent<Light>();
            light->transform().setEulerAngles({50.0f, -30.0f, 0.0f});
        });
        build.step([] {
            GameObject* box = GameObject::create("Box");
            box->addComponent<MeshRenderer>(MeshBuilder::box(Vec3{1.2f}),
                                            Material::lit(Color::rgba(0.85f, 0.55f, 0.2f)));
            box->addComponent<Turn>();
        });
    });
}

// Must match the name given to registerScene above: RunLoop::start loads the boot scene by this
// name and ends the run with 1 if that fails.
std::string bootScene() { return "Scene_Empty"; }

}  // namespace vt::app
