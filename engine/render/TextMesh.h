/*
 * Stores a text, its colour and two size values, with setters that keep what they are given.
 */
#pragma once
// Text placed in the 3D world; rich-text tags are kept as written.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

// Derives from Component, not Renderer, so it has none of the material slots, sorting order or
// bounds found there.
class TextMesh : public Component {
public:
    void Fields(FieldVisitor& v) override;
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    float characterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { _characterSize = size; }

private:
    std::string _text;
    Color _color = Color::white();
    int _fontSize = 0;
    float _characterSize = 1.0f;
};

}  // namespace engine
