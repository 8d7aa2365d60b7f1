#pragma once
// The boot object of the start-up scene: price service, frame rate, logging, language and
// tweening pools, before anything else needs them.
//
// Its object does not survive the start-up scene, yet later scenes read Instance()->BuildType().
// So Instance() answers a copy of the start-up values kept in static storage, which outlives
// the object; it is none only before the first Initializer registered (or after ClearInstance).
#include <optional>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "game/foundation/BuildTypes.h"
#include "game/foundation/Languages.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"

namespace game {

class Initializer final : public SingletonBehaviourDontDestroy<Initializer> {
public:
    // Start-up delays in seconds.
    static constexpr float InitializeGA = 0.1f;
    static constexpr float IAPFirstStartTime = 0.2f;
    static constexpr float IAPBaseStartTime = 0.2f;
    static constexpr float CountryFirstInitializeTime = 10.0f;
    static constexpr float CountryBaseInitializeTime = 1.0f;
    static constexpr float LocalizeDelay_PauseUI = 0.5f;

    static constexpr std::string_view LanguageKey = "Language";

    // What the registered boot object was set to and chose.
    class StartupValues {
    public:
        BuildTypes BuildType() const { return buildType; }
        Languages Language() const { return language; }
        bool IsOverrideLanguage() const { return isOverrideLanguage; }

    private:
        friend class Initializer;
        BuildTypes buildType = BuildTypes::Test;
        Languages language = Languages::Russian;
        bool isOverrideLanguage = false;
    };

    // The start-up values, also after the boot object is gone; nullptr before registration.
    static const StartupValues* Instance() { return s_values ? &*s_values : nullptr; }
    static void ClearInstance() {
        SingletonBehaviour<Initializer>::ClearInstance();
        s_values.reset();
    }

    BuildTypes BuildType() const { return _buildType; }
    Languages Language() const { return _language; }
    bool IsOverrideLanguage() const { return _isOverrideLanguage; }

    // Developer tool: clears every preference, deletes the save file (copies moved aside as
    // unreadable are kept) and logs "Очищено!". False when the save file could not be deleted.
    static bool DeleteSaveFile();

    void Fields(engine::FieldVisitor& v) override {
        v("_buildType", _buildType);
        v("_isOverrideLanguage", _isOverrideLanguage);
        v("_predefinedLanguage", _predefinedLanguage);
    }

protected:
    // Replaces the base version: the object is neither detached nor kept across scene loads.
    void AfterInit() override;

private:
    void ChooseLanguage();

    BuildTypes _buildType = BuildTypes::Test;
    bool _isOverrideLanguage = false;
    Languages _predefinedLanguage = Languages::Russian;
    Languages _language = Languages::Russian;

    static inline std::optional<StartupValues> s_values;
};

}  // namespace game
