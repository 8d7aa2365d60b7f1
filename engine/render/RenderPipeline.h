#pragma once
// The headless frame: at the end of every frame the main camera's enabled image effects run
// in component order, each writing into a temporary buffer that feeds the next; the last one
// writes into the camera's target (its targetTexture, or the screen). Nothing runs when the
// device does not support image effects, and a camera without effects costs a component scan.
namespace engine {

class Camera;

class RenderPipeline {
public:
    // Called by the render system at the end of each frame; tools may call it directly.
    static void RenderFrame();
    static void RenderCamera(Camera& camera);
};

}  // namespace engine
