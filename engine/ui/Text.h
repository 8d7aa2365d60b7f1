/*
 * Holds a label's text and style settings as plain values. The setters store what they are given
 * and do nothing further, and Fields exposes the same settings to a visitor.
 */
#pragma once
// A UI label. The text is kept exactly as written, rich-text tags included.
#include <string>

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Listed row by row from the top, left to right within a row; inserting a name in the middle would
// shift the values after it.
ENGINE_ENUM(TextAnchor, int, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight);
// The order gives Bold 1, Italic 2 and BoldAndItalic 3, so the last equals the other two combined
// as bits.
ENGINE_ENUM(FontStyle, int, Normal, Bold, Italic, BoldAndItalic);

class Text : public Graphic {
public:
    void Fields(FieldVisitor& v) override;
    const std::string& text() const { return _text; }
    // Taken by value and moved in, so a caller passing a temporary avoids copying the characters.
    void SetText(std::string text) { _text = std::move(text); }
    // Name of the font asset.
    const std::string& font() const { return _font; }
    void SetFont(std::string name) { _font = std::move(name); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle s) { _fontStyle = s; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool on) { _richText = on; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    bool resizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool on) { _bestFit = on; }

private:
    std::string _text;
    std::string _font;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
};

}  // namespace engine
