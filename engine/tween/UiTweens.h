#pragma once
// Tween shortcuts on UI and render state: canvas-group alpha, graphic colour and alpha (images,
// texts), image fill, material floats. Components are the tweens' targets (destroying their
// object ends the tweens silently).
#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;

Tween DOFade(CanvasGroup* group, float to, float duration);
Tween DOColor(Graphic* graphic, const Color& to, float duration);
// The colour's alpha only.
Tween DOFade(Graphic* graphic, float to, float duration);
Tween DOFillAmount(Image* image, float to, float duration);

// A named float of a material. The shared form ends silently once the material is freed;
// the pointer form needs the material to outlive the tween.
Tween DOFloat(const std::shared_ptr<Material>& material, std::string property, float to, float duration);
Tween DOFloat(Material* material, std::string property, float to, float duration);

}  // namespace engine
