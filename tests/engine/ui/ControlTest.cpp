// Image fill and slider values: clamping from code and from scene data,
// and when a slider tells its listeners.

#include <cmath>
#include <limits>

#include "UiFixture.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"

namespace engine::testing {
namespace {

struct FillCase {
  float write;
  float expected;
};

// Assignment and scene loading must clamp alike, so each value goes through both; NaN becomes 0
// and does not slip past the limits.
TEST_F(UiTest, FillAmountIsAlwaysWithinZeroAndOne) {
  const FillCase cases[] = {{0.25f, 0.25f},
                            {1.5f, 1},
                            {-0.2f, 0},
                            {1, 1},
                            {0, 0},
                            {std::numeric_limits<float>::quiet_NaN(), 0},
                            {std::numeric_limits<float>::infinity(), 1}};
  auto* image = GameObject::Create("Fill")->AddComponent<Image>();
  for (const FillCase& c : cases) {
    image->fillAmount = c.write;
    EXPECT_EQ(static_cast<float>(image->fillAmount), c.expected) << "code writes " << c.write;
    LoadContext ctx;
    ASSERT_TRUE(SetField(*image, "fillAmount", c.write, ctx));
    EXPECT_EQ(static_cast<float>(image->fillAmount), c.expected) << "scene data writes " << c.write;
  }
  // The loading panels fill by adding a little each frame.
  image->fillAmount = 0.95f;
  // 0.95 + 0.1 is 1.05, so the compound assignment has to clamp as well as the plain one.
  image->fillAmount += 0.1f;
  EXPECT_EQ(static_cast<float>(image->fillAmount), 1.f);
}

TEST_F(UiTest, ImageEnumerationsReadByName) {
  auto* image = GameObject::Create("Fill")->AddComponent<Image>();
  LoadContext ctx;
  SetField(*image, "type", "Filled", ctx);
  SetField(*image, "fillMethod", "Horizontal", ctx);
  EXPECT_EQ(image->type, Image::Type::Filled);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Horizontal);
  SetField(*image, "fillMethod", 1, ctx);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Vertical);
  try {
    SetField(*image, "fillMethod", "Radial90", ctx);
    ADD_FAILURE() << "an unknown fill method was accepted";
  } catch (const FieldError& e) {
    // The message has to mention Radial360, a name the input did not contain, so merely echoing
    // Radial90 is not enough.
    EXPECT_NE(std::string(e.what()).find("Radial360"), std::string::npos) << e.what();
  }
}

struct SliderCase {
  const char* what;
  float minValue, maxValue;
  bool wholeNumbers;
  float write, expected, normalized;
};

TEST_F(UiTest, SliderValueIsClampedAndRounded) {
  // The normalized value is the clamped result's position within the range: 2.5 in whole numbers
  // from 0 to 10 rounds to 3, which is 0.3. For 7.4 between 1 and 3 the value is 3, and (3 - 1) /
  // (3 - 1) is 1. An empty range has no width to divide by and gives 0, and NaN falls back to the
  // minimum.
  const SliderCase cases[] = {
      {"inside", 0, 1, false, 0.3f, 0.3f, 0.3f},
      {"above", 0, 1, false, 2, 1, 1},
      {"below", 0, 1, false, -1, 0, 0},
      {"range of ten", 0, 10, false, 2.5f, 2.5f, 0.25f},
      {"whole numbers", 0, 10, true, 2.5f, 3, 0.3f},
      {"whole numbers clamped", 1, 3, true, 7.4f, 3, 1},
      {"empty range", 2, 2, false, 5, 2, 0},
      {"not a number", 1, 3, false, std::numeric_limits<float>::quiet_NaN(), 1, 0},
  };
  auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
  for (const SliderCase& c : cases) {
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    // Written last, once the row's limits and rounding are in force, because they decide what the
    // write becomes.
    slider->value = c.write;
    EXPECT_FLOAT_EQ(slider->value, c.expected) << c.what;
    EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized) << c.what;
  }
}

TEST_F(UiTest, SliderNotifiesOnChangesOnly) {
  auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&] { seen.push_back(slider->value); });
  slider->value = 1;  // code moves it: as the player would
  slider->value = 1;  // no change
  slider->value = 5;  // clamps to 1: no change
  slider->SetValueWithoutNotify(0);
  slider->setNormalizedValue(0.5f);
  // Only 1 and 0.5 are heard: the repeated 1 and the 5 clamped to 1 change nothing, and the move
  // to 0 is silent by request.
  EXPECT_EQ(seen, (std::vector<float>{1, 0.5f}));
  EXPECT_FLOAT_EQ(slider->value, 0.5f);

  EXPECT_TRUE(slider->SetValueAsPlayer(0));
  EXPECT_EQ(seen.size(), 3u);
  slider->interactable = false;
  // A slider that is not interactable, or not active as below, refuses the player, keeps 0 and
  // adds one warning: two warnings in all and no new entry in seen.
  EXPECT_FALSE(slider->SetValueAsPlayer(1));
  EXPECT_FLOAT_EQ(slider->value, 0.f);
  slider->interactable = true;
  slider->gameObject().SetActive(false);
  EXPECT_FALSE(slider->SetValueAsPlayer(1));
  EXPECT_EQ(warnings.size(), 2u);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(UiTest, SliderMovesItsFillAndHandle) {
  GameObject& root = canvas("Root");
  GameObject& go = element(root, "Slider", {0, 0}, {200, 20});
  auto* slider = go.AddComponent<Slider>();
  GameObject& fill = element(go, "Fill", {0, 0}, {0, 0});
  GameObject& handle = element(go, "Handle", {0, 0}, {10, 0});
  slider->fillRect = fill.GetComponent<RectTransform>();
  slider->handleRect = handle.GetComponent<RectTransform>();
  slider->value = 0.25f;
  // The slider covers x 540 to 740, so a quarter of its 200 units ends the fill at 590. The handle
  // is 10 wide and centred there, 585 to 595, and both take the slider's full height, 350 to 370.
  EXPECT_EQ(fill.GetComponent<RectTransform>()->screenRect(), (ScreenRect{{540, 350}, {590, 370}}));
  EXPECT_EQ(handle.GetComponent<RectTransform>()->screenRect(),
            (ScreenRect{{585, 350}, {595, 370}}));
}

}  // namespace
}  // namespace engine::testing
