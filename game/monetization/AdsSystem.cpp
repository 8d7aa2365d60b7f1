/*
 * Carries interstitial and rewarded ads from request to answer and tells the rest of the game
 * through events. One interstitial can be out at a time: BeginInterstitial marks it,
 * ShowInterstitialNow hands it to the kit, and the answer is only noted until Update finishes it.
 * A rewarded request keeps its state in a shared object that travels through the delay and the
 * kit's callback. Beside these, one routine watches for an idle player and another announces when
 * an ad break is due. Both kinds of ad restart the clock that the ad break is measured from.
 */
#include "game/monetization/AdsSystem.h"

#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/foundation/routines/DoAfterSeconds.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/save/SaveSystem.h"
#include "kit/Ads.h"

namespace game {

ENGINE_COMPONENT(AdsSystem);

namespace {

// The placement text the kit gets: the enumeration value's name.
template <class E>
std::string Placement(E type) {
    // Renaming an enumeration value therefore also changes the placement text reported to the kit.
    return std::string(engine::EnumName(type));
}

}  // namespace

void AdsSystem::AfterInit() {
    DetachToTopLevel();
    // An implementation registered before this one stays in place.
    if (!IInterstitialAdsSeam::Current()) IInterstitialAdsSeam::SetCurrent(this);
    if (!IRewardedAdsSeam::Current()) IRewardedAdsSeam::SetCurrent(this);
    _lastInputTime = engine::Time::unscaledTime();
    StartRoutine(DoAfterSeconds(engine::Action::Closure(this,
                                                        [this] {
                                                            // Stopping the stored routine first keeps a single
                                                            // idle watch running.
                                                            StopRoutine(_afkInterstitialCoroutine);
                                                            _afkInterstitialCoroutine = StartRoutine(AfkInterstitialWatch());
                                                        }),
                                AfkWatchStartDelay));
    StartRoutine(AdPauseChecks());
    SingletonBehaviourDontDestroy<AdsSystem>::AfterInit();
}

void AdsSystem::OnDestroy() {
    // Each seam is cleared only while it still points here, so an implementation registered by
    // someone else survives this object.
    if (IInterstitialAdsSeam::Current() == this) IInterstitialAdsSeam::SetCurrent(nullptr);
    if (IRewardedAdsSeam::Current() == this) IRewardedAdsSeam::SetCurrent(nullptr);
}

AdsData* AdsSystem::Data() {
    SaveSystem* save = SaveSystem::Instance();
    // Null while there is no save system, so callers must test the result.
    return save ? &save->Ads() : nullptr;
}

void AdsSystem::Update() {
    CheckIsInterstitialFinished();
    if (_isApplicationActive && HasAnyPlayerInputThisFrame()) _lastInputTime = engine::Time::unscaledTime();
}

// Interstitials -------------------------------------------------------------------------------

bool AdsSystem::IsReadyToShowInterstitial() {
    const SaveSystem* save = SaveSystem::Instance();
    if (!save) return false;
    const SaveData& data = save->Data();
    // The shown flag is up from the request until its answer is finished, so a second request is
    // refused even while the first is still waiting out its delay.
    return data.Ads.IsAdsEnabled && data.Tutorial.IsHubTutorialCompleted && data.Tutorial.IsBattleTutorialCompleted &&
           !_isInterstitialShowed && quorvel::Ads::IsAdReady(quorvel::AdType::Interstitial);
}

bool AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes type, float delay) {
    if (!IsReadyToShowInterstitial()) return false;
    // Runs before the delay, so OnShowInterstitial is raised when the wait starts, not when the ad
    // appears.
    BeginInterstitial(type);
    // A wait that never ends would keep every later interstitial out.
    if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;
    const uint64_t request = _interstitialRequest;
    StartRoutine(ZeltLibrary::DelayedCall(
        engine::Action::Closure(this, [this, request, type] { ShowInterstitialNow(request, type); }), delay));
    return true;
}

void AdsSystem::BeginInterstitial(InterstitialPlacementTypes type) {
    // The number tells answers apart: once request 5 has begun, a late answer carrying 4 no longer
    // matches and is dropped.
    ++_interstitialRequest;
    _isInterstitialShowed = true;
    _isInterFinished = false;
    _lastInterstitialType = type;
    _lastTimeShowingInter = engine::Time::time();
    OnShowInterstitial.Invoke(type);
    quorvel::Ads::SkipNextAppOpen();
}

void AdsSystem::ShowInterstitialNow(uint64_t request, InterstitialPlacementTypes type) {
    // The kit may answer inside this call; the answer is taken up at the next per-frame step.
    quorvel::Ads::ShowInterstitial(
        [self = engine::Ref<AdsSystem>(this), request](bool shown) {
            // The kit may hold the callback longer than this object lives; the reference then
            // yields null and the answer is ignored.
            if (AdsSystem* ads = self.TryGet()) ads->OnInterstitialAnswer(request, shown);
        },
        Placement(type));
}

