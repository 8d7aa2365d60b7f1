/*
 * Reads and changes currency balances. A change stores the new balance first, then counts the
 * amount into the live save's analytics, and raises OnChangeResource last, so a listener that
 * reads the balance already sees the new value.
 */
#include "game/foundation/save/PlayerResourcesData.h"

#include "engine/core/Log.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

namespace {

bool IsCurrency(CurrencyType type) { return type == CurrencyType::Soft || type == CurrencyType::Hard; }

// Null while no SaveSystem is registered; callers then skip the counters.
AnalyticsData* LiveAnalytics() {
    SaveSystem* system = SaveSystem::Instance();
    return system ? &system->Data().Analytics : nullptr;
}

}  // namespace

int PlayerResourcesData::Get(CurrencyType type) const {
    if (!IsCurrency(type)) return 0;
    const auto it = Resources.find(type);
    return it == Resources.end() ? 0 : it->second;
}

bool PlayerResourcesData::TrySpend(CurrencyType type, int amount) {
    if (amount <= 0) return true;
    const int balance = Get(type);
    // An unknown currency reads as 0, so a positive amount fails here and never creates an entry
    // below. With 50 held, spending 30 leaves 20 and adds 30 to Spend.
    if (balance < amount) return false;
    // balance >= amount > 0, so the difference cannot overflow.
    const int left = balance - amount;
    Resources[type] = left;
    if (AnalyticsData* analytics = LiveAnalytics()) analytics->Spend = SaturatingAdd(analytics->Spend, amount);
    OnChangeResource.Invoke(type, left);
    return true;
}

void PlayerResourcesData::Add(CurrencyType type, int amount) {
    if (amount <= 0) return;
    if (!IsCurrency(type)) {
        engine::Log::Errorf("PlayerResourcesData.Add: unknown currency {}", static_cast<int>(type));
        return;
    }
    const int balance = SaturatingAdd(Get(type), amount);
    Resources[type] = balance;
    // Counts the full amount asked for, even when the balance stopped at the int maximum.
    if (AnalyticsData* analytics = LiveAnalytics()) analytics->Earn = SaturatingAdd(analytics->Earn, amount);
    OnChangeResource.Invoke(type, balance);
}

}  // namespace game
