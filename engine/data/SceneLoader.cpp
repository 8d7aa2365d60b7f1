/*
 * Turns scene and prefab JSON into game objects, or walks the same path without making any to
 * collect the problems. Loader works in two passes per file: it first creates the objects and
 * components, noting each component's fields, and then reads those fields, so a reference may
 * point to an object further down. A prefab instance is loaded as a file of its own, in a nested
 * Scope, and is complete before the outer file applies its overrides. ScopeResolver finds the
 * targets of "#id" references through the ids each Scope has gathered. Problems are added to one
 * list and loading goes on where it can, so one run reports many of them.
 */
#include "engine/data/SceneLoader.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Check makes free-standing components owned by the Scope and no GameObject; Build makes real
// objects. Both run through the same Loader code, which keeps the checks in step with the build.
enum class Mode { Check, Build };

struct Scope;

// One object of a file. Other structures keep plain pointers to it, so a Node must not move once
// made.
struct Node {
    std::string path;  // object names from the file's root, for messages
    // Stays null while checking; code that changes the object tests for that.
    GameObject* go = nullptr;
    Transform* transform = nullptr;
    std::vector<Component*> components;  // the transform first
    Scope* instance = nullptr;           // the prefab file's scope when this is an instance root
    // Once set, a further transform component from a file is refused.
    bool fileTransform = false;          // a transform component came from a file
    // One component of each concrete type added from the file, with how many of it there are.
    std::vector<std::pair<Component*, int>> kinds;

    // Compares concrete types exactly, so a derived component gets an entry of its own.
    // AddComponent leaves transforms out: one can be freed when it is replaced, which would leave
    // a dangling sample here.
    void CountKind(Component& c) {
        for (auto& [sample, count] : kinds)
            if (typeid(*sample) == typeid(c)) {
                ++count;
                return;
            }
        kinds.emplace_back(&c, 1);
    }
};

// A component's fields, set aside until every object of the file exists. `fields` points into the
// JSON document, which has to outlive the reading.
struct PendingFields {
    Component* component;
    const Json* fields;
    std::string path;
    std::string typeName;
};

// An instance's overrides, set aside until the outer file's own fields have been read. `inner` is
// the prefab's scope, in which the override keys are looked up.
struct PendingOverrides {
    Node* root;
    Scope* inner;
    const Json* overrides;
    std::string path;
};

// The objects of one file (a scene, a prefab, or one instance of a prefab).
struct Scope {
    std::string file;
    // Held by pointer so that growth of the vector leaves the addresses in `ids`, `roots` and the
    // pending lists valid.
    std::vector<std::unique_ptr<Node>> nodes;
    // Ids count per file: two instances of one prefab each have their own map, so their ids don't
    // clash.
    std::map<std::string, Node*, std::less<>> ids;
    // The scopes of this file's prefab instances. They own the instance root nodes that `ids` and
    // `roots` of this scope may point to, so they live as long as it does.
    std::vector<std::unique_ptr<Scope>> inner;
    std::vector<Node*> roots;
    std::vector<PendingFields> fields;
    std::vector<PendingOverrides> overrides;
    std::vector<std::unique_ptr<Component>> owned;  // free-standing components while checking
    // Keeps the prefab documents alive, since the pending entries of the inner scopes point into
    // them.
    std::vector<std::shared_ptr<const Json>> documents;
};

// The refused characters have a meaning in references: '#' starts one, '.' steps into a prefab
// instance and '/' comes before a type.
bool ValidId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (c == '.' || c == '/' || c == '#' || c == ' ') return false;
    return true;
}

