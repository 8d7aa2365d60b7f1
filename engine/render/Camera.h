#pragma once
// A camera: projection settings and the conversions between world, viewport (0..1) and screen
// (pixels, y up from the bottom) space. Left-handed: the camera looks along its +z; the z of a
// projected point is its depth along the camera's forward (negative behind the camera).
// The pixel size follows the Screen unless set on the camera. Scale of the camera's
// transform is ignored, as in the usual engines.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/math/Geometry.h"
#include "engine/math/Types.h"

namespace engine {

// Which depth textures a camera produces for image effects (flags).
ENGINE_ENUM(DepthTextureMode, uint32_t, None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4);
template <>
inline constexpr bool EnumIsFlags<DepthTextureMode> = true;
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr DepthTextureMode operator~(DepthTextureMode a) {
    return static_cast<DepthTextureMode>(~static_cast<uint32_t>(a) & 7u);
}
constexpr DepthTextureMode& operator|=(DepthTextureMode& a, DepthTextureMode b) { return a = a | b; }
constexpr DepthTextureMode& operator&=(DepthTextureMode& a, DepthTextureMode b) { return a = a & b; }
constexpr bool HasFlag(DepthTextureMode value, DepthTextureMode flag) { return (value & flag) == flag; }

class RenderTexture;

class Camera : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    static constexpr std::string_view MainCameraTag = "MainCamera";
    // The global texture a render sets when the depth-texture mode asks for depth and
    // normals: rgb the view-space normal x 0.5 + 0.5, alpha the linear depth (0 near, 1 far).
    // The headless camera draws no geometry, so it is flat: everything at the far plane,
    // facing the camera.
    static constexpr std::string_view DepthNormalsTextureProperty = "_CameraDepthNormalsTexture";
    static constexpr Color FlatDepthNormals{0.5f, 0.5f, 1.0f, 1.0f};

    // The first enabled camera (in creation order) whose object is tagged "MainCamera".
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    // Vertical field of view in degrees, kept within 0.00001..179.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // Width over height; follows the pixel size until set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { _aspectSet = false; }
    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float d) { _near = d; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float d) { _far = d; }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    // Half the view height in world units.
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    int pixelWidth() const;
    int pixelHeight() const;
    // Fixes the camera's pixel size (sizes below one pixel are raised to one).
    void SetPixelSize(int width, int height);
    void ResetPixelSize() { _pixelSizeSet = false; }

    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    // Name of the render texture the camera draws into; empty for the screen.
    const std::string& targetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::string name) { _targetTexture = std::move(name); }
    DepthTextureMode depthTextureMode() const { return _depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { _depthTextureMode = mode; }
    // The render texture named by targetTexture (made on first use at the camera's pixel
    // size); nullptr for the screen.
    RenderTexture* targetRenderTexture() const;

    // Renders the camera's image now, image effects included, into its target (see
    // RenderPipeline). Enabled or not, as a camera kept for manual renders is.
    void Render();

    // View matrix in the usual graphics convention (camera space looks down -z) and the
    // matching clip-space projection (-1..1 depth).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the distance in front of the camera along its forward.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point (perspective: away from the camera's position;
    // orthographic: along the forward). A Vector3's z is ignored.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen.x, screen.y)); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _aspect = 16.0f / 9.0f;
    bool _aspectSet = false;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    int _pixelWidth = 1920;
    int _pixelHeight = 1080;
    bool _pixelSizeSet = false;
    float _depth = 0.0f;
    int _cullingMask = -1;
    Color _backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    std::string _targetTexture;
    DepthTextureMode _depthTextureMode = DepthTextureMode::None;
};

}  // namespace engine
