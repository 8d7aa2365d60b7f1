#pragma once
#include "kit/ISave.h"

namespace quorvel {

// Over the device's preference store; every write is on storage before the call returns.
class PrefsSave final : public ISave {
public:
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
};

}  // namespace quorvel