// "#a.b/Type" -> ("a.b", "Type")
bool SplitReference(std::string_view text, std::string_view& ids, std::string_view& type, std::string& error) {
    // The results are views into `text`, so they are valid only as long as the caller's string.
    if (text.empty() || text.front() != '#') {
        error = fmt::format("expected a reference like \"#id\" or \"#id/Type\", got \"{}\"", text);
        return false;
    }
    text.remove_prefix(1);
    const auto slash = text.find('/');
    // Without a slash, substr takes everything: "#gun" gives the ids "gun" and an empty type.
    // "#gun/" and "#/Health" are both errors, as a slash needs something on each side.
    ids = text.substr(0, slash);
    type = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
    if (ids.empty() || (slash != std::string_view::npos && type.empty())) {
        error = fmt::format("expected a reference like \"#id\" or \"#id/Type\", got \"#{}\"", text);
        return false;
    }
    return true;
}

// Looks up references from the viewpoint of one file. An id of a nested prefab can be reached only
// through the id of its instance, as in "#car.wheel".
class ScopeResolver final : public ReferenceResolver {
public:
    ScopeResolver(Scope& scope, Mode mode) : _scope(scope), _mode(mode) {}

    // Follows the dotted ids one scope at a time. For "car.wheel" it finds "car" in this file,
    // moves to the scope of that prefab instance and finds "wheel" there. Each part before the
    // last must be an instance. On failure it returns null and fills `error`.
    Node* FindNode(std::string_view ids, std::string& error) const {
        Scope* scope = &_scope;
        Node* node = nullptr;
        std::string_view rest = ids;
        while (true) {
            const auto dot = rest.find('.');
            const std::string_view id = rest.substr(0, dot);
            auto it = scope->ids.find(id);
            if (it == scope->ids.end()) {
                // The message names the prefab once the search has left the starting file, so the
                // reader knows which file lacks the id.
                if (scope == &_scope) error = fmt::format("no object with id '{}' in this file", id);
                else error = fmt::format("no object with id '{}' in prefab '{}'", id, scope->file);
                return nullptr;
            }
            node = it->second;
            if (dot == std::string_view::npos) return node;
            if (!node->instance) {
                error = fmt::format("'{}' is not a prefab instance", id);
                return nullptr;
            }
            scope = node->instance;
            rest = rest.substr(dot + 1);
        }
    }

    // Returns the first match in the node's order, where the transform comes first. With several
    // components of one type, a reference therefore always means the earliest.
    static Component* FindComponent(const Node& node, std::string_view ids, std::string_view type, std::string& error) {
        const TypeRegistry::ComponentType* ct = TypeRegistry::FindComponent(type);
        if (!ct) {
            error = fmt::format("unknown component type '{}'", type);
            return nullptr;
        }
        for (Component* c : node.components)
            if (ct->isInstance(*c)) return c;
        error = fmt::format("object '#{}' has no {} component", ids, type);
        return nullptr;
    }

    // Without a type the field decides: one that takes a GameObject gets the object itself, and
    // otherwise the first component it accepts is used. With a type, that component is found first
    // and then offered to the field, so a wrong type gets a message naming both types.
    bool ResolveObjectRef(std::string_view text, ObjectRefAccess& ref, std::string& error) override {
        std::string_view ids, type;
        if (!SplitReference(text, ids, type, error)) return false;
        Node* node = FindNode(ids, error);
        if (!node) return false;
        if (type.empty()) {
            if (ref.AcceptsGameObject()) {
                // There is no object to store while checking; finding the node is enough for
                // success.
                if (_mode == Mode::Build) ref.Set(node->go);
                return true;
            }
            for (Component* c : node->components)
                if (ref.Accepts(c)) return ref.Set(c);
            error = fmt::format("object '#{}' has no {} component", ids, ref.TypeName());
            return false;
        }
        Component* c = FindComponent(*node, ids, type, error);
        if (!c) return false;
        if (!ref.Set(c)) {
            error = fmt::format("'{}' is a {}, not a {}", text, TypeRegistry::NameOf(typeid(*c)), ref.TypeName());
            return false;
        }
        return true;
    }

