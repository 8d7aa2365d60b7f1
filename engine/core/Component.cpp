/*
 * Answers a component's tag, name and transform from its game object, with neutral results while
 * it has none.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::tag() const {
    // The method returns a reference, so the fallback has to be a static that outlives the call.
    static const std::string none;
    return _gameObject ? _gameObject->tag() : none;
}

bool Component::CompareTag(std::string_view t) const { return _gameObject && _gameObject->CompareTag(t); }

const std::string& Component::NameStorage() const {
    static const std::string none;
    return _gameObject ? _gameObject->name() : none;
}

void Component::SetNameStorage(std::string name) {
    if (_gameObject) _gameObject->SetName(std::move(name));
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : mangled;
    // Drops the namespace: engine::Behaviour becomes Behaviour.
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

}  // namespace engine
