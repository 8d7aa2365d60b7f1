/*
 * Keeps the active preference store in a function-local static, so callers in other files' static
 * initializers find it constructed.
 */
#include "kit/Save.h"

#include "kit/PrefsSave.h"

namespace quorvel {
namespace {
std::shared_ptr<ISave>& Slot() {
    static std::shared_ptr<ISave> save;
    return save;
}
}  // namespace

// Do not keep the reference across SetImplementation, which may destroy the store.
ISave& Save::Implementation() {
    if (!Slot()) Slot() = std::make_shared<PrefsSave>();
    return *Slot();
}

void Save::SetImplementation(std::shared_ptr<ISave> save) { Slot() = std::move(save); }

}  // namespace quorvel