    // A binding needs one definite component, so a bare "#id" is refused here, unlike in
    // ResolveObjectRef.
    Component* ResolveComponent(std::string_view text, std::string& error) override {
        std::string_view ids, type;
        if (!SplitReference(text, ids, type, error)) return nullptr;
        if (type.empty()) {
            error = fmt::format("a binding's target is a component: \"#{}/Type\"", ids);
            return nullptr;
        }
        Node* node = FindNode(ids, error);
        return node ? FindComponent(*node, ids, type, error) : nullptr;
    }

private:
    Scope& _scope;
    Mode _mode;
};

class Loader {
public:
    Loader(Mode mode, std::vector<AssetError>& errors) : _mode(mode), _errors(errors) {}

    // Returns the scope even after errors; a caller sees a failed prefab by its empty `roots`.
    // `parent` is the object in the outer file under which a prefab's root is created. `file` is
    // compared with normalised asset keys to detect cycles, so it should be in that form too.
    std::unique_ptr<Scope> LoadFile(const Json& doc, const std::string& file, bool prefab, Node* parent) {
        auto scope = std::make_unique<Scope>();
        scope->file = file;
        Scope& s = *scope;
        if (!doc.is_object()) {
            Error(s, {}, "expected an object, got " + DescribeJson(doc));
            return scope;
        }
        // Pushed only after the early return above, so each push has its pop below.
        _stack.push_back(file);
        const char* member = prefab ? "root" : "objects";
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != member)
                Error(s, it.key(), fmt::format("unknown member '{}' (a {} file has \"{}\")", it.key(), prefab ? "prefab" : "scene", member));
        auto top = doc.find(member);
        if (top == doc.end()) {
            Error(s, {}, fmt::format("a {} file needs \"{}\"", prefab ? "prefab" : "scene", member));
        } else if (prefab) {
            if (Node* root = BuildObject(s, *top, parent, "", "root")) s.roots.push_back(root);
        } else if (!top->is_array()) {
            Error(s, "objects", "expected a list of objects, got " + DescribeJson(*top));
        } else {
            for (size_t i = 0; i < top->size(); ++i)
                if (Node* n = BuildObject(s, (*top)[i], nullptr, "", fmt::format("objects[{}]", i))) s.roots.push_back(n);
        }
        // Only now are all ids of the file known, nested instances included. Reading fields
        // earlier would make references to later objects fail.
        ReadFields(s);
        _stack.pop_back();
        return scope;
    }

