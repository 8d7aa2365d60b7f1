/*
 * Declares the assets, components, enums and records that the data tests fill from JSON. Each type
 * with data names its members in Fields, which ties a JSON key to a member, and the ENGINE macros
 * register types and methods so that files can refer to them by name. Key names, defaults and
 * messages here are matched by fixtures and expected texts, so a change to one needs a change to
 * the other.
 */
#pragma once
// Components and assets the data tests load from files.
#include <array>
#include <stdexcept>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

namespace datatest {

using namespace engine;

// HELI_SOURCE_ROOT has to be defined by the build as the path of the source tree.
inline std::filesystem::path Fixtures() { return std::filesystem::path(HELI_SOURCE_ROOT) / "tests" / "engine" / "data" / "fixtures"; }

// One list for the whole program, since an inline function shares its static between source files.
// Nothing here empties it, so entries pile up until a test clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// The values are 0, 4 and 5, since Bomb follows Rocket. The gap leaves 1 as a number that names no
// weapon.
ENGINE_ENUM(Weapon, int, Gun, Rocket = 4, Bomb);
ENGINE_ENUM(Sides, int, None = 0, Left = 1, Right = 2);

struct Waypoint {
    Vector3 position{0.0f};
    float wait = 0.0f;
    std::vector<std::string> tags;
    // Not virtual: a record needs no base class, just a function of this shape.
    void Fields(FieldVisitor& v) {
        v("position", position);
        v("wait", wait);
        v("tags", tags);
    }
};

// A data asset with a cache built on load.
class TestSettings : public DataAsset {
public:
    float speed = 10.0f;
    int count = 3;
    std::string title = "untitled";
    std::vector<int> levels;
    AssetRef<TestSettings> parent;
    int levelSum = -1;  // built by OnEnable
    int enables = 0;

    // The two members left out, levelSum and enables, are computed and cannot be set from a file.
    void Fields(FieldVisitor& v) override {
        v("speed", speed);
        v("count", count);
        v("title", title);
        v("levels", levels);
        v("parent", parent);
    }

protected:
    void OnEnable() override {
        ++enables;
        // Starting again from 0 keeps the sum right if the hook runs more than once.
        levelSum = 0;
        for (int l : levels) levelSum += l;
        // Reject does not end the hook, so a file with a negative speed and a count above 100
        // reports both. The exception below covers the other way to refuse an asset.
        if (speed < 0) Reject("speed", "must not be negative");
        if (count > 100) Reject("count", "at most 100");
        if (title == "throw") throw std::runtime_error("the title says so");
    }
};
ENGINE_ASSET(TestSettings);

// Gives the tests a registered type that is valid but not the one asked for.
class OtherSettings : public DataAsset {
public:
    bool flag = false;
    void Fields(FieldVisitor& v) override { v("flag", flag); }
};
ENGINE_ASSET(OtherSettings);

// Writes its hooks into the journal.
class Tracer : public Behaviour {
public:
    std::string label;
    void Fields(FieldVisitor& v) override { v("label", label); }

protected:
    // An entry looks like "Popup:Awake". With an empty label the object's name is used, so the
    // component must then be attached to an object.
    void Note(const char* hook) { Journal().push_back((label.empty() ? gameObject()->name() : label) + ":" + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
};
ENGINE_COMPONENT(Tracer);

// Not a component itself, so a Ref to it has to find a component that implements it, as Health
// does.
struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Armour() const = 0;
};

// References to objects and components of its file; notes in Awake what it sees.
class Linker : public Behaviour {
public:
    Ref<GameObject> object;
    Ref<Transform> transformRef;
    Ref<Tracer> tracer;
    Ref<Linker> other;
    std::vector<Ref<Tracer>> tracers;
    Ref<IDamageable> damageable;
    bool sawTracerInAwake = false;

    void Fields(FieldVisitor& v) override {
        v("_object", object);
        v("_transform", transformRef);
        v("_tracer", tracer);
        v("_other", other);
        v("_tracers", tracers);
        v("_damageable", damageable);
    }

protected:
    // Records whether the reference was already resolved when Awake ran.
    void Awake() override { sawTracerInAwake = static_cast<bool>(tracer); }
};
ENGINE_COMPONENT(Linker);

class Health : public Behaviour, public IDamageable {
public:
    int Armour() const override { return 2; }
    int hp = 100;
    AssetRef<TestSettings> settings;
    void Fields(FieldVisitor& v) override {
        v("_hp", hp);
        v("_settings", settings);
    }
};
ENGINE_COMPONENT(Health);

class Gun : public Behaviour {
public:
    float damage = 10.0f;
    Weapon kind = Weapon::Gun;
    Ref<Transform> target;
    PrefabRef shell;
    void Fields(FieldVisitor& v) override {
        v("_damage", damage);
        v("_kind", kind);
        v("_target", target);
        v("_shell", shell);
    }
};
ENGINE_COMPONENT(Gun);

// Stands in for a button (click) and a toggle (value change).
class ClickSource : public Behaviour {
public:
    PersistentEvent<> onClick;
    PersistentEvent<bool> onChanged;
    void Fields(FieldVisitor& v) override {
        v("_onClick", onClick);
        v("_onChanged", onChanged);
    }
};
ENGINE_COMPONENT(ClickSource);

// Has no fields; it records the calls that reach it as text. A float is written with six decimals,
// so 1.5 gives "SetScale 1.500000".
class Receiver : public Behaviour {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
    void SetScale(float f) { calls.push_back("SetScale " + std::to_string(f)); }
    void SetLabel(const std::string& s) { calls.push_back("SetLabel " + s); }
    void SetFlag(bool b) { calls.push_back(std::string("SetFlag ") + (b ? "true" : "false")); }
    void Fail() { throw std::runtime_error("receiver failed"); }
};
ENGINE_COMPONENT(Receiver);
// A method can be bound by name from a file once it is registered this way.
ENGINE_METHOD(Receiver, Ping);
ENGINE_METHOD(Receiver, SetCount);
ENGINE_METHOD(Receiver, SetScale);
ENGINE_METHOD(Receiver, SetLabel);
ENGINE_METHOD(Receiver, SetFlag);
ENGINE_METHOD(Receiver, Fail);

// A transform with a field of its own: adding it replaces the object's transform.
class PivotTransform : public Transform {
public:
    Vector2 pivot{0.5f, 0.5f};
    void Fields(FieldVisitor& v) override { v("pivot", pivot); }
};
ENGINE_COMPONENT(PivotTransform);

}  // namespace datatest

// A specialisation has to be declared in a namespace that encloses engine, so it stands outside
// datatest, and it must come before the first use of the value for Sides. It lets 3, Left and
// Right together, pass as a value although no name has that number.
template <>
inline constexpr bool engine::EnumIsFlags<datatest::Sides> = true;
