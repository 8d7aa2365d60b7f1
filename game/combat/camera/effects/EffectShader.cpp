/*
 * Looks up a shader by name, keeps it, and builds a single material from it on demand.
 */
#include "game/combat/camera/effects/EffectShader.h"

namespace game {

void EffectShader::Find() {
    // A failed lookup leaves _shader null, so the next call tries again; a shader already held
    // stays, whatever name says by then.
    if (!_shader) _shader = engine::Shader::Find(name.empty() ? _fixedName : std::string_view(name));
}

void EffectShader::Assign(std::shared_ptr<engine::Shader> shader) {
    _shader = std::move(shader);
    name = _shader ? _shader->name() : std::string();
}

bool EffectShader::Prepare() {
    Find();
    if (!Supported()) return false;
    MakeMaterial();
    return true;
}

void EffectShader::MakeMaterial() {
    if (_material || !_shader) return;
    _material = std::make_shared<engine::Material>(_shader);
    _material->SetName(_shader->name());
    _material->SetHideFlags(engine::HideFlags::HideAndDontSave);
}

}  // namespace game
