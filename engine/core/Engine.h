#pragma once
// The runtime: time, the frame loop, scenes, deferred destroys, timed sequences, messages and the
// systems of the other modules. One engine is current at a time (the game's, or a test's).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace vt {

class Behaviour;
class Component;
class GameObject;
class Scene;

struct EngineConfig {
    int screenWidth = 480;
    int screenHeight = 800;
    float fixedDeltaTime = 0.02f;
    // The longest frame the game clock accepts; a longer pause (a debugger, a stalled window) is cut.
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint32_t seed = 1;
};

// Builds a scene as a list of steps; a background load runs one step per frame, so its progress is
// real. Objects made by the steps wake when the scene is activated.
//
// Work that no step waits for (painting pictures the steps already hold) can be handed to
// `whileWaiting`: a background load does one such piece a frame on the frames it would otherwise
// only wait (its steps done, activation not yet allowed), so it neither lengthens the load nor
// changes its progress; whatever is left runs just before the scene activates.
class SceneBuild {
public:
    void step(std::function<void()> work) { steps_.push_back(std::move(work)); }
    void whileWaiting(std::function<void()> work) { waiting_.push_back(std::move(work)); }
    std::size_t size() const { return steps_.size(); }

private:
    friend class Engine;
    std::vector<std::function<void()>> steps_;
    std::vector<std::function<void()>> waiting_;
};
using SceneBuilder = std::function<void(SceneBuild&)>;

struct QueuedMessage {
    std::string objectName;
    std::string method;
    std::string text;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // One whole frame of `realDeltaSeconds` of real time.
    void frame(double realDeltaSeconds);

    // The platform says the application went to the background (or came back): every started
    // behaviour hears it (OnApplicationPause) at once, between frames, once per change.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // ---- time (read through Time) ----
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    std::uint64_t frameCount() const { return frameCount_; }
    // The seed the engine's random source started from (a bot seeds its own from it, leaving the
    // game's sequence alone).
    std::uint32_t seed() const { return seed_; }
    bool inFixedStep() const { return inFixedStep_; }
    std::uint64_t fixedStepCount() const { return fixedStepCount_; }

    // ---- screen ----
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    // The screen's edges that the system covers or cuts (a phone's notch, rounded corners, a home
    // bar), in pixels from each side: bars keep their buttons inside them. None on the desktop.
    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    const Insets& safeInsets() const { return safeInsets_; }
    void setSafeInsets(const Insets& insets);

    // ---- scenes ----
    void registerScene(std::string name, SceneBuilder builder);
    // Forgets a scene's builder (a build without that scene).
    void unregisterScene(std::string_view name);
    bool hasScene(std::string_view name) const;
    // The names of every registered scene, sorted.
    std::vector<std::string> sceneNames() const;
    // Starts a background load; nothing when the name is unknown (logged).
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    // Builds the scene at once and switches to it at the end of the current frame.
    void loadScene(std::string_view name);
    // Builds and switches immediately (start-up and tests, outside a frame).
    bool loadSceneNow(std::string_view name);
    Scene& activeScene() { return *activeScene_; }
    const std::string& activeSceneName() const;
    Scene& persistentScene() { return *persistentScene_; }
    // Every scene that became active, in order.
    const std::vector<std::string>& scenesEntered() const { return scenesEntered_; }
    // Called after each scene activation with the new scene's name.
    void onSceneActivated(std::function<void(const std::string&)> callback) {
        sceneActivatedCallbacks_.push_back(std::move(callback));
    }
    // The scene new root objects go to: the one being built, else the active one.
    Scene& sceneForNewObjects();

    // ---- building prefabs: objects made inside wake together when the outermost build ends ----
    void beginBuild();
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    // ---- systems ----
    template <class T>
    T* system() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T, class... Args>
    T& ensureSystem(Args&&... args) {
        if (T* existing = system<T>()) return *existing;
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        addSystem(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }

    // ---- messages (Application::sendMessage); delivered at the start of the next frame ----
    void queueMessage(QueuedMessage message);
    // Every message queued from outside (the host) is also reported here, for recording.
    void onMessageQueued(std::function<void(const QueuedMessage&)> callback) { messageObserver_ = std::move(callback); }
    // The frame a message queued now is delivered in: this one while its messages are still to come
    // (a host answering as the frame begins), else the next.
    std::uint64_t deliveryFrameOfQueuedMessage() const { return messagesDelivered_ ? frameCount_ + 1 : frameCount_; }

    // ---- quitting ----
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Hash of every object's name, active flag and transform in every loaded scene.
    std::uint64_t stateChecksum() const;

    // Every object in the loaded scenes (persistent first), depth first.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // ---- used by objects and behaviours ----
    void registerNewObject(GameObject* object);
    void queueDestroy(GameObject* object);
    void queueDestroy(Component* component);
    void addLive(Behaviour* behaviour);
    void removeLive(Behaviour* behaviour);
    CoroutineId startCoroutine(Behaviour* owner, Coroutine coroutine);
    void stopCoroutine(Behaviour* owner, CoroutineId id);
    void stopAllCoroutines(Behaviour* owner);
    bool isCoroutineRunning(CoroutineId id) const;
    std::size_t liveBehaviourCount() const { return live_.size() - liveHoles_; }

private:
    struct Task {
        Behaviour* owner = nullptr;
        Coroutine::Handle handle{};
        std::uint64_t id = 0;
        bool killed = false;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<Scene> scene;
        SceneBuild build;
        std::size_t nextStep = 0;
        std::size_t nextWaiting = 0;
        bool resolved = false;
    };

    void addSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    void mergeAddedSystems();
    template <class F>
    void forEachSystem(F&& hook) {
        ++walkingSystems_;
        for (std::size_t i = 0; i < systems_.size(); ++i) hook(*systems_[i]);
        --walkingSystems_;
        if (walkingSystems_ == 0) mergeAddedSystems();
    }
    void wakeUnborn();
    void deliverMessages();
    void runPendingStarts();
    void forEachLive(void (Behaviour::*method)());
    void compactLive();
    void stepCoroutines(CoroutinePhase phase);
    void flushDestroys();
    void advanceLoads();
    bool runBuildStep(PendingLoad& load);
    // Runs the next piece handed to `whileWaiting`; false when none is left.
    bool runWaitingPiece(PendingLoad& load);
    void activate(PendingLoad& load);

    // time
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    float timeScale_ = 1.0f;
    std::uint64_t frameCount_ = 0;
    std::uint32_t seed_ = 1;
    std::uint64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
    bool applicationPaused_ = false;

    Insets safeInsets_{};
    int screenWidth_ = 480;
    int screenHeight_ = 800;

    // scenes
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    std::vector<PendingLoad> loads_;
    Scene* buildingScene_ = nullptr;
    std::vector<std::string> scenesEntered_;
    std::vector<std::function<void(const std::string&)>> sceneActivatedCallbacks_;

    // prefab building
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> unborn_;

    // behaviours
    std::vector<Behaviour*> live_;
    std::size_t liveHoles_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Task> tasks_;
    std::uint64_t nextTaskId_ = 1;

    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::vector<QueuedMessage> messages_;
    std::function<void(const QueuedMessage&)> messageObserver_;
    bool messagesDelivered_ = true;  // this frame's messages have gone out

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<EngineSystem>> addedSystems_;
    int walkingSystems_ = 0;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;

    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace vt
