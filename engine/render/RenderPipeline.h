#pragma once
// A camera's render: the camera draws its image (its background colour: the headless camera
// draws no geometry) and, when its depth-texture mode asks for depth and normals, a flat
// depth-and-normals texture (see Camera); then its enabled image effects run in component
// order, each reading the previous one's output from a temporary texture, the last writing
// the camera's target (its targetTexture, or the screen). Without effects, or on a device
// without image-effect support, the image goes to the target as it is. Nothing renders
// between calls: a headless frame draws no image.
namespace engine {

class Camera;

class RenderPipeline {
public:
    static void RenderCamera(Camera& camera);
};

}  // namespace engine
