/*
 * Boots the game's global services in AfterInit, which the singleton base calls from Awake once
 * the object is registered. The language comes from the device and the stored preference, and an
 * override set on the component wins last. The outcome is then copied into static storage, so that
 * copy has to follow ChooseLanguage, which sets _language.
 */
#include "game/foundation/Initializer.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/TweenSettings.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(Initializer);

namespace {

constexpr int TargetFrameRate = 60;
constexpr int TweenCapacity = 1250;
constexpr int SequenceCapacity = 1450;

bool IsRussianSpeaking(std::string_view deviceLanguage) {
    return deviceLanguage == "Russian" || deviceLanguage == "Ukrainian" || deviceLanguage == "Belarusian";
}

}  // namespace

void Initializer::AfterInit() {
    GameServices::Init();
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    engine::Log::SetEnabled(true);
    ChooseLanguage();
    engine::TweenSettings::Init(true, true, engine::LogBehaviour::Default);
    engine::TweenSettings::SetTweensCapacity(TweenCapacity, SequenceCapacity);

    StartupValues values;
    values.buildType = _buildType;
    values.language = _language;
    values.isOverrideLanguage = _isOverrideLanguage;
    s_values = values;
}

void Initializer::ChooseLanguage() {
    engine::Localization::Load();

    const std::string device = engine::Device::SystemLanguage();
    const bool russian = IsRussianSpeaking(device);
    // The stored name is compared with the device's language, not with the chosen one. A Ukrainian
    // device stores "Russian", differs again at the next start and takes this branch each time,
    // with the same result.
    if (!engine::PlayerPrefs::HasKey(LanguageKey) || engine::PlayerPrefs::GetString(LanguageKey) != device) {
        const std::string_view chosen = engine::EnumName(russian ? Languages::Russian : Languages::English);
        engine::Localization::SetLanguage(chosen);
        engine::PlayerPrefs::SetString(LanguageKey, chosen);
    } else {
        // Only Russian and English devices get here: the stored text is the device's language.
        engine::Localization::SetLanguage(engine::PlayerPrefs::GetString(LanguageKey));
    }
    _language = russian ? Languages::Russian : Languages::English;

    // Runs after the preference was written, so the override changes this run's language without
    // being stored.
    if (_isOverrideLanguage) {
        _language = _predefinedLanguage;
        engine::Localization::SetLanguage(engine::EnumName(_predefinedLanguage));
    }
}

bool Initializer::DeleteSaveFile() {
    // Preferences are cleared first and stay cleared even when deleting the file below fails.
    engine::PlayerPrefs::DeleteAll();
    engine::SaveStore store(engine::Application::DataPath());
    if (!store.Delete(SaveSystem::FileName)) return false;  // the store logged why
    engine::Log::Info("Очищено!");
    return true;
}

}  // namespace game
