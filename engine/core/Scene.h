#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A loaded scene: its name and its root objects in order.
class Scene {
public:
    const std::string& name() const { return _name; }
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class Runtime;
    friend class Transform;
    friend class GameObject;
    std::string _name;
    int _handle = 0;
    bool _loaded = false;
    std::vector<Transform*> _roots;
};

}  // namespace engine
