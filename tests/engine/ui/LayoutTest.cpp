// Rectangles from anchors, pivots and sizes; the canvas scale; the drawing list.

#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDrawable.hpp"

namespace engine::testing {
namespace {

// Checks where UI rectangles land in screen pixels, how the canvas scale changes them, which
// object wins a hit at a point, and what the drawing list reports. Each test builds its own
// canvases and elements through the fixture and changes anchors, screen size or sibling order. It
// then reads the result at once, with no frame in between, so the values must follow the current
// state. Expected pixels have their origin at the bottom-left, and one canvas unit is one pixel
// while the scale is 1.
struct RectCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  ScreenRect expected;  // inside a 400x200 parent whose bottom-left is at (100, 100)
};

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndSize) {
  const RectCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, {{280, 190}, {320, 210}}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {{110, 105}, {150, 125}}},
      {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {{460, 280}, {500, 300}}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-20, -10},
       {{110, 105}, {490, 295}}},
      {"stretched across the top",
       {0, 1},
       {1, 1},
       {.5f, 1},
       {0, -5},
       {0, 30},
       {{100, 265}, {500, 295}}},
  };
  GameObject& root = canvas("Root");
  GameObject& parent = element(root, "Parent", {0, 0}, {400, 200});
  auto* prt = parent.GetComponent<RectTransform>();
  // With anchors and pivot all at the bottom-left, anchoredPosition is the parent's lower-left
  // corner, which gives the 400x200 rectangle from (100, 100) to (500, 300) that the table
  // assumes.
  prt->anchorMin = prt->anchorMax = prt->pivot = {0, 0};
  prt->anchoredPosition = {100, 100};
  GameObject& child = element(parent, "Child", {0, 0}, {0, 0});
  auto* rt = child.GetComponent<RectTransform>();
  // One child serves every case, so all five inputs are set each time and nothing carries over.
  // sizeDelta adds to the span between the anchors: stretched with margins gives 400 - 20 = 380 by
  // 200 - 10 = 190, centred on (300, 200).
  for (const RectCase& c : cases) {
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    EXPECT_EQ(rt->screenRect(), c.expected) << c.what;
  }
}

TEST_F(UiTest, CanvasScalesWithTheScreenAndScaleActsAboutThePivot) {
  GameObject& root = canvas("Root");
  GameObject& box = element(root, "Box", {100, 0}, {200, 100});
  Screen::SetSize(2560, 1440);
  EXPECT_FLOAT_EQ(root.GetComponent<Canvas>()->scaleFactor(), 2);
  // The centre is (1280, 720) plus 100 * 2 across, so (1480, 720), and the size doubles to
  // 400x200.
  EXPECT_EQ(box.GetComponent<RectTransform>()->screenRect(),
            (ScreenRect{{1280, 620}, {1680, 820}}));

  // Wider and lower than the reference: between the two ratios in log space.
  Screen::SetSize(2560, 720);
  // The width ratio is 2 and the height ratio 1; halfway in log space is sqrt(2), not the plain
  // average 1.5.
  EXPECT_NEAR(root.GetComponent<Canvas>()->scaleFactor(), std::sqrt(2.f), 1e-5f);

  Screen::SetSize(1280, 720);
  box.transform().setLocalScale({0.5f, 0.5f, 1});
  GameObject& inner = element(box, "Inner", {50, 0}, {20, 20});
  EXPECT_EQ(box.GetComponent<RectTransform>()->screenRect(), (ScreenRect{{690, 335}, {790, 385}}));
  // The inner offset of 50 shrinks to 25 from the box's centre (740, 360), giving (765, 360), and
  // its side of 20 shrinks to 10.
  EXPECT_EQ(inner.GetComponent<RectTransform>()->screenRect(), (ScreenRect{{760, 355}, {770, 365}}))
      << "children shrink with their parent towards its pivot";
}

// An expanding canvas keeps the whole reference rectangle on screen: the
// smaller ratio wins, whatever matchWidthOrHeight says.
TEST_F(UiTest, AnExpandingCanvasTakesTheSmallerRatio) {
  Canvas* scaled = canvas("Root").GetComponent<Canvas>();
  scaled->expand = true;
  scaled->matchWidthOrHeight = 1;
  struct Case {
    int width, height;
    float scale;
  };
  // 1024x768 is the case that tells the modes apart: the ratios are 0.8 and about 1.07, and
  // matching height alone would pick the larger.
  const Case cases[] = {
      {1280, 720, 1}, {2532, 1170, 1170.f / 720}, {1024, 768, 0.8f}, {2560, 1440, 2}};
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    EXPECT_FLOAT_EQ(scaled->scaleFactor(), c.scale) << c.width << "x" << c.height;
  }
}

