#include "engine/tween/AudioTweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween DOFade(AudioSource* source, float to, float duration) {
    if (!source) {
        Log::Error("DOFade: the audio source is null");
        return {};
    }
    Tween t = Tweens::To([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, to, duration);
    detail::TweenOps::Watch(t.id(), source);  // the setter holds it raw, whatever target is set later
    return t.SetTarget(static_cast<const Object*>(source));
}

}  // namespace engine
