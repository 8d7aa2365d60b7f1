#pragma once
// Base of everything that lives in a scene: game objects and their components.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;
class GameObject;

// Shared by every handle to one object; flips to dead when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const;
    void SetName(std::string name);
    uint64_t GetInstanceID() const { return _id; }

    // False once the engine has destroyed the object (handles read dead from then on).
    bool IsAlive() const { return _token->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return _token; }

    // Deferred to the end of the frame (or `delay` scaled seconds later). Accepts a game object
    // or a component; destroying a game object destroys its children and components.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once (tools and tests; game code uses Destroy).
    static void DestroyImmediate(Object* object);
    // Moves a root object to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

protected:
    Object();
    // Components read their name from their game object.
    virtual const std::string& NameStorage() const { return _name; }
    virtual void SetNameStorage(std::string name) { _name = std::move(name); }

private:
    friend class Runtime;
    std::shared_ptr<LifeToken> _token;
    uint64_t _id;
    std::string _name;
};

}  // namespace engine
