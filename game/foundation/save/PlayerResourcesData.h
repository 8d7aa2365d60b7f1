#pragma once
// The player's currency balances and the one way to change them.
//
// Spending and earning also count into the Analytics record of the live save, the one that
// the registered SaveSystem owns, not into a record that merely holds these balances; while
// no live SaveSystem exists the counters are left alone.
#include <map>

#include "engine/core/Event.h"
#include "game/foundation/CurrencyType.h"

namespace game {

struct PlayerResourcesData {
    std::map<CurrencyType, int> Resources{{CurrencyType::Soft, 0}, {CurrencyType::Hard, 0}};

    // (currency, new balance) after every change.
    static inline engine::Event<CurrencyType, int> OnChangeResource;

    // A balance; 0 for a currency missing from a loaded record and for any value other than
    // Soft and Hard. Reading never inserts anything.
    int Get(CurrencyType type) const;
    int SoftCurrency() const { return Get(CurrencyType::Soft); }
    int HardCurrency() const { return Get(CurrencyType::Hard); }

    // True when the amount is 0 or less (no change, no event) or when it was taken off the
    // balance; false, with nothing changed, when the balance is short.
    bool TrySpend(CurrencyType type, int amount);
    // Amounts of 0 or less are ignored. The balance sticks at the int maximum.
    void Add(CurrencyType type, int amount);

    friend bool operator==(const PlayerResourcesData&, const PlayerResourcesData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Resources", Resources);
    }
};

}  // namespace game
