/*
 * Gives each object an id and a shared life token, and forwards destruction requests to the
 * current Runtime, ignoring null. Handles can keep the token after the object is gone, so the
 * destructor marks it dead for them to check.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Starts at 1, and is atomic so that threads creating objects at once draw different ids.
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : _token(std::make_shared<LifeToken>()), _id(g_nextId++) { _token->object = this; }

Object::~Object() {
    _token->alive = false;
    _token->object = nullptr;
}

const std::string& Object::name() const { return NameStorage(); }
void Object::SetName(std::string name) { SetNameStorage(std::move(name)); }

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    Runtime::Current().Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Runtime::Current().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Runtime::Current().DontDestroyOnLoad(object);
}

namespace detail {
void ThrowMissingReference(const char* what) { throw MissingReferenceException(what); }
}  // namespace detail

}  // namespace engine