void AdsSystem::OnInterstitialAnswer(uint64_t request, bool shown) {
    // Only the request out, and only its first answer.
    if (request != _interstitialRequest || !_isInterstitialShowed || _isInterFinished) return;
    _isInterFinished = true;
    _lastInterstitialShown = shown;
}

void AdsSystem::CheckIsInterstitialFinished() {
    if (!_isInterFinished) return;
    // Lowered before the listeners run: lowering it afterwards could wipe out the answer to an
    // interstitial that one of them had started.
    _isInterFinished = false;
    OnInterstitialFinished();
}

void AdsSystem::OnInterstitialFinished() {
    // Released before the events, so this request no longer blocks readiness when listeners are
    // called.
    _isInterstitialShowed = false;
    _lastTimeShowingInter = engine::Time::time();
    if (SaveSystem* save = SaveSystem::Instance()) save->Data().Analytics.AddInterstitial(_lastInterstitialType);
    OnInterstitialClosed.Invoke();
    OnInterstitialAnswered.Invoke(_lastInterstitialType, _lastInterstitialShown);
}

// The idle interstitial and the ad break ---------------------------------------------------------

bool AdsSystem::HasAnyPlayerInputThisFrame() const {
    // A finger resting on the screen counts in every frame, while keys and mouse buttons count
    // only in the frame they go down.
    if (engine::Input::touchCount() > 0 || engine::Input::anyKeyDown()) return true;
    for (int button = 0; button < 3; ++button)
        if (engine::Input::GetMouseButtonDown(button)) return true;
    return std::fabs(engine::Input::mouseScrollDelta().y) > 0.01f;
}

bool AdsSystem::CanTriggerAFKInterstitial() {
    const SaveSystem* save = SaveSystem::Instance();
    if (!save) return false;
    const SaveData& data = save->Data();
    return data.Ads.IsAdsEnabled && data.Tutorial.IsBattleTutorialCompleted && data.Tutorial.IsHubTutorialCompleted &&
           _isApplicationActive && !_isInterstitialShowed;
}

void AdsSystem::TryToShowAFKInterstitial() {
    // Tests nothing itself: the caller must have checked CanTriggerAFKInterstitial, or a request
    // already out would be replaced.
    BeginInterstitial(InterstitialPlacementTypes::AFK);
    ShowInterstitialNow(_interstitialRequest, InterstitialPlacementTypes::AFK);
}

engine::Routine AdsSystem::AfkInterstitialWatch() {
    while (true) {
        // Real time, like the idle clock, so idling is also noticed while game time stands still.
        co_await engine::WaitForSecondsRealtime(AfkCheckInterval);
        if (_isApplicationActive && CanTriggerAFKInterstitial() &&
            engine::Time::unscaledTime() - _lastInputTime >= AfkInterstitialDelay) {
            TryToShowAFKInterstitial();
            // Starts the idle count again; otherwise the old input time could trigger another ad
            // as soon as this one is finished.
            _lastInputTime = engine::Time::unscaledTime();
        }
    }
}

engine::Routine AdsSystem::AdPauseChecks() {
    co_await engine::WaitForSeconds(AdPauseFirstCheck);
    while (true) {
        UpdateAFKInterstitial();
        co_await engine::WaitForSeconds(AdPauseCheckInterval);
    }
}

void AdsSystem::UpdateAFKInterstitial() {
    const float now = engine::Time::time();
    // The second test holds back the first break of a run. With a cooldown of 100, nothing happens
    // at time 90; at 250 after an ad at 200 only 50 have passed; at 301 the break is due. The
    // clock is not moved here, so the event repeats at each check until an ad or ClearAdsTimer
    // restarts it.
    if (now - _lastTimeShowingInter > static_cast<float>(AdPauseCooldown) && now > static_cast<float>(AdPauseCooldown) &&
        IsReadyToShowInterstitial() && !_isSpecialOfferActive)
        OnNeedToShowAdPause.Invoke();
}

void AdsSystem::OnApplicationPause(bool paused) {
    _isApplicationActive = !paused;
    // Time spent away must not count as idling, so the count restarts on return.
    if (!paused) _lastInputTime = engine::Time::unscaledTime();
}

void AdsSystem::OnApplicationFocus(bool focused) {
    _isApplicationActive = focused;
    if (focused) _lastInputTime = engine::Time::unscaledTime();
}

void AdsSystem::ResetAFKTimer() { _lastInputTime = engine::Time::unscaledTime(); }

// Puts the next ad break off by a full cooldown without an ad having been shown.
void AdsSystem::ClearAdsTimer() { _lastTimeShowingInter = engine::Time::time(); }

void AdsSystem::HideBanner() {
    OnHideBanner.Invoke();
    quorvel::Ads::HideBanner();
}

// Rewarded ads ----------------------------------------------------------------------------------

