/*
 * Schedules local notifications when the app loses focus and cancels them when it returns. Focus
 * changes do nothing until OnLoadSave has seen a completed battle tutorial. CollectAndSchedule
 * gathers the types IsWanted accepts, draws two and schedules them one after the other. IsWanted
 * answers false for every type, so the run ends at the empty check.
 */
#include "game/interface/hub/notifications/Notificator.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "game/foundation/save/SaveData.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(Notificator);
ENGINE_ASSET(NotificationConfigSO);

void Notificator::Awake() { ListenWhileEnabled(SaveSystem::OnLoadSave, &Notificator::OnLoadSave); }

void Notificator::OnLoadSave(SaveData& data) {
    // Asked on every start, as the platform expects; this game does nothing with the answer.
    (void)engine::Device::OpenedFromNotification();
    // Comes before the tutorial test, so pending notifications are cleared for every loaded save,
    // whether or not scheduling is switched on.
    engine::Device::CancelAllNotifications();
    if (!data.Tutorial.IsBattleTutorialCompleted) return;
    _isInitialized = true;
    engine::Device::InitializeNotifications();
}

void Notificator::OnApplicationFocus(bool focused) {
    if (!_isInitialized) return;
    if (focused) engine::Device::CancelAllNotifications();
    else CollectAndSchedule();
}

bool Notificator::IsWanted(NotificationTypes /*type*/) const { return false; }

void Notificator::CollectAndSchedule() {
    // Both lists are members and keep their contents between focus losses, so each run has to
    // empty them.
    _notifications.clear();
    _choosenNotifications.clear();
    for (NotificationTypes type : engine::EnumValues<NotificationTypes>())
        if (IsWanted(type)) _notifications.push_back(type);
    if (_notifications.empty()) return;
    for (int pick = 0; pick < 2; ++pick) {
        NotificationTypes drawn = _notifications.front();
        // The limit ends the search when no unused type is left. With three wanted types, the
        // second pick redraws until it differs from the first; with only one, all 51 draws repeat
        // it and it is chosen twice.
        for (int draw = 0; draw < 51; ++draw) {
            drawn = _notifications[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_notifications.size())))];
            if (std::find(_choosenNotifications.begin(), _choosenNotifications.end(), drawn) == _choosenNotifications.end()) break;
        }
        _choosenNotifications.push_back(drawn);
    }
    for (size_t i = 0; i < _choosenNotifications.size(); ++i) {
        const NotificationTypes type = _choosenNotifications[i];
        const std::string name(engine::EnumName(type));
        std::string body;
        // Only these two types get a body, made of two texts: Bribe joins
        // Notification_Bribe_Prefix and Notification_Bribe_Postfix with a space. The others go out
        // with a header and an empty body.
        if (type == NotificationTypes::CampResources || type == NotificationTypes::Bribe)
            body = engine::Localization::Get("Notification_" + name + "_Prefix") + " " +
                   engine::Localization::Get("Notification_" + name + "_Postfix");
        // The first pick is due after OneDay and the second after twice that. The type's name
        // travels along as the notification's data.
        SheduleNotification(engine::Localization::Get("Notification_" + name + "_Header"), body,
                            OneDay * static_cast<double>(i + 1), "small", "large", name);
    }
}

void Notificator::SheduleNotification(const std::string& title, const std::string& description, double seconds,
                                      const std::string& smallIcon, const std::string& largeIcon,
                                      const std::string& customData) {
    engine::LocalNotification notification;
    notification.title = title;
    notification.text = description;
    notification.delaySeconds = seconds;
    notification.data = customData;
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    engine::Device::ScheduleNotification(std::move(notification));
}

}  // namespace game
