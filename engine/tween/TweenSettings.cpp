/*
 * Passes each setting on to the current runtime's TweenManager, which holds the values, so nothing
 * is stored here. Reads go through Current() as well as writes, so even asking for a setting
 * creates the manager when there is none yet.
 */
#include "engine/tween/TweenSettings.h"

#include "engine/tween/TweenManager.h"

namespace engine {

// The default ease is not among these arguments; it is set separately through SetDefaultEase.
void TweenSettings::Init(bool recycleAllByDefault, bool useSafeMode, LogBehaviour logBehaviour) {
    TweenManager::Current().Init(recycleAllByDefault, useSafeMode, logBehaviour);
}

void TweenSettings::SetTweensCapacity(int tweeners, int sequences) {
    TweenManager::Current().SetCapacity(tweeners, sequences);
}

bool TweenSettings::recycleAllByDefault() { return TweenManager::Current().recycle(); }
bool TweenSettings::useSafeMode() { return TweenManager::Current().safeMode(); }
void TweenSettings::SetUseSafeMode(bool on) { TweenManager::Current().SetSafeMode(on); }
LogBehaviour TweenSettings::logBehaviour() { return TweenManager::Current().logBehaviour(); }
void TweenSettings::SetLogBehaviour(LogBehaviour b) { TweenManager::Current().SetLogBehaviour(b); }
Ease TweenSettings::defaultEase() { return TweenManager::Current().defaultEase(); }
void TweenSettings::SetDefaultEase(Ease ease) { TweenManager::Current().SetDefaultEase(ease); }

}  // namespace engine
