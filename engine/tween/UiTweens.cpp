/*
 * Builds UI and material tweens on top of Tweens::To, each with a getter and setter that capture
 * the object they animate. A null object is logged and yields a default-constructed Tween before
 * any lambda is made. Component tweens pass through Watched, which ties them to their object; the
 * material tweens do not, and set only a target.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Target and watch: the setters hold `o` raw, whatever target the caller sets later.
Tween Watched(const Object* o, Tween tween) {
    // The watch is tied to the tween's id and is separate from the target, so a later SetTarget on
    // the handle changes what KillTarget matches but not this call.
    detail::TweenOps::Watch(tween.id(), o);
    return tween.SetTarget(o);
}

bool Check(const void* target, const char* what) {
    if (target) return true;
    Log::Errorf("{}: the target is null", what);
    return false;
}

}  // namespace

// The getters and setters hold raw component pointers: the tween checks that its target is
// alive before every call.

Tween DOFade(CanvasGroup* group, float to, float duration) {
    if (!Check(group, "DOFade")) return {};
    return Watched(group,
                   Tweens::To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, to, duration));
}

Tween DOColor(Graphic* graphic, const Color& to, float duration) {
    if (!Check(graphic, "DOColor")) return {};
    return Watched(graphic, Tweens::To([graphic] { return graphic->color(); },
                                       [graphic](Color c) { graphic->SetColor(c); }, to, duration));
}

Tween DOFade(Graphic* graphic, float to, float duration) {
    if (!Check(graphic, "DOFade")) return {};
    return Watched(graphic, Tweens::To([graphic] { return graphic->color().a; },
                      [graphic](float a) {
                          // The colour is read again on each write, so only alpha is replaced.
                          // With a current colour of (1, 0.5, 0, 1) and a = 0.25, (1, 0.5, 0,
                          // 0.25) is written, and changes made to the other channels while the
                          // tween runs survive.
                          Color c = graphic->color();
                          c.a = a;
                          graphic->SetColor(c);
                      },
                      to, duration));
}

Tween DOFillAmount(Image* image, float to, float duration) {
    if (!Check(image, "DOFillAmount")) return {};
    return Watched(image, Tweens::To([image] { return image->fillAmount(); },
                                     [image](float f) { image->SetFillAmount(f); }, to, duration));
}

Tween DOFloat(const std::shared_ptr<Material>& material, std::string property, float to, float duration) {
    if (!Check(material.get(), "DOFloat")) return {};
    // A weak pointer keeps the tween from extending the material's life. The shared pointer that
    // lock() returns lasts until the end of the getter's or setter's expression, so the material
    // cannot be freed during the access.
    std::weak_ptr<Material> weak = material;
    auto lock = [weak] {
        std::shared_ptr<Material> m = weak.lock();
        // This has to throw: a null `m` returned from here would be dereferenced by the getter or
        // setter.
        if (!m) detail::ThrowMissingReference("the material of this tween has been freed");
        return m;
    };
    // The target is the plain material address, so KillTarget needs that same pointer, not the
    // address of the shared_ptr.
    return Tweens::To([lock, property] { return lock()->GetFloat(property); },
                      [lock, property](float v) { lock()->SetFloat(property, v); }, to, duration)
        .SetTarget(static_cast<const void*>(material.get()));
}

Tween DOFloat(Material* material, std::string property, float to, float duration) {
    if (!Check(material, "DOFloat")) return {};
    return Tweens::To([material, property] { return material->GetFloat(property); },
                      [material, property](float v) { material->SetFloat(property, v); }, to, duration)
        .SetTarget(static_cast<const void*>(material));
}

}  // namespace engine