TEST_F(UiTest, ObjectsOffACanvasHaveNoRectangle) {
  GameObject* loose = GameObject::Create("Loose");
  auto* rt = loose->AddComponent<RectTransform>();
  // A RectTransform with no canvas above it has no scale or parent area to resolve against, so the
  // result tests false instead of being a zero rectangle.
  EXPECT_FALSE(rt->screenRect());
  EventSystem::get().Click(*loose);
  EXPECT_FALSE(warnings.empty());
}

TEST_F(UiTest, SameSortingOrderStacksByScenePositionAndSiblingOrder) {
  GameObject& first = canvas("First");
  GameObject& a = element(first, "A", {0, 0}, {100, 100});
  a.AddComponent<Image>();
  GameObject& b = element(first, "B", {0, 0}, {100, 100});
  b.AddComponent<Image>();
  EXPECT_EQ(EventSystem::get().RaycastTarget({640, 360}), &b);
  // Later siblings lie on top, so moving B to index 0 puts it beneath A.
  b.transform().SetSiblingIndex(0);
  EXPECT_EQ(EventSystem::get().RaycastTarget({640, 360}), &a);
  GameObject& second = canvas("Second");
  GameObject& c = element(second, "C", {0, 0}, {10, 10});
  c.AddComponent<Text>();
  // Both canvases have the same sorting order, so the later one in the scene wins. C is only 10x10
  // but still covers the screen centre.
  EXPECT_EQ(EventSystem::get().RaycastTarget({640, 360}), &c);
  // A graphic that is not a raycast target lets the hit fall through to the next one below, here A
  // on the first canvas.
  c.GetComponent<Text>()->raycastTarget = false;
  EXPECT_EQ(EventSystem::get().RaycastTarget({640, 360}), &a);
}

TEST_F(UiTest, DrawingListIsBackToFrontWithPixelsAndButtonState) {
  // The canvas with the higher order is created first, so the list can only come out right if it
  // sorts by order and not by creation.
  GameObject& front = canvas("Front", 2);
  GameObject& label = element(front, "Label", {0, 200}, {100, 40});
  auto* text = label.AddComponent<Text>();
  text->text = "Coins";
  text->fontSize = 20;
  text->alignment = TextAnchor::MiddleRight;
  GameObject& back = canvas("Back", 1);
  GameObject& btn = element(back, "Btn", {0, 0}, {100, 40});
  auto* image = btn.AddComponent<Image>();
  image->sprite = "play";
  image->color = {1, 0.5f, 1, 1};
  auto* button = btn.AddComponent<Button>();
  GameObject& off = element(back, "Off", {0, 0}, {10, 10});
  off.AddComponent<Image>()->setEnabled(false);
  Screen::SetSize(2560, 1440);

  std::vector<UiDrawable> drawn;
  // Clears the list before refilling it, so each call gives the state of that moment and indexes 0
  // and 1 keep their meaning.
  auto collect = [&] {
    drawn.clear();
    ForEachDrawable([&](const UiDrawable& d) { drawn.push_back(d); });
  };
  collect();
  ASSERT_EQ(drawn.size(), 2u) << "disabled images are not drawn";
  EXPECT_EQ(drawn[0].object, &btn);
  EXPECT_EQ(drawn[0].sprite, "play");
  EXPECT_EQ(drawn[0].sortingOrder, 1);
  EXPECT_FALSE(drawn[0].pressed);
  EXPECT_EQ(drawn[1].kind, UiDrawable::Kind::Text);
  EXPECT_EQ(drawn[1].text, "Coins");
  EXPECT_FLOAT_EQ(drawn[1].fontSize, 40) << "font size in pixels";
  EXPECT_EQ(drawn[1].alignment, TextAnchor::MiddleRight);
  // The label's centre is (1280, 720 + 200 * 2) = (1280, 1120), and its size is 200x80 at scale 2.
  EXPECT_EQ(drawn[1].rect, (ScreenRect{{1180, 1080}, {1380, 1160}}));

  EventSystem::get().PointerDown(btn);
  collect();
  EXPECT_TRUE(drawn[0].pressed);
  // The pressed tint multiplies the image's own colour: 0.784 * 0.5 = 0.392 in green, with alpha
  // left at 1.
  EXPECT_EQ(drawn[0].color, (Color{0.784f, 0.392f, 0.784f, 1}));
  EventSystem::get().PointerUp(btn);
  button->interactable = false;
  collect();
  EXPECT_FALSE(drawn[0].pressed);
  // The image's alpha is 1, so 0.502 comes wholly from the tint of a button that is not
  // interactable.
  EXPECT_FLOAT_EQ(drawn[0].color.a, 0.502f);
}

}  // namespace
}  // namespace engine::testing