private:
    void Error(const Scope& s, std::string path, std::string message) {
        _errors.push_back(AssetError{s.file, std::move(path), std::move(message)});
    }

    static bool Allowed(std::string_view key, std::initializer_list<std::string_view> keys) {
        for (auto k : keys)
            if (k == key) return true;
        return false;
    }

    Node& NewNode(Scope& s, std::string path) {
        s.nodes.push_back(std::make_unique<Node>());
        s.nodes.back()->path = std::move(path);
        return *s.nodes.back();
    }

    // For an instance root, `s` is the outer file's scope: the outer id is recorded there, while
    // an id given in the prefab stays in the prefab's own scope.
    void RegisterId(Scope& s, Node& n, const Json& j, const std::string& where) {
        auto it = j.find("id");
        if (it == j.end()) return;
        if (!it->is_string() || !ValidId(it->get_ref<const std::string&>())) {
            Error(s, where + ".id", "expected an id without spaces, '.', '/' or '#', got " + DescribeJson(*it));
            return;
        }
        const std::string& id = it->get_ref<const std::string&>();
        // emplace keeps the first object, so after a repeated id the references still mean the
        // earlier one.
        if (!s.ids.emplace(id, &n).second) Error(s, where + ".id", fmt::format("id '{}' is used twice in this file", id));
    }

    // Builds one object with everything below it, as a prefab instance if it has a "prefab" member
    // and as a plain object otherwise. Null means the object could not be made and an error was
    // added; the caller goes on with the next one.
    Node* BuildObject(Scope& s, const Json& j, Node* parent, const std::string& parentPath, const std::string& jsonPath) {
        if (!j.is_object()) {
            Error(s, parentPath.empty() ? jsonPath : parentPath + "." + jsonPath, "expected an object, got " + DescribeJson(j));
            return nullptr;
        }
        // Objects nest through children and prefab instances; a bound keeps the stack safe.
        if (_depth >= MaxObjectDepth) {
            Error(s, parentPath.empty() ? jsonPath : parentPath + "." + jsonPath,
                  fmt::format("objects nest deeper than {} levels", MaxObjectDepth));
            return nullptr;
        }
        // The count runs across files, because one Loader handles the nested prefabs too. An
        // instance takes two levels, one for itself and one for the root object of its prefab.
        ++_depth;
        Node* built = j.contains("prefab") ? BuildInstance(s, j, parent, parentPath, jsonPath) : BuildPlainObject(s, j, parent, parentPath, jsonPath);
        --_depth;
        return built;
    }

    // The order of the steps matters. Components come before the object's properties and children
    // because a component may replace the transform: the pose then goes to the final one, and
    // children are attached to it.
    Node* BuildPlainObject(Scope& s, const Json& j, Node* parent, const std::string& parentPath, const std::string& jsonPath) {

        std::string name = "GameObject";
        if (auto it = j.find("name"); it != j.end()) {
            // After a bad name the object is still built under the default one, so problems
            // further down are found as well.
            if (it->is_string()) name = it->get<std::string>();
            else Error(s, (parentPath.empty() ? jsonPath : parentPath + "." + jsonPath) + ".name", "expected a string, got " + DescribeJson(*it));
        }
        Node& n = NewNode(s, parentPath.empty() ? name : parentPath + "/" + name);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!Allowed(it.key(), {"name", "id", "active", "layer", "tag", "transform", "rectTransform", "components", "children"}))
                Error(s, n.path + "." + it.key(), fmt::format("unknown member '{}' of an object", it.key()));

        if (_mode == Mode::Build) {
            n.go = GameObject::Create(name, parent ? parent->transform : nullptr);
            n.transform = n.go->transform();
        } else {
            // A lone transform stands in for the object's own, so that pose values and references
            // can be tried out without a GameObject.
            auto t = std::make_unique<Transform>();
            n.transform = t.get();
            s.owned.push_back(std::move(t));
        }
        // Keeps the rule that the first component is the transform; AddComponent overwrites this
        // slot when it is replaced.
        n.components.push_back(n.transform);
        RegisterId(s, n, j, n.path);

        // The "rectTransform" member is shorthand for a component of that type, with the member's
        // value as its fields.
        if (auto it = j.find("rectTransform"); it != j.end()) AddComponent(s, n, "RectTransform", &*it, nullptr, n.path + ".rectTransform");
        if (auto it = j.find("components"); it != j.end()) AddComponents(s, n, *it);
        ApplyObjectProps(s, n, j, n.path, false);
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                Error(s, n.path + ".children", "expected a list of objects, got " + DescribeJson(*it));
            } else {
                for (size_t i = 0; i < it->size(); ++i) BuildObject(s, (*it)[i], &n, n.path, fmt::format("children[{}]", i));
            }
        }
        return &n;
    }

    // Loads the prefab as a file of its own and then applies what the outer file says about the
    // instance: properties, extra components and children at once, overrides later. Errors inside
    // the prefab carry the prefab's file name, those about the instance the outer file's.
    Node* BuildInstance(Scope& s, const Json& j, Node* parent, const std::string& parentPath, const std::string& jsonPath) {
        const std::string where = parentPath.empty() ? jsonPath : parentPath + "." + jsonPath;
        const Json& p = j["prefab"];
        if (!p.is_string()) {
            Error(s, where + ".prefab", "expected a prefab path, got " + DescribeJson(p));
            return nullptr;
        }
        const std::string& path = p.get_ref<const std::string&>();
        const std::string key = AssetDatabase::Normalize(path);
        if (key.empty()) {
            Error(s, where + ".prefab", fmt::format("'{}' is not a path inside the assets folder", path));
            return nullptr;
        }
        // A file that is still being built must not be entered again, or loading would never end.
        // With scenes/S.json, a.json and b.json open, an instance of a.json inside b.json gives
        // the chain "a.json -> b.json -> a.json"; the scene is left out because the chain starts
        // at the repeated file.
        for (const auto& f : _stack) {
            if (f != key) continue;
            std::string chain;
            bool on = false;
            for (const auto& g : _stack) {
                if (g == key) on = true;
                if (on) chain += g + " -> ";
            }
            Error(s, where + ".prefab", "prefab instance cycle: " + chain + key);
            return nullptr;
        }
        std::vector<AssetError> nested;
        bool found = false;
        auto doc = AssetDatabase::Document(key, nested, &found);
        if (!doc) {
            if (!found) Error(s, where + ".prefab", fmt::format("prefab '{}' not found", path));
            else {
                Error(s, where + ".prefab", fmt::format("prefab '{}' has errors", path));
                AppendUnique(_errors, nested);
            }
            return nullptr;
        }
        if (KindOfDataFile(*doc) != DataFileKind::Prefab) {
            Error(s, where + ".prefab", fmt::format("'{}' is not a prefab file (it has no \"root\")", path));
            return nullptr;
        }
        s.documents.push_back(doc);
        // By the time this returns, the prefab's fields and its own overrides have been applied.
        // The overrides of the outer file come after that, so for the same value the outermost
        // file wins.
        std::unique_ptr<Scope> inner = LoadFile(*doc, key, true, parent);
        // No root means that BuildObject failed and already gave the cause; this adds where the
        // prefab was used.
        if (inner->roots.empty()) {
            Error(s, where + ".prefab", fmt::format("prefab '{}' has errors", path));
            return nullptr;
        }
        Node* root = inner->roots.front();
        root->instance = inner.get();
        // While checking there is no object to ask, so the name comes from the path of the root
        // node. The instance's own name, if it is a string, replaces it for messages; a name of
        // another kind is reported by ApplyObjectProps.
        std::string name = root->go ? root->go->name() : root->path;
        if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
        const std::string instPath = parentPath.empty() ? name : parentPath + "/" + name;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!Allowed(it.key(), {"prefab", "id", "name", "active", "layer", "tag", "transform", "overrides", "components", "children"}))
                Error(s, instPath + "." + it.key(), fmt::format("unknown member '{}' of a prefab instance", it.key()));
        RegisterId(s, *root, j, instPath);
        ApplyObjectProps(s, *root, j, instPath, true);
        // The path is passed explicitly because the root node's own path is relative to the prefab
        // file, not to this one.
        if (auto it = j.find("components"); it != j.end()) AddComponents(s, *root, *it, instPath);
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) Error(s, instPath + ".children", "expected a list of objects, got " + DescribeJson(*it));
            else
                for (size_t i = 0; i < it->size(); ++i) BuildObject(s, (*it)[i], root, instPath, fmt::format("children[{}]", i));
        }
        // The raw pointer stays valid after the next line: moving the unique_ptr hands over
        // ownership without moving the Scope.
        if (auto it = j.find("overrides"); it != j.end()) s.overrides.push_back({root, inner.get(), &*it, instPath + ".overrides"});
        s.inner.push_back(std::move(inner));
        return root;
    }

    void AddComponents(Scope& s, Node& n, const Json& list, std::string path = {}) {
        if (path.empty()) path = n.path;
        if (!list.is_array()) {
            Error(s, path + ".components", "expected a list of components, got " + DescribeJson(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            const std::string where = fmt::format("{}.components[{}]", path, i);
            if (!c.is_object()) {
                Error(s, where, "expected a component {\"type\": ..., \"fields\": {...}}, got " + DescribeJson(c));
                continue;
            }
            for (auto it = c.begin(); it != c.end(); ++it)
                if (!Allowed(it.key(), {"type", "enabled", "fields"}))
                    Error(s, where + "." + it.key(), fmt::format("unknown member '{}' of a component (it has type, enabled, fields)", it.key()));
            auto type = c.find("type");
            if (type == c.end() || !type->is_string()) {
                Error(s, where + ".type", "expected the component's type name");
                continue;
            }
            auto fields = c.find("fields");
            auto enabled = c.find("enabled");
            AddComponent(s, n, type->get<std::string>(), fields == c.end() ? nullptr : &*fields,
                         enabled == c.end() ? nullptr : &*enabled, where, path);
        }
    }

    // Makes one component and queues its fields. `where` is the JSON position for errors about the
    // entry itself, while `path` is the object's path, used to name the component in messages
    // about its fields.
    void AddComponent(Scope& s, Node& n, const std::string& type, const Json* fields, const Json* enabled,
                      const std::string& where, std::string path = {}) {
        if (path.empty()) path = n.path;
        const TypeRegistry::ComponentType* ct = TypeRegistry::FindComponent(type);
        if (!ct) {
            Error(s, where + ".type", fmt::format("unknown component type '{}'", type));
            return;
        }
        // A type that has no `add` comes with every object and can't be added as a component.
        if (!ct->add) {
            Error(s, where + ".type", fmt::format("{} is set with the object's \"transform\"", type));
            return;
        }
        // A second one would free the first while its fields wait to be read.
        if (ct->isTransform && n.fileTransform) {
            Error(s, where + ".type", fmt::format("{} would replace the object's other transform component; an object has one", type));
            return;
        }
        // Counted first: adding a transform frees the one it replaces. One test per kind of
        // component already there, not per component: an object may hold thousands.
        int same = 0;
        if (!ct->isTransform)
            for (const auto& [sample, count] : n.kinds)
                if (ct->isInstance(*sample)) same += count;
        Component* c = nullptr;
        try {
            if (_mode == Mode::Build) {
                c = ct->add(*n.go);
            } else {
                auto owned = ct->create();
                c = owned.get();
                s.owned.push_back(std::move(owned));
            }
        } catch (const std::exception& e) {
            // A constructor that throws costs only this component; the rest of the file is still
            // loaded.
            Error(s, where, fmt::format("making a {} threw: {}", type, e.what()));
            return;
        }
        // The old transform may be gone in Build mode, so both places that point to it are updated
        // at once.
        if (ct->isTransform) {
            n.fileTransform = true;
            n.transform = static_cast<Transform*>(c);
            n.components.front() = c;
        } else {
            n.components.push_back(c);
            n.CountKind(*c);
        }
        // The value and the type are tested in both modes, but the component is changed only when
        // building, and only for false; true leaves it as it was made.
        if (enabled) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!enabled->is_boolean()) Error(s, where + ".enabled", "expected true or false, got " + DescribeJson(*enabled));
            else if (!b) Error(s, where + ".enabled", fmt::format("{} is not a behaviour and cannot be disabled", type));
            else if (!enabled->get<bool>() && _mode == Mode::Build) b->SetEnabled(false);
        }
        if (fields) {
            std::string fieldPath = path + "." + type;
            // The first component of a type has no index. With two Health components present, the
            // next one on Player is named "Player.Health[2]". Those from a prefab count too when
            // the outer file adds more to the instance.
            if (same > 0) fieldPath += fmt::format("[{}]", same);
            s.fields.push_back({c, fields, std::move(fieldPath), ct->name});
        }
    }

    // Serves plain objects, prefab instances and overrides alike. Members that are absent leave
    // the object unchanged. `withName` is false for a plain object, whose name was already read
    // when it was created.
    void ApplyObjectProps(Scope& s, Node& n, const Json& j, const std::string& path, bool withName) {
        if (withName)
            if (auto it = j.find("name"); it != j.end()) {
                if (!it->is_string()) Error(s, path + ".name", "expected a string, got " + DescribeJson(*it));
                else if (n.go) n.go->SetName(it->get<std::string>());
            }
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) Error(s, path + ".active", "expected true or false, got " + DescribeJson(*it));
            else if (n.go) n.go->SetActive(it->get<bool>());
        }
        if (auto it = j.find("layer"); it != j.end()) {
            // -1 means that no layer is to be set, either because the value was bad or because the
            // name is unknown.
            int layer = -1;
            // The range is tested before narrowing to int. 31 passes; 32 and 3.0 fall through to
            // the error below, as the second isn't an integer in JSON terms.
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31) layer = it->get<int>();
            else if (it->is_string()) {
                layer = FieldVisitor::ResolveLayer(it->get_ref<const std::string&>());
                if (layer < 0 || layer > 31) {
                    Error(s, path + ".layer", fmt::format("unknown layer '{}'", it->get<std::string>()));
                    layer = -1;
                }
            } else {
                Error(s, path + ".layer", "expected a layer name or a number 0..31, got " + DescribeJson(*it));
            }
            if (layer >= 0 && n.go) n.go->SetLayer(layer);
        }
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) Error(s, path + ".tag", "expected a string, got " + DescribeJson(*it));
            else if (n.go) n.go->SetTag(it->get<std::string>());
        }
        if (auto it = j.find("transform"); it != j.end()) ApplyTransform(s, n, *it, path + ".transform");
    }

    // The parts of a pose are optional so that a part without a value can be told from one set to
    // zero.
    struct Pose {
        std::optional<Vector3> position;
        std::optional<Quaternion> rotation;
        std::optional<Vector3> scale;
        void Fields(FieldVisitor& v) {
            v("position", position);
            v("rotation", rotation);
            v("scale", scale);
        }
    };

    // Reads the whole pose before touching the transform.
    void ApplyTransform(Scope& s, Node& n, const Json& j, const std::string& path) {
        Pose pose;
        const size_t before = _errors.size();
        JsonFieldReader reader(s.file, _errors);
        reader.Read(j, path, "transform", [&](FieldVisitor& v) { pose.Fields(v); });
        // The list may already hold older errors, so its growth is what counts. One bad part
        // discards the whole pose rather than applying half of it.
        if (_errors.size() != before) return;
        // Parts without a value are skipped, so an instance that gives only a position keeps the
        // rotation and scale of its prefab.
        if (pose.position) n.transform->SetLocalPosition(*pose.position);
        if (pose.rotation) n.transform->SetLocalRotation(*pose.rotation);
        if (pose.scale) n.transform->SetLocalScale(*pose.scale);
    }

    // The second pass over a file. References in its fields are looked up from this file's scope,
    // so a prefab can't name objects of the scene that uses it.
    void ReadFields(Scope& s) {
        ScopeResolver resolver(s, _mode);
        JsonFieldReader reader(s.file, _errors, &resolver);
        for (const PendingFields& f : s.fields) {
            try {
                reader.Read(*f.fields, f.path, f.typeName, [&](FieldVisitor& v) { f.component->Fields(v); });
            } catch (const std::exception& e) {
                // An exception from one component's fields becomes an error of that component, and
                // the next ones are still read.
                Error(s, f.path, fmt::format("reading the fields of {} threw: {}", f.typeName, e.what()));
            }
        }
        // Comes after the loop, and in the order of the instances in the file, since an override
        // has to be the last to write a value.
        for (const PendingOverrides& o : s.overrides) ApplyOverrides(s, o, reader);
    }

    // Two scopes are at work: the keys name objects inside the prefab and are looked up there,
    // while references in the values go through `reader` and so mean objects of the outer file. A
    // bad entry is reported and skipped, and the others still apply.
    void ApplyOverrides(Scope& s, const PendingOverrides& o, JsonFieldReader& reader) {
        if (!o.overrides->is_object()) {
            Error(s, o.path, "expected an object keyed by \"#id\", \"#id/Type\" or \"/Type\", got " + DescribeJson(*o.overrides));
            return;
        }
        ScopeResolver inner(*o.inner, _mode);
        for (auto it = o.overrides->begin(); it != o.overrides->end(); ++it) {
            const std::string& key = it.key();
            const std::string where = o.path + "." + key;
            std::string error;
            Node* node = nullptr;
            std::string_view ids, type;
            // "/Health" means that component on the instance root, which needs no id for this.
            // "#barrel/Health" names a component of an object inside the prefab, and "#barrel" the
            // object itself.
            if (!key.empty() && key.front() == '/') {
                node = o.root;
                type = std::string_view(key).substr(1);
                // Only used in messages, as the root was reached without an id.
                ids = "(root)";
            } else if (SplitReference(key, ids, type, error)) {
                node = inner.FindNode(ids, error);
            }
            if (!node) {
                Error(s, where, error);
                continue;
            }
            if (!it.value().is_object()) {
                Error(s, where, "expected an object of overridden values, got " + DescribeJson(it.value()));
                continue;
            }
            if (type.empty()) {
                for (auto m = it.value().begin(); m != it.value().end(); ++m)
                    if (!Allowed(m.key(), {"name", "active", "layer", "tag", "transform"}))
                        Error(s, where + "." + m.key(), fmt::format("'{}' cannot be overridden on an object (name, active, layer, tag, transform can)", m.key()));
                ApplyObjectProps(s, *node, it.value(), where, true);
                continue;
            }
            // The component must already exist: an override changes values but adds nothing.
            // Components are added through the instance's "components" list.
            Component* c = ScopeResolver::FindComponent(*node, ids, type, error);
            if (!c) {
                Error(s, where, error);
                continue;
            }
            try {
                // Only the values given here are read, on top of those the component got from its
                // prefab file.
                reader.Read(it.value(), where, type, [&](FieldVisitor& v) { c->Fields(v); });
            } catch (const std::exception& e) {
                Error(s, where, fmt::format("reading the fields of {} threw: {}", type, e.what()));
            }
        }
    }

    Mode _mode;
    std::vector<AssetError>& _errors;
    std::vector<std::string> _stack;  // files being built, outermost first (instance cycles)
    // Counted in levels open at the same time, so 100 nested objects are accepted and the next one
    // inside them is refused.
    static constexpr int MaxObjectDepth = 100;
    int _depth = 0;
};

