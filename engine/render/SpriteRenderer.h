/*
 * Holds a sprite's name, tint and flip flags on top of what Renderer provides; the setters store
 * values unchecked.
 */
#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A 2D sprite (named asset) tinted by a colour.
class SpriteRenderer : public Renderer {
public:
    void Fields(FieldVisitor& v) override;
    const std::string& sprite() const { return _sprite; }
    // Only the name is kept; nothing is looked up here, so an unknown name is not noticed at this
    // point.
    void SetSprite(std::string name) { _sprite = std::move(name); }
    Color color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool on) { _flipX = on; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool on) { _flipY = on; }

private:
    std::string _sprite;
    Color _color = Color::white();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
