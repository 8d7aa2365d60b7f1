/*
 * Checks how UI rectangles are laid out and how screen points map onto them. The tests hang
 * rectangles from the fixture's canvas, change anchors, offsets, scale or render mode, and compare
 * the outcome with fixed numbers. Local positions are measured from the parent's pivot, rect()
 * from the rectangle's own pivot and worldRect() in world units, so one rectangle has different
 * expected numbers in each. The conversion tests run first with no camera, where world units are
 * pixels, then with a perspective camera, and keep two answers apart: whether the point meets the
 * rectangle's plane and whether it lies inside the rectangle.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

using heli::test::ExpectNear;
constexpr float kNear = 1e-3f;  // this file's closeness for vectors
// Compares the lower-left corner and the size. Both arguments must be in the same space, since
// rect() and worldRect() give different corners for one rectangle.
void ExpectRect(const engine::Rect& a, const engine::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

class RectTransformTest : public heli::test::UiTest {
protected:
    // A 400x300 panel centred on the canvas.
    RectTransform* Panel() { return Rect("Panel", {0, 0}, {400, 300}, false); }
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsPivotAndSize) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 localPosition;
        // Qualified because inside a test body the plain name Rect finds the fixture's helper
        // method, not the type.
        engine::Rect rect;
    };
    // The size is the anchor span plus sizeDelta: stretched over 400x300 with -20 it is 380x280.
    // The rect starts at minus pivot times size, so pivot (1,1) and size 80x40 give (-80,-40). The
    // local position is the anchor point seen from the panel's centre plus the anchored offset:
    // the top-right anchor is at (200,150), and -5 on both axes gives (195,145). When the anchors
    // span a range, the pivot picks the point inside it, so the last case starts from (-200,-150).
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {10, 20}, {-50, -25, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0}, {-200, -150}, {0, 0, 100, 50}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-5, -5}, {195, 145}, {-80, -40, 80, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {0, 0}, {-190, -140, 380, 280}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 50}, {0, 0}, {0, 150}, {-200, -50, 400, 50}},
        {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {10, 0}, {-190, -150}, {0, 0, 400, 300}},
    };
    RectTransform* panel = Panel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = Rect("Child", panel, {0, 0}, {100, 100}, false);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        ExpectNear(Vector2(rt->localPosition()), c.localPosition, kNear);
        ExpectNear(rt->anchoredPosition(), c.anchored, kNear);
        ExpectRect(rt->rect(), c.rect);
        // Removed at once, so the next case builds its child under a panel without leftovers.
        Object::DestroyImmediate(rt->gameObject());
    }
}

TEST_F(RectTransformTest, ResizingAParentKeepsTheChildrensAnchoredPositions) {
    RectTransform* panel = Panel();
    RectTransform* corner = Rect("Corner", panel, {0, 0}, {20, 20}, false);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* fill = Rect("Fill", panel, {0, 0}, {0, 0}, false);
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    RectTransform* inner = Rect("Inner", fill, {0, 0}, {10, 10}, false);
    inner->SetAnchorMin({0, 0});
    inner->SetAnchorMax({0, 0});
    inner->SetAnchoredPosition({5, 5});

    // The panel's corner moves from (200,150) to (400,300) from its centre, so the corner child
    // goes to (390,290) while its anchored position stays -10. Inner hangs from fill, not from the
    // panel, so its new place also proves that the resize passes down through a stretched parent:
    // (-400,-300) plus 5 is (-395,-295).
    panel->SetSizeDelta({800, 600});
    ExpectNear(corner->anchoredPosition(), {-10, -10}, kNear);
    ExpectNear(Vector2(corner->localPosition()), {390, 290}, kNear);
    ExpectRect(fill->rect(), {-400, -300, 800, 600});
    ExpectNear(Vector2(inner->localPosition()), {-395, -295}, kNear);

    // Offsets edit the corners relative to the anchors.
    fill->SetOffsetMin({10, 20});
    fill->SetOffsetMax({-30, -40});
    ExpectNear(fill->offsetMin(), {10, 20}, kNear);
    ExpectNear(fill->offsetMax(), {-30, -40}, kNear);
    // The corners now lie at (-390,-280) and (370,260) from the panel's centre, which is 760x540.
    // The rect starts at (-380,-270) and not at the corner, because it is measured from fill's own
    // centred pivot, which has moved to (-10,-10).
    ExpectRect(fill->rect(), {-380, -270, 760, 540});
    // The anchors still span 800 units, so a width of 100 needs a sizeDelta of -700 on that axis.
    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(fill->rect().width, 100.0f, 1e-3f);
}

TEST_F(RectTransformTest, OverlayCanvasWorldSpaceIsScreenPixels) {
    auto* rt = canvas->rectTransform();
    ExpectNear(rt->position(), {960, 540, 0}, kNear);
    ExpectNear(rt->sizeDelta(), {1920, 1080}, kNear);
    RectTransform* button = Rect("Button", {100, -40}, {200, 100}, false);
    // The button's centre is (960 + 100, 540 - 40) = (1060,500), and half of 200x100 on each side
    // gives the corners. They run clockwise from the lower left.
    const auto corners = button->GetWorldCorners();
    ExpectNear(corners[0], {960, 450, 0}, kNear);   // lower left
    ExpectNear(corners[1], {960, 550, 0}, kNear);   // upper left
    ExpectNear(corners[2], {1160, 550, 0}, kNear);  // upper right
    ExpectNear(corners[3], {1160, 450, 0}, kNear);  // lower right
    ExpectRect(button->worldRect(), {960, 450, 200, 100});

    // A scale factor halves the canvas units but keeps the screen mapping.
    canvas->SetScaleFactor(2.0f);
    ExpectNear(rt->sizeDelta(), {960, 540}, kNear);
    ExpectNear(rt->localScale(), {2, 2, 2}, kNear);
    // The anchored offset stays (100,-40) in canvas units and is doubled on its way to the screen.
    ExpectNear(button->position(), {960 + 200, 540 - 80, 0}, kNear);

    // The canvas follows the screen.
    Screen::SetResolution(1080, 1920);
    // Back to 1, so that canvas units equal pixels again and the size can be compared with the
    // resolution directly.
    canvas->SetScaleFactor(1.0f);
    ExpectNear(rt->position(), {540, 960, 0}, kNear);
    ExpectNear(rt->sizeDelta(), {1080, 1920}, kNear);
}

TEST_F(RectTransformTest, CanvasScalerMatchesTheReferenceResolution) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 600});
    struct Case {
        float match;
        CanvasScaler::ScreenMatchMode mode;
        float factor;
    };
    // The screen is 1920/800 = 2.4 times the reference width and 1080/600 = 1.8 times its height.
    // Match 0 takes the width ratio, match 1 the height ratio, and 0.5 their geometric mean.
    // Expand takes the smaller ratio, so the canvas is never smaller than the reference; Shrink
    // takes the larger, so it is never bigger.
    const Case cases[] = {
        {0.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2.4f},
        {1.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.8f},
        {0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2.0784610f},  // sqrt(2.4 * 1.8)
        {0.0f, CanvasScaler::ScreenMatchMode::Expand, 1.8f},
        {0.0f, CanvasScaler::ScreenMatchMode::Shrink, 2.4f},
    };
    for (const auto& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        scaler->SetScreenMatchMode(c.mode);
        Step();  // canvases are placed in the input phase
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
        EXPECT_NEAR(canvas->rectTransform()->sizeDelta().x, 1920 / c.factor, 1e-2f);
    }
}

// One screen point and both expected answers. A point can hit the plane and still be outside the
// rectangle, so hits and inside are separate; local is measured from the pivot.
struct ConversionCase {
    const char* what;
    Vector2 screen;
    bool hits;
    Vector2 local;
    bool inside;
};

TEST_F(RectTransformTest, ScreenPointsToLocalPointsOnAnOverlayCanvas) {
    RectTransform* rt = Rect("Target", {0, 0}, {200, 100}, false);
    // The target spans -100 to 100 in x. The range is half open: -100 belongs to it and 100 does
    // not, so two rectangles side by side never both claim a pixel on their shared edge.
    const ConversionCase cases[] = {
        {"centre", Screen(0, 0), true, {0, 0}, true},
        {"up right", Screen(40, 20), true, {40, 20}, true},
        {"outside", Screen(140, 0), true, {140, 0}, false},
        {"minimum edge is inside", Screen(-100, -50), true, {-100, -50}, true},
        {"maximum edge is outside", Screen(100, 0), true, {100, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Vector2 local;
        EXPECT_EQ(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, c.screen, nullptr, local), c.hits);
        ExpectNear(local, c.local, kNear);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rt, c.screen, nullptr), c.inside);
    }
    // Without a camera the world position already is the pixel position, and z is dropped.
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, {12, 34, 56}), {12, 34}, kNear);

    // Turned edge-on to the screen the rectangle can't be hit.
    rt->SetLocalEulerAngles({0, 90, 0});
    // Starts away from zero, so the check below proves that a miss resets the output and doesn't
    // just leave it alone.
    Vector2 local{7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Screen(0, 0), nullptr, local));
    EXPECT_EQ(local, Vector2(0, 0));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, Screen(0, 0), nullptr));
}

TEST_F(RectTransformTest, ScreenPointsToLocalPointsOnACameraCanvas) {
    auto* camGo = GameObject::Create("UICamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetFieldOfView(90.0f);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(10.0f);
    // The canvas fills the view at 10 units: 1080 canvas units span 2 * 10 * tan(45) = 20.
    ExpectNear(canvas->rectTransform()->position(), {0, 0, 10}, kNear);
    EXPECT_NEAR(canvas->rectTransform()->localScale().x, 20.0f / 1080.0f, 1e-6f);
    EXPECT_EQ(canvas->eventCamera(), cam);

    RectTransform* rt = Rect("Target", {0, 0}, {200, 100}, false);
    const ConversionCase cases[] = {
        {"centre", Screen(0, 0), true, {0, 0}, true},
        {"up right", Screen(40, 20), true, {40, 20}, true},
        {"outside", Screen(-150, 0), true, {-150, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Vector2 local;
        EXPECT_EQ(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, c.screen, cam, local), c.hits);
        // Looser than kNear because one world unit is 1080 / 20 = 54 canvas units here, which
        // magnifies rounding errors in world space by the same amount.
        ExpectNear(local, c.local, 2e-2f);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rt, c.screen, cam), c.inside);
    }
    ExpectNear(RectTransformUtility::WorldToScreenPoint(cam, rt->position()), Screen(0, 0), 1e-2f);

    // With the camera turned away the canvas plane lies behind it: a miss.
    canvas->SetRenderMode(RenderMode::WorldSpace);  // keep the canvas where it is
    // Half a turn about y points the camera along -z, while the canvas stays at z = 10.
    camGo->transform()->SetEulerAngles({0, 180, 0});
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Screen(0, 0), cam, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, Screen(0, 0), cam));
}

TEST_F(RectTransformTest, AddingARectTransformReplacesTheTransformKeepingPoseAndChildren) {
    auto* go = GameObject::Create("Plain");
    go->transform()->SetPosition({1, 2, 3});
    auto* child = GameObject::Create("Child", go->transform());
    auto* rt = go->AddComponent<RectTransform>();
    EXPECT_EQ(go->transform(), rt);
    ExpectNear(rt->position(), {1, 2, 3}, kNear);
    // The child was attached to the plain transform, so its parent link has to be moved to the new
    // one.
    EXPECT_EQ(child->transform()->parent(), rt);
    // A graphic on a plain transform gets a RectTransform when it wakes.
    auto* img = GameObject::Create("Img")->AddComponent<Image>();
    EXPECT_NE(img->rectTransform(), nullptr);
}

}  // namespace
