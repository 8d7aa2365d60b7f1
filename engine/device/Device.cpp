/*
 * Keeps one process-wide binding that Use() sets and Get() reads on each call.
 */
#include "engine/device/Device.h"

#include <memory>

#include "engine/device/DesktopDevice.h"

namespace engine {
namespace {

struct DeviceBinding {
    IDevice* current = nullptr;
    std::unique_ptr<DesktopDevice> fallback;
};

DeviceBinding& Binding() {
    static DeviceBinding binding;
    return binding;
}

}  // namespace

void Device::Use(IDevice* device) { Binding().current = device; }

IDevice& Device::Get() {
    DeviceBinding& b = Binding();
    if (b.current) return *b.current;
    // Built at the first Get() with no device set, then kept, so its records survive a later
    // Use().
    if (!b.fallback) b.fallback = std::make_unique<DesktopDevice>();
    return *b.fallback;
}

}  // namespace engine
