#pragma once
// Local notifications for the days after the player leaves: cancelled on every return. The
// candidate check accepts no type in this game, so nothing is ever scheduled by it.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"

namespace game {

struct SaveData;

ENGINE_ENUM(NotificationTypes, int, Day = 0, Survivors = 1, Boss = 2, CampResources = 3, Bribe = 4);

// The notifications' settings; this game reads none.
class NotificationConfigSO : public engine::DataAsset {};

class Notificator : public engine::Behaviour {
public:
    static constexpr double OneDay = 86400.0;

    bool IsInitialized() const { return _isInitialized; }
    const std::vector<NotificationTypes>& Candidates() const { return _notifications; }

    void OnFinishTutorial(SaveData& data) { OnLoadSave(data); }
    void SheduleNotification(const std::string& title, const std::string& description, double seconds,
                             const std::string& smallIcon, const std::string& largeIcon, const std::string& customData);

    void Fields(engine::FieldVisitor& v) override { v("_config", _config); }

protected:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

private:
    void OnLoadSave(SaveData& data);
    void CollectAndSchedule();
    // Whether the record calls for a notification of this type; none does in this game.
    bool IsWanted(NotificationTypes type) const;

    engine::AssetRef<NotificationConfigSO> _config;
    std::vector<NotificationTypes> _notifications;
    std::vector<NotificationTypes> _choosenNotifications;
    bool _isInitialized = false;
};

}  // namespace game
