/*
 * Passes creation, activation and component changes to the current Runtime, and answers the global
 * searches here. A search goes through the loaded scenes in order and walks each root's transforms
 * depth-first, handing active objects to a predicate that can end the walk.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().NewGameObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    // Compares the object's own flag, not its state in the hierarchy, so SetActive(true) under an
    // inactive parent returns here if the flag is already set.
    if (_activeSelf == active) return;
    Runtime::Current().SetActive(*this, active);
}

void GameObject::SetLayer(int layer) {
    // Layers run from 0 to 31; SetLayer(32) leaves the old layer in place.
    if (layer < 0 || layer > 31) return;
    _layer = layer;
}

void GameObject::Attach(std::unique_ptr<Component> c) { Runtime::Current().AttachComponent(*this, std::move(c)); }

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) { Runtime::Current().ReplaceTransform(*this, std::move(t)); }

namespace {
template <class Pred>
void Walk(Transform* t, Pred&& pred, bool& stop) {
    // The flag is shared by reference across the recursion and all scenes, so after a hit the
    // remaining calls return at once.
    if (stop) return;
    GameObject* g = t->gameObject();
    // Cuts off the whole branch: descendants of an inactive object are not visited.
    if (!g->activeInHierarchy()) return;
    if (pred(g)) {
        stop = true;
        return;
    }
    for (Transform* c : t->children()) Walk(c, pred, stop);
}

template <class Pred>
void WalkAll(Pred&& pred) {
    bool stop = false;
    for (Scene* s : Runtime::Current().LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) Walk(root->transform(), pred, stop);
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    WalkAll([&](GameObject* g) {
        if (g->name() == name && !g->IsBeingDestroyed()) found = g;
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    WalkAll([&](GameObject* g) {
        if (g->CompareTag(tag) && !g->IsBeingDestroyed()) found = g;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    WalkAll([&](GameObject* g) {
        if (g->CompareTag(tag) && !g->IsBeingDestroyed()) out.push_back(g);
        // Never stops the walk, so every match is collected.
        return false;
    });
    return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (Transform* t : _roots) out.push_back(t->gameObject());
    return out;
}

}  // namespace engine
