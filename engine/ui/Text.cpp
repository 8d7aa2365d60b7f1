/*
 * Registers the label component and visits its settings after Graphic's; some visited names differ
 * from the members, such as supportRichText for _richText.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(Text);

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", _text);
    v("font", _font);
    v("fontSize", _fontSize);
    v("fontStyle", _fontStyle);
    v("alignment", _alignment);
    v("supportRichText", _richText);
    v("lineSpacing", _lineSpacing);
    v("resizeTextForBestFit", _bestFit);
}

}  // namespace engine
