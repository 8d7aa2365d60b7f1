/*
 * Forwards typed preference reads and writes to whichever ISave is current, looked up afresh on
 * each call.
 */
#pragma once
// Every kit preference goes through here.
#include <memory>
#include <string>

#include "kit/ISave.h"

namespace quorvel {

class Save {
public:
    // A PrefsSave unless something else was set.
    static ISave& Implementation();
    // Takes effect from the next call, and nothing is copied over from the earlier store. Passing
    // null empties the slot, so the next access builds a new PrefsSave.
    static void SetImplementation(std::shared_ptr<ISave> save);

    static int GetInt(const std::string& key, int defaultValue = 0) { return Implementation().GetInt(key, defaultValue); }
    static void SetInt(const std::string& key, int value) { Implementation().SetInt(key, value); }
    static bool HasKey(const std::string& key) { return Implementation().HasKey(key); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
        return Implementation().GetString(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) { Implementation().SetString(key, value); }
    // The default goes to the store, which decides when to use it.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Implementation().GetFloat(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { Implementation().SetFloat(key, value); }
};

}  // namespace quorvel