bool AdsSystem::IsReadyToShowRewarded() {
    const SaveSystem* save = SaveSystem::Instance();
    // The IsAdsEnabled setting is not consulted here, unlike for interstitials.
    if (!save || save->IsTutorial()) return false;
    return quorvel::Ads::IsAdReady(quorvel::AdType::Rewarded);
}

void AdsSystem::TryToShowRewarded(RewardedPlacementTypes type, engine::Action actionOnRewarded) {
    if (!IsReadyToShowRewarded()) {
        // The action is dropped without being run and no rewarded event is raised.
        ShowNotReadyNotice();
        return;
    }
    // Shared by the delayed call and the kit's callback, so both see the same Ended mark.
    auto request = std::make_shared<RewardedRequest>();
    request->Type = type;
    request->Action = std::move(actionOnRewarded);
    _lastRewardedType = type;
    OnShowRewarded.Invoke(type);
    DoAfterSeconds(*this, engine::Action::Closure(this, [this, request] { ShowRewardedNow(request); }), RewardedDelay);
}

void AdsSystem::ShowRewardedNow(const std::shared_ptr<RewardedRequest>& request) {
    if (request->Ended) return;
    // Nothing to pay any more: neither a token nor an ad is spent on it.
    if (!request->Action.TargetAlive()) {
        request->Ended = true;
        engine::Log::Info(fmt::format("AdsSystem: the {} reward's owner is gone; no ad is shown", Placement(request->Type)));
        return;
    }
    SaveSystem* save = SaveSystem::Instance();
    // A token pays through the same path as a watched ad, and the kit is not asked for one.
    if (save && save->Data().SkipAds.TryToUseSkipAds()) {
        request->Ended = true;
        OnRewardedWatched(*request, RewardedResultTypes::SkipAdToken);
        // The spent token and what it paid are stored together.
        if (SaveSystem* still = SaveSystem::Instance()) still->Save();
        return;
    }
    quorvel::Ads::SkipNextAppOpen();
    quorvel::Ads::ShowRewarded(
        [self = engine::Ref<AdsSystem>(this), request](bool rewarded) {
            if (AdsSystem* ads = self.TryGet()) ads->OnRewardedAnswer(request, rewarded);
        },
        Placement(request->Type));
}

void AdsSystem::OnRewardedAnswer(const std::shared_ptr<RewardedRequest>& request, bool rewarded) {
    // One answer per request: a reward reported twice pays once.
    if (request->Ended) return;
    // Set before paying, so an answer arriving from within the reward action finds the request
    // closed.
    request->Ended = true;
    if (rewarded) OnRewardedWatched(*request, RewardedResultTypes::Earned);
    else OnRewardedEnded.Invoke(request->Type, RewardedResultTypes::Closed);
}

void AdsSystem::OnRewardedWatched(RewardedRequest& request, RewardedResultTypes how) {
    // Moved out of the request, so whatever the action captured is let go on return even if the
    // kit still holds the request.
    const engine::Action action = std::exchange(request.Action, engine::Action());
    if (action && action.TargetAlive()) {
        // A throwing action is logged and goes no further, so the statistics, the events and the
        // save after a spent token still follow.
        try {
            action();
        } catch (...) {
            engine::Log::CurrentException("rewarded action");
        }
    }
    if (SaveSystem* save = SaveSystem::Instance()) save->Data().Analytics.AddRewarded(request.Type);
    _lastTimeShowingInter = engine::Time::time();
    OnRewardFinished.Invoke(request.Type);
    OnRewardedEnded.Invoke(request.Type, how);
}

void AdsSystem::ShowNotReadyNotice() {
    // Repeated taps do not stack notices.
    if (_currentNotReadyUI) return;
    if (!_adsNotReadyUI) {
        engine::Log::Error("AdsSystem: no \"ad not ready\" notice template; the player is not told");
        return;
    }
    engine::GameObject* notice = engine::Instantiate(_adsNotReadyUI);
    if (!notice) return;
    if (engine::Text* text = notice->GetComponentInChildren<engine::Text>(true))
        text->SetText(engine::Localization::Get("Menu_AdNotReady"));
    else
        engine::Log::Error(fmt::format("AdsSystem: the notice template {} holds no text", _adsNotReadyUI.path()));
    _currentNotReadyUI = engine::Ref<engine::GameObject>(notice);
    // The routine gets its own reference, so it removes the notice it was started for even if the
    // field has since changed.
    StartRoutine(DestroyNotReadyUI(_currentNotReadyUI));
}

engine::Routine AdsSystem::DestroyNotReadyUI(engine::Ref<engine::GameObject> notice) {
    co_await engine::WaitForSeconds(NotReadyNoticeTime);
    if (engine::GameObject* g = notice.TryGet()) Destroy(g);
    // A notice that went with its scene may have been followed by another: that one stays.
    if (_currentNotReadyUI == notice) _currentNotReadyUI.Reset();
}

}  // namespace game