std::vector<GameObject*> Roots(const Scope& s) {
    std::vector<GameObject*> out;
    for (Node* n : s.roots)
        if (n && n->go) out.push_back(n->go);
    return out;
}

}  // namespace

// The returned Scope is dropped at the end of the statement, and the trial components go with it;
// only the messages remain.
std::vector<AssetError> SceneLoader::CheckScene(const Json& doc, const std::string& file) {
    std::vector<AssetError> errors;
    Loader(Mode::Check, errors).LoadFile(doc, file, false, nullptr);
    return errors;
}

std::vector<AssetError> SceneLoader::CheckPrefab(const Json& doc, const std::string& file) {
    std::vector<AssetError> errors;
    Loader(Mode::Check, errors).LoadFile(doc, file, true, nullptr);
    return errors;
}

// Problems don't undo the build: objects made before or after an error remain, and the result
// holds them along with the messages. The Scope is kept until the roots are copied out, because
// the nodes belong to it; the game objects outlive it.
SceneLoader::Result SceneLoader::BuildScene(const Json& doc, const std::string& file) {
    Result r;
    auto scope = Loader(Mode::Build, r.problems).LoadFile(doc, file, false, nullptr);
    r.roots = Roots(*scope);
    return r;
}

// The root is created without a parent, and `roots` holds at most that one object. It is empty
// when the root could not be built.
SceneLoader::Result SceneLoader::BuildPrefab(const Json& doc, const std::string& file) {
    Result r;
    auto scope = Loader(Mode::Build, r.problems).LoadFile(doc, file, true, nullptr);
    r.roots = Roots(*scope);
    return r;
}

}  // namespace engine
