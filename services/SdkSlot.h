#pragma once
// The one SDK of a kind that the kit talks to: none until Use() is given one.
#include <memory>
#include <utility>

namespace services {

template <class Sdk>
class SdkSlot {
public:
    static void Use(std::shared_ptr<Sdk> sdk) { Slot() = std::move(sdk); }
    static std::shared_ptr<Sdk> Current() { return Slot(); }

private:
    static std::shared_ptr<Sdk>& Slot() {
        static std::shared_ptr<Sdk> sdk;
        return sdk;
    }
};

}  // namespace services
