/*
 * Fills one reward line from its kind and amount, taking icon and name from the shared config and
 * formatting the amount itself. Each widget is optional, and one that is absent is skipped.
 */
#include "game/interface/result/RewardLineUI.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Culture.h"
#include "engine/text/TimeSpanFormat.h"

namespace game {

ENGINE_COMPONENT(RewardLineUI);

namespace {
constexpr int SecondsPerHour = 3600;
}

std::string RewardLineUI::AmountText(RewardTypes type, int amount) {
    if (type == RewardTypes::TimeInSeconds) {
        const engine::TimeSpan span = engine::TimeSpan::FromSeconds(amount);
        // The hour itself already takes the long form: 75 gives "01:15", 3599 gives "59:59" and
        // 3600 gives "01:00:00".
        return engine::FormatTimeSpan(span, amount >= SecondsPerHour ? "hh\\:mm\\:ss" : "mm\\:ss");
    }
    return engine::FormatComposite(engine::Culture::Invariant(), "{0}$", amount);
}

void RewardLineUI::Initialize(RewardTypes type, int amount) {
    _type = type;
    _value = amount;
    // Only icon and name depend on the config, so the amount is still written without it.
    if (const RewardLineConfig* config = _config.TryGet()) {
        if (engine::Image* icon = _icon.TryGet()) icon->SetSprite(config->GetIcon(type));
        if (engine::Text* name = _name.TryGet()) name->SetText(config->GetName(type));
    } else {
        engine::Log::Error("RewardLineUI: no reward line config, the line shows no icon or name");
    }
    if (engine::Text* text = _amount.TryGet()) text->SetText(AmountText(type, amount));
}

}  // namespace game
