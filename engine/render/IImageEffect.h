#pragma once
// A post-processing step: a component on a camera's object that implements this is called
// each time the camera renders (in component order, enabled ones only) with the image so far
// and where to write its result (nullptr: the screen).
namespace engine {

class RenderTexture;

class IImageEffect {
public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

}  // namespace engine
