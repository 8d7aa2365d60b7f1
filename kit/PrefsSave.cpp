/*
 * Forwards each call of the save interface unchanged to the engine's static preference store and
 * holds no state of its own, so separate instances work on the same keys.
 */
#include "kit/PrefsSave.h"

#include "engine/store/PreferenceStore.h"

namespace quorvel {

// The store writes its file atomically on every change, so each set is flushed at once.
void PrefsSave::SetInt(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }
void PrefsSave::SetFloat(const std::string& key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
void PrefsSave::SetString(const std::string& key, const std::string& value) { engine::PlayerPrefs::SetString(key, value); }
int PrefsSave::GetInt(const std::string& key, int defaultValue) { return engine::PlayerPrefs::GetInt(key, defaultValue); }
float PrefsSave::GetFloat(const std::string& key, float defaultValue) {
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
}
std::string PrefsSave::GetString(const std::string& key, const std::string& defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}
// Lets a caller tell an absent key from one whose stored value equals the default.
bool PrefsSave::HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }

}  // namespace quorvel
