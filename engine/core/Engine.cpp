/*
 * Drives the game: frame moves the clocks on, then calls systems, behaviours, timed sequences,
 * queued destruction and scene loads in a fixed order. Live behaviours share one list, and a new
 * one also waits in a second list for its Start. Removal is marked first and carried out later:
 * slots become null, sequences are flagged as killed, destroyed objects are queued. This lets
 * hooks add and drop behaviours or sequences while a walk over them goes on. Scenes are built
 * piece by piece beside the running one and take its place in activate.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace vt {
namespace {
// The engine made last. Its constructor keeps the one before in previous_ and its destructor puts
// that back, so engines that overlap must be destroyed in the reverse order of their making.
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config)
    : fixedDeltaTime_(config.fixedDeltaTime),
      maximumDeltaTime_(config.maximumDeltaTime),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight),
      previous_(g_current) {
    g_current = this;
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    activeScene_ = std::make_unique<Scene>("Untitled");
    seed_ = config.seed;
    Random::seed(config.seed);
}

Engine::~Engine() {
    // Lifecycles end while every system is still there to hear about it.
    loads_.clear();
    activeScene_->destroyAll();
    persistentScene_->destroyAll();
    activeScene_.reset();
    persistentScene_.reset();
    // startCoroutine released these handles from their Coroutine objects, so the frames still left
    // have to be destroyed by hand.
    for (Task& t : tasks_) {
        if (t.handle) t.handle.destroy();
    }
    tasks_.clear();
    // The index holds plain pointers into systems_, so it is emptied first. The systems then go
    // from the back of the sorted list, highest order first.
    systemIndex_.clear();
    while (!systems_.empty()) systems_.pop_back();
    addedSystems_.clear();
    g_current = previous_;
}

Engine& Engine::current() { return *g_current; }
Engine* Engine::currentOrNull() { return g_current; }

// With a step of zero the fixed-step loop in frame would never end, so zero and negative values
// are ignored and the old step stays.
void Engine::setFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) fixedDeltaTime_ = seconds;
}

void Engine::setTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Engine::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Engine::setSafeInsets(const Insets& insets) {
    safeInsets_ = Insets{std::max(0, insets.left), std::max(0, insets.top), std::max(0, insets.right),
                         std::max(0, insets.bottom)};
}

// ---------------------------------------------------------------- frame loop

void Engine::frame(double realDeltaSeconds) {
    ++frameCount_;
    messagesDelivered_ = false;
    // Clocks add up in double precision, so hours of frames do not drift.
    const double real = std::clamp(realDeltaSeconds, 0.0, static_cast<double>(maximumDeltaTime_));
    // The real delta is capped before it is scaled, so a long stall is partly lost to both clocks.
    // With a maximum of 0.1, a stall of 2 seconds at time scale 0.5 adds 0.1 to the unscaled time
    // and 0.05 to game time.
    const double scaled = real * static_cast<double>(timeScale_);
    unscaledDeltaTime_ = static_cast<float>(real);
    unscaledTime_ += real;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;

    // 1. input and host messages
    forEachSystem([](EngineSystem& s) { s.beginFrame(); });
    // Messages go out before the pending starts: a live behaviour can get a message before its own
    // Start, and one enabled by a handler still starts in this frame.
    deliverMessages();
    runPendingStarts();

    // 2. fixed steps, as many as game time has moved on
    const double step = fixedDeltaTime_;
    // With a step of 0.02 and game time 0.05 ahead, two steps run and 0.01 is left for later
    // frames. The small tolerance lets a step run when rounding has left time_ a hair short of it.
    while (fixedTime_ + step <= time_ + 1e-9) {
        fixedTime_ += step;
        ++fixedStepCount_;
        inFixedStep_ = true;
        forEachLive(&Behaviour::FixedUpdate);
        forEachSystem([this](EngineSystem& s) { s.fixedStep(fixedDeltaTime_); });
        inFixedStep_ = false;
    }

    // 3. per-frame logic
    runPendingStarts();
    forEachLive(&Behaviour::Update);
    stepCoroutines(CoroutinePhase::Update);
    forEachSystem([this](EngineSystem& s) { s.animate(deltaTime_, unscaledDeltaTime_); });
    forEachLive(&Behaviour::LateUpdate);

    // 4. drawing, end of frame
    forEachSystem([](EngineSystem& s) { s.render(); });
    stepCoroutines(CoroutinePhase::EndOfFrame);
    // The first flush ends what this frame destroyed before a load moves on. The second takes what
    // build pieces, or hooks run by a scene change, have queued since.
    flushDestroys();
    advanceLoads();
    flushDestroys();
    forEachSystem([](EngineSystem& s) { s.endFrame(); });
}

// Setting the state it already has calls no hook. As in forEachLive, behaviours that have not
// started, or that a hook enables during the walk, are not told.
void Engine::setApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = live_[i];
        if (b && b->started_) b->OnApplicationPause(paused);
    }
    compactLive();
}

void Engine::forEachLive(void (Behaviour::*method)()) {
    // Behaviours enabled during the walk wait for the next frame (they have not started yet).
    const std::size_t count = live_.size();
    // Walked by index, because a call may append to live_ and move its storage. A behaviour
    // removed meanwhile leaves a null slot, so the others keep their places and none is skipped or
    // called twice.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = live_[i];
        if (b && b->started_) (b->*method)();
    }
    compactLive();
}

// Closes the gaps once a walk is over, keeping the order. From A, null, B the list becomes A, B,
// and B's updateSlot_ goes from 2 to 1; without that update removeLive would clear the wrong slot.
void Engine::compactLive() {
    if (liveHoles_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (Behaviour* b = live_[i]) {
            b->updateSlot_ = static_cast<int>(out);
            live_[out++] = b;
        }
    }
    live_.resize(out);
    liveHoles_ = 0;
}

void Engine::addLive(Behaviour* b) {
    if (b->updateSlot_ >= 0) return;
    b->updateSlot_ = static_cast<int>(live_.size());
    live_.push_back(b);
    // A behaviour that is enabled again after its Start goes back into the list but is not queued,
    // so Start runs once in its life.
    if (!b->started_) pendingStart_.emplace_back(b);
}

void Engine::removeLive(Behaviour* b) {
    if (b->updateSlot_ < 0) return;
    live_[static_cast<std::size_t>(b->updateSlot_)] = nullptr;
    b->updateSlot_ = -1;
    ++liveHoles_;
}

void Engine::runPendingStarts() {
    // Start may enable more behaviours; they start in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        // One that was disabled and enabled again before its Start is queued twice; the started_
        // test drops the second entry. Setting started_ before the call keeps a nested pass from
        // starting it again.
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->Start();
    }
    // Those still disabled stay pending until they are enabled again (addLive queues them anew).
    pendingStart_.clear();
}

// ---------------------------------------------------------------- timed sequences

CoroutineId Engine::startCoroutine(Behaviour* owner, Coroutine coroutine) {
    Coroutine::Handle handle = coroutine.release();
    if (!handle) return {};
    const std::uint64_t id = nextTaskId_++;
    // The task is listed before the body runs, so the body can already be stopped through its
    // owner. The body may also start other sequences and move the vector, which is why the task is
    // looked up by id afterwards.
    tasks_.push_back(Task{owner, handle, id, false});
    ++owner->coroutineCount_;
    startCoroutineBody(handle);
    // The body may have finished at once, or been stopped by what it did.
    for (Task& t : tasks_) {
        if (t.id == id) {
            if (!t.killed && handle.promise().finished) {
                t.killed = true;
                --owner->coroutineCount_;
            }
            break;
        }
    }
    return CoroutineId{id};
}

// Only marks the task, since a sequence may be stopping itself and its frame is then still
// running. stepCoroutines frees it later. An id that belongs to another owner has no effect.
void Engine::stopCoroutine(Behaviour* owner, CoroutineId id) {
    for (Task& t : tasks_) {
        if (t.id == id.value && t.owner == owner && !t.killed) {
            t.killed = true;
            --owner->coroutineCount_;
            return;
        }
    }
}

void Engine::stopAllCoroutines(Behaviour* owner) {
    if (owner->coroutineCount_ == 0) return;
    for (Task& t : tasks_) {
        if (t.owner == owner && !t.killed) t.killed = true;
    }
    owner->coroutineCount_ = 0;
}

bool Engine::isCoroutineRunning(CoroutineId id) const {
    for (const Task& t : tasks_) {
        if (t.id == id.value) return !t.killed;
    }
    return false;
}

void Engine::stepCoroutines(CoroutinePhase phase) {
    // Sequences started during this pass lie beyond count. They have already run up to their first
    // wait, so they are first looked at in the next pass.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tasks_[i].killed) continue;
        const Coroutine::Handle handle = tasks_[i].handle;
        const bool finished = stepCoroutine(handle, phase);
        // The vector may have grown while the sequence ran; index again.
        Task& t = tasks_[i];
        if (finished && !t.killed) {
            t.killed = true;
            --t.owner->coroutineCount_;
        }
    }
    // Frames of stopped sequences go only now, when none of them is running.
    auto dead = std::remove_if(tasks_.begin(), tasks_.end(), [](Task& t) {
        if (!t.killed) return false;
        if (t.handle) t.handle.destroy();
        t.handle = {};
        return true;
    });
    tasks_.erase(dead, tasks_.end());
}

// ---------------------------------------------------------------- objects

void Engine::beginBuild() { ++buildDepth_; }

// Builds nest, and just the outermost end wakes objects: going from depth 2 to 1 returns early,
// going from 1 to 0 wakes them. An end without a begin is ignored.
void Engine::endBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    wakeUnborn();
}

void Engine::wakeUnborn() {
    // The list is moved out first because hooks run by birth may open builds of their own and
    // queue more objects while this loop is walking.
    std::vector<Ref<GameObject>> born = std::move(unborn_);
    unborn_.clear();
    for (const auto& ref : born) {
        GameObject* o = ref.get();
        if (!o || o->isBorn()) continue;
        if (o->parent() && !o->parent()->isBorn()) continue;  // wakes with its parent
        o->birth();
    }
}

void Engine::registerNewObject(GameObject* object) {
    // Under a parent still being built: it wakes with that parent.
    if (object->parent() && !object->parent()->isBorn()) return;
    // A root of a scene being built: it wakes when the scene is activated.
    if (!object->parent() && buildingScene_) return;
    // Inside a build (a prefab, or a scene step adding to an object that lives already): it wakes
    // when the build is over.
    if (buildDepth_ > 0) {
        // runBuildStep raises buildDepth_ around each step, so a child that a step gives to a
        // living parent lands here and wakes once the depth is back at 0, without waiting for the
        // scene's activation.
        unborn_.emplace_back(object);
        return;
    }
    object->birth();
}

// buildingScene_ is set just while one build piece runs, so objects the running game makes between
// pieces still go to the active scene.
Scene& Engine::sceneForNewObjects() { return buildingScene_ ? *buildingScene_ : *activeScene_; }

void Engine::queueDestroy(GameObject* object) { destroyObjects_.emplace_back(object); }
void Engine::queueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

void Engine::flushDestroys() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Both queues are moved out before they are walked, because hooks may queue more and would
        // otherwise change the vector under the loop. The outer loop picks up those additions.
        std::vector<Ref<Component>> components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (const auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            c->destroyNow();
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Ref<GameObject>> objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (const auto& ref : objects) {
            GameObject* o = ref.get();
            if (!o) continue;
            o->destroyTree();
            // destroyTree is called while the object still hangs in its tree. Its parent or its
            // scene then hands over ownership, and the reset below frees it.
            std::unique_ptr<GameObject> owned;
            if (o->parent()) {
                owned = o->parent()->detachChild(o);
            } else if (o->scene_) {
                owned = o->scene_->release(o);
            }
            owned.reset();
        }
    }
}

// Visits parents before their children and the persistent scene before the active one, inactive
// objects included. Scenes still loading are left out.
void Engine::forEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    for (Scene* s : {persistentScene_.get(), activeScene_.get()}) {
        if (!s) continue;
        for (std::size_t i = 0; i < s->rootCount(); ++i) walk(*s->root(i));
    }
}

// ---------------------------------------------------------------- systems and messages

void Engine::addSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    // The index knows the system at once, even while its place in the loop is pending. The plain
    // pointer stays good, as moving the unique_ptr does not move the system itself.
    systemIndex_[type] = system.get();
    // A system made from inside a hook (a collider enabled by a tween callback) joins the loop
    // after the walk over the list is done.
    addedSystems_.push_back(std::move(system));
    if (walkingSystems_ == 0) mergeAddedSystems();
}

void Engine::mergeAddedSystems() {
    if (addedSystems_.empty()) return;
    for (auto& added : addedSystems_) systems_.push_back(std::move(added));
    addedSystems_.clear();
    insertionSort(systems_.begin(), systems_.end(), [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

void Engine::queueMessage(QueuedMessage message) {
    // The observer must see the message before the next line moves its strings away.
    if (messageObserver_) messageObserver_(message);
    messages_.push_back(std::move(message));
}

void Engine::deliverMessages() {
    // From here on a message queued (by a handler of this batch) waits for the next frame.
    messagesDelivered_ = true;
    if (messages_.empty()) return;
    std::vector<QueuedMessage> batch = std::move(messages_);
    messages_.clear();
    for (const QueuedMessage& m : batch) {
        // The name is looked up at delivery, not when the message was queued, so a target that has
        // gone by then ends in the warning below. The first live behaviour to return true ends the
        // search.
        GameObject* target = GameObject::find(m.objectName);
        bool handled = false;
        if (target) {
            for (std::size_t i = 0; i < target->components().size() && !handled; ++i) {
                auto* b = dynamic_cast<Behaviour*>(target->components()[i].get());
                if (b && b->isActiveAndEnabled()) handled = b->OnMessage(m.method, m.text);
            }
        }
        if (!handled) {
            Log::warningf("SendMessage %s.%s has no receiver", m.objectName.c_str(), m.method.c_str());
        }
    }
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

void Engine::unregisterScene(std::string_view name) { builders_.erase(std::string(name)); }

bool Engine::hasScene(std::string_view name) const { return builders_.count(std::string(name)) > 0; }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

const std::string& Engine::activeSceneName() const { return activeScene_->name(); }

// Nothing is built here: the load joins the end of loads_, where advanceLoads works on the front
// one. An unknown name gives null, which callers have to test for.
std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view name) {
    auto it = builders_.find(std::string(name));
    if (it == builders_.end()) {
        Log::errorf("Scene \"%.*s\" is not known", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    PendingLoad load;
    load.operation = std::make_shared<AsyncOperation>(std::string(name));
    load.scene = std::make_unique<Scene>(std::string(name));
    loads_.push_back(std::move(load));
    return loads_.back().operation;
}

// Builds the whole scene before returning but leaves the swap to advanceLoads at the end of a
// frame, behind any loads queued earlier.
void Engine::loadScene(std::string_view name) {
    auto op = loadSceneAsync(name);
    if (!op) return;
    PendingLoad& load = loads_.back();
    while (runBuildStep(load)) {
    }
    while (runWaitingPiece(load)) {
    }
}

bool Engine::loadSceneNow(std::string_view name) {
    auto op = loadSceneAsync(name);
    if (!op) return false;
    // Taken off the list so that advanceLoads never sees it. The swap happens before this returns,
    // and the old scene is destroyed with it, so pointers to its objects are dead afterwards.
    PendingLoad load = std::move(loads_.back());
    loads_.pop_back();
    while (runBuildStep(load)) {
    }
    while (runWaitingPiece(load)) {
    }
    activate(load);
    flushDestroys();
    return true;
}

// Runs the next piece of a load; false when the build is complete.
bool Engine::runBuildStep(PendingLoad& load) {
    // The first call just asks the builder for its list of steps and runs none of them. A scene
    // without steps falls through and is complete at once.
    if (!load.resolved) {
        builders_[load.operation->sceneName()](load.build);
        load.resolved = true;
        if (!load.build.steps_.empty()) return true;
    }
    if (load.nextStep >= load.build.steps_.size()) {
        load.operation->progress_ = 0.9f;
        return false;
    }
    buildingScene_ = load.scene.get();
    ++buildDepth_;
    load.build.steps_[load.nextStep++]();
    --buildDepth_;
    buildingScene_ = nullptr;
    if (buildDepth_ == 0) wakeUnborn();
    // With four steps progress reads 0.225 after the first and 0.9 after the last; the rest is
    // left for activate.
    load.operation->progress_ = 0.9f * static_cast<float>(load.nextStep) / static_cast<float>(load.build.steps_.size());
    return load.nextStep < load.build.steps_.size();
}

// Runs one of the pieces kept for after the main steps. Progress is not touched, and the result
// tells whether more are left.
bool Engine::runWaitingPiece(PendingLoad& load) {
    if (load.nextWaiting >= load.build.waiting_.size()) return false;
    buildingScene_ = load.scene.get();
    ++buildDepth_;
    load.build.waiting_[load.nextWaiting++]();
    --buildDepth_;
    buildingScene_ = nullptr;
    if (buildDepth_ == 0) wakeUnborn();
    return load.nextWaiting < load.build.waiting_.size();
}

void Engine::advanceLoads() {
    if (loads_.empty()) return;
    // Just the front load moves on, by one piece a frame. With three steps, the first frame
    // fetches the list, the next three run the steps, and the fifth is the earliest that can
    // activate the scene.
    PendingLoad& load = loads_.front();
    if (load.nextStep < load.build.steps_.size() || !load.resolved) {
        runBuildStep(load);
        return;  // a scene never activates on the frame its last piece was built
    }
    load.operation->progress_ = 0.9f;
    if (!load.operation->allowSceneActivation) {
        // While activation is held back, the waiting pieces are used up one a frame; those left
        // when it is allowed all run in the loop below.
        runWaitingPiece(load);
        return;
    }
    while (runWaitingPiece(load)) {
    }
    // Moved out before the erase, which would destroy it, and off the list before activate, whose
    // hooks and callbacks may queue new loads.
    PendingLoad done = std::move(load);
    loads_.erase(loads_.begin());
    activate(done);
}

void Engine::activate(PendingLoad& load) {
    std::unique_ptr<Scene> old = std::move(activeScene_);
    // The new scene is in place before the old one is torn down, so an object created by a hook
    // during the teardown goes into the new scene.
    activeScene_ = std::move(load.scene);
    old->destroyAll();
    old.reset();
    scenesEntered_.push_back(activeScene_->name());
    // Wake the new scene's objects, roots in order.
    for (GameObject* root : activeScene_->roots()) root->birth();
    // Reported as done after the roots have been woken, and callbacks come last, so they find the
    // scene awake. Start calls for its behaviours follow in runPendingStarts.
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
    Log::debugf("Scene %s active", activeScene_->name().c_str());
    for (auto& cb : sceneActivatedCallbacks_) cb(activeScene_->name());
}

// ---------------------------------------------------------------- checksum

std::uint64_t Engine::stateChecksum() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h ^= bytes[i];
            h *= 1099511628211ull;
        }
    };
    forEachObject([&](GameObject& o) {
        mix(o.name().data(), o.name().size());
        const unsigned char active = o.activeSelf() ? 1 : 0;
        mix(&active, 1);
        const Transform& t = o.transform();
        const Vec3 p = t.localPosition();
        const Quat q = t.localRotation();
        const Vec3 s = t.localScale();
        // The raw bytes of the floats are mixed in, so values must match to the bit: 0.0 and -0.0
        // count as different. Local values are enough, since the walk mixes in the parents too.
        const float values[10] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z};
        mix(values, sizeof values);
    });
    return h;
}

}  // namespace vt
