/*
 * Passes coroutine calls on to the engine, naming this behaviour as owner so that its coroutines
 * can be stopped together.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace vt {

// Withdraws the pointer from the engine so that no later frame uses a dead object; at shutdown the
// engine may already be gone.
Behaviour::~Behaviour() {
    if (Engine* engine = Engine::currentOrNull()) {
        engine->removeLive(this);
        engine->stopAllCoroutines(this);
    }
}

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) {
    if (!isActiveAndEnabled()) return {};  // like the engines we know: an inactive owner starts nothing
    return Engine::current().startCoroutine(this, std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineId id) {
    if (Engine* engine = Engine::currentOrNull()) engine->stopCoroutine(this, id);
}

void Behaviour::StopAllCoroutines() {
    if (Engine* engine = Engine::currentOrNull()) engine->stopAllCoroutines(this);
}

// Asks by id alone, without naming this behaviour as StopCoroutine does.
bool Behaviour::isCoroutineRunning(CoroutineId id) const {
    const Engine* engine = Engine::currentOrNull();
    return engine && engine->isCoroutineRunning(id);
}

}  // namespace vt
