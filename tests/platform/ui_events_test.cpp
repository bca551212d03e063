// The pointer's way through the interface: draw order and raycasts, button presses and clicks, drags, the
// drop-down list (also through the harness), the input field and scrolling content.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/harness.hpp"
#include "platform/ad_service.hpp"
#include "platform/log.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "ui_test_support.hpp"

namespace hb {
namespace {

using uitest::kBlack;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// Remembers what reached it.
class PointerRecorder : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  std::vector<std::string> events;
  Vector2 dragged;
  void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
  void OnDrag(const PointerEventData& data) override {
    events.push_back("drag");
    dragged += data.delta;
  }
  void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
};

class UIPointer : public uitest::UIFixture {
 protected:
  void SetUp() override {
    // The event system comes first, as in a scene.
    events = &engine.scene().CreateObject("EventSystem").AddComponent<UIEventSystem>();
    UIFixture::SetUp();
  }

  UIButton& MakeButton(const std::string& name, Rect rect, int& clicks, Transform* parent = nullptr) {
    UIImage& face = Solid(name, rect, Color::White(), parent);
    UIButton& button = face.gameObject().AddComponent<UIButton>();
    button.onClick = [&clicks] { ++clicks; };
    return button;
  }

  // A dropdown with a caption, as a settings screen has one.
  UIDropdown& MakeDropdown() {
    UIImage& box = Solid("Dropdown", {300, 1000, 400, 80}, {0.3f, 0.3f, 0.3f, 1});
    UIDropdown& dropdown = box.gameObject().AddComponent<UIDropdown>();
    dropdown.options = {"Low", "Medium", "High"};
    UIText& caption = Box("Caption", {0, 0, 400, 80}, &box.transform()).AddComponent<UIText>();
    dropdown.captionText = &caption;
    return dropdown;
  }

  UIEventSystem* events = nullptr;
};

TEST_F(UIPointer, DrawingAndRaycastsFollowCanvasOrderTreeOrderAndActivity) {
  // The first canvas is drawn over the second: a higher sorting order beats creation order.
  canvas->sortingOrder = 1;
  GameObject& lowCanvas = engine.scene().CreateObject("LowCanvas");
  lowCanvas.AddComponent<Canvas>();
  Solid("Low", {100, 100, 200, 200}, {0, 0, 1, 1}, &lowCanvas.transform());
  Solid("High", {150, 150, 200, 200}, {1, 0, 0, 1});
  // A child over its parent, a later sibling over an earlier one.
  UIImage& parent = Solid("Parent", {500, 100, 200, 200}, {1, 0, 0, 1});
  Solid("Child", {50, 50, 100, 100}, {0, 1, 0, 1}, &parent.transform());
  Solid("Later", {600, 100, 200, 200}, {0, 0, 1, 1});
  // An inactive parent hides its subtree; a disabled image hides itself only.
  GameObject& hidden = Box("Hidden", {100, 500, 200, 200});
  Solid("InHidden", {0, 0, 200, 200}, {1, 1, 1, 1}, &hidden.transform());
  hidden.SetActive(false);
  UIImage& off = Solid("Off", {500, 500, 200, 200}, {1, 1, 1, 1});
  off.SetEnabled(false);
  Solid("OnTopOfOff", {50, 50, 50, 50}, {0, 1, 0, 1}, &off.transform());

  Draw();
  struct Case {
    Vector2 at;
    Pixel drawn;
    const char* hit;  // null: nothing
  };
  const Case cases[] = {
      {{120, 120}, kBlue, "Low"},         {{200, 200}, kRed, "High"},  {{520, 120}, kRed, "Parent"},
      {{560, 160}, kGreen, "Child"},      {{620, 160}, kBlue, "Later"}, {{150, 550}, kBlack, nullptr},
      {{520, 520}, kBlack, nullptr},      {{560, 560}, kGreen, "OnTopOfOff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.at.x) + ", " + ::testing::PrintToString(c.at.y));
    EXPECT_EQ(At(c.at.x, c.at.y), c.drawn);
    GameObject* hit = UISystem::Raycast(engine.scene(), c.at);
    EXPECT_EQ(hit ? hit->name : "nothing", c.hit ? c.hit : "nothing");
  }
}

TEST_F(UIPointer, AClickReachesOnlyTheTopmostTargetAndNotThroughALabel) {
  int backClicks = 0, frontClicks = 0;
  MakeButton("Back", {100, 100, 300, 300}, backClicks);
  UIButton& front = MakeButton("Front", {250, 250, 300, 300}, frontClicks);
  // A label over the front button does not catch the pointer.
  UIText& label = Box("Label", {0, 0, 300, 300}, &front.transform()).AddComponent<UIText>();
  label.text = "Go";

  Tap({300, 300});  // where both buttons are
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  Tap({150, 150});  // the back button alone
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);
  Tap({900, 900});  // nothing
  EXPECT_EQ(frontClicks + backClicks, 2);
}

TEST_F(UIPointer, APressedButtonShrinksAndDarkensAndClicksOnlyWhenReleasedOverIt) {
  int clicks = 0;
  UIButton& button = MakeButton("Button", {100, 100, 300, 300}, clicks);
  auto& face = *button.gameObject().GetComponent<UIImage>();
  Press({200, 200});
  EXPECT_TRUE(button.IsPressed());
  EXPECT_FLOAT_EQ(RectOf(button.gameObject()).feedbackScale, button.pressedScale);
  EXPECT_EQ(face.tint, button.pressedTint);
  Release({200, 200});
  EXPECT_EQ(clicks, 1);
  engine.Step();
  EXPECT_FALSE(button.IsPressed());
  EXPECT_FLOAT_EQ(RectOf(button.gameObject()).feedbackScale, 1.0f);
  EXPECT_EQ(face.tint, Color::White());

  // Pressed, dragged away and let go elsewhere: no click.
  Press({200, 200});
  MoveTo({700, 700});
  Release({700, 700});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.IsPressed());
}

// The advertisement covers the whole screen: a press meant for the ad never reaches the canvases beneath it, and a
// press that was held when it came up ends without a click.
TEST_F(UIPointer, NoPressReachesTheCanvasesWhileAnAdvertisementShows) {
  int clicks = 0;
  UIButton& button = MakeButton("Button", {100, 100, 300, 300}, clicks);
  AdService::Initialize("1234567", true, nullptr);
  engine.StepSeconds(AdService::kInitializationSeconds + 0.05);
  AdService::Load("Rewarded_Android", nullptr);
  engine.StepSeconds(AdService::kLoadSeconds + 0.05);

  Press({200, 200});  // held as the ad comes up
  AdService::Show("Rewarded_Android", nullptr);
  ASSERT_TRUE(AdService::IsShowing());
  engine.Step();
  EXPECT_FALSE(button.IsPressed());
  Release({200, 200});
  Press({200, 200});
  Release({200, 200});
  EXPECT_EQ(clicks, 0);

  AdService::PressClose();
  engine.Step();
  ASSERT_FALSE(AdService::IsShowing());
  Press({200, 200});
  Release({200, 200});
  EXPECT_EQ(clicks, 1) << "the canvases take presses again once the ad is gone";
}

TEST_F(UIPointer, ANotInteractableButtonIsDimmedAndIgnoresPointerAndHarness) {
  int backClicks = 0, clicks = 0;
  MakeButton("Back", {100, 100, 300, 300}, backClicks);
  UIButton& button = MakeButton("Button", {100, 100, 300, 300}, clicks);
  button.interactable = false;
  engine.Step();
  EXPECT_EQ(button.gameObject().GetComponent<UIImage>()->tint, button.disabledTint);
  Tap({200, 200});
  button.PerformClick();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(backClicks, 0);  // it still covers the one behind
  EXPECT_FALSE(button.IsPressed());
}

TEST_F(UIPointer, ButtonsAreVisibleWhileSomethingOfThemShows) {
  int clicks = 0;
  struct Case {
    const char* name;
    void (*change)(UIButton&);
    bool visible;
  };
  const Case cases[] = {
      {"as made", [](UIButton&) {}, true},
      {"inside an inactive parent", [](UIButton& b) { b.transform().parent()->gameObject().SetActive(false); }, false},
      {"disabled", [](UIButton& b) { b.SetEnabled(false); }, false},
      {"fully transparent", [](UIButton& b) { b.gameObject().GetComponent<UIImage>()->color.a = 0; }, false},
      {"transparent with a visible label",
       [](UIButton& b) {
         b.gameObject().GetComponent<UIImage>()->color.a = 0;
         GameObject& label = b.gameObject().scene().CreateObject("Label", &b.transform());
         label.AddComponent<UIText>().text = "Play";
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& holder = Box("Holder", {0, 0, 1080, 1920});
    UIButton& button = MakeButton("Button", {100, 100, 300, 300}, clicks, &holder.transform());
    c.change(button);
    EXPECT_EQ(button.IsVisible(), c.visible);
    const int before = clicks;
    button.PerformClick();
    EXPECT_EQ(clicks, before + (c.visible && button.IsInteractable() ? 1 : 0));
    engine.scene().Destroy(holder);
    engine.Step();
  }
}

TEST_F(UIPointer, DragsGoToTheHandlerAboveThePressedObjectAndCancelTheClick) {
  int clicks = 0;
  GameObject& list = Box("List", {100, 100, 400, 800});
  PointerRecorder& recorder = list.AddComponent<PointerRecorder>();
  MakeButton("Item", {0, 0, 400, 200}, clicks, &list.transform());
  // Another handler where the pointer ends: it hears nothing of a drag that did not start on it.
  PointerRecorder& elsewhere = Solid("Elsewhere", {600, 100, 300, 300}, Color::White()).gameObject()
                                   .AddComponent<PointerRecorder>();

  // The button under the press takes the press and the release; the list above it the drag.
  Press({200, 150});
  MoveTo({204, 150});  // within the threshold: not yet a drag
  EXPECT_EQ(recorder.dragged, (Vector2{}));
  MoveTo({300, 170});
  MoveTo({700, 200});
  Release({700, 200});
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"drag", "drag"}));
  EXPECT_EQ(recorder.dragged, (Vector2{500, 50}));
  EXPECT_TRUE(elsewhere.events.empty());

  // Released over the button it started on, a drag is still no click.
  Press({200, 150});
  MoveTo({200, 190});
  MoveTo({200, 150});
  Release({200, 150});
  EXPECT_EQ(clicks, 0);
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIPointer, TheHarnessChoosesADropdownOptionByItsPath) {
  UIDropdown& dropdown = MakeDropdown();
  std::vector<int> heard;
  dropdown.onValueChanged = [&](int v) { heard.push_back(v); };
  engine.Step();
  EXPECT_EQ(dropdown.captionText->text, "Low");

  app::Harness harness(engine, {});
  std::istringstream script("click Dropdown\nframes 1\nclick Dropdown/Option2\nframes 1\n");
  std::ostringstream out, err;
  ASSERT_EQ(harness.Run(script, out, err), 0) << err.str();
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(heard, std::vector<int>{2});
  EXPECT_EQ(dropdown.captionText->text, "High");
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_TRUE(engine.scene().FindAllByPath("Dropdown/Option0").empty());
}

TEST_F(UIPointer, TheDropdownListOpensOverOtherWidgetsAndAPressElsewhereClosesIt) {
  UIDropdown& dropdown = MakeDropdown();
  int clicks = 0;
  // A button created later, where the open list hangs: the list is drawn and hit over it.
  MakeButton("Below", {300, 850, 400, 150}, clicks);
  engine.Step();

  Tap({500, 1040});
  ASSERT_TRUE(dropdown.IsExpanded());
  Tap({500, 880});  // the second row, over the button
  EXPECT_EQ(dropdown.value(), 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(dropdown.IsExpanded());

  Tap({500, 1040});
  ASSERT_TRUE(dropdown.IsExpanded());
  Tap({900, 1600});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.value(), 1);
  // Values out of range are clamped; setting one without notice stays quiet.
  int notices = 0;
  dropdown.onValueChanged = [&](int) { ++notices; };
  dropdown.SetValue(9, false);
  EXPECT_EQ(dropdown.value(), 2);
  dropdown.SetValue(-3);
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(notices, 1);
}

class UIInputFieldTyping : public UIPointer {
 protected:
  void SetUp() override {
    UIPointer::SetUp();
    UIImage& box = Solid("Name", {100, 1000, 600, 100}, {0.2f, 0.2f, 0.2f, 1});
    field = &box.gameObject().AddComponent<UIInputField>();
    shown = &Box("Text", {0, 0, 600, 100}, &box.transform()).AddComponent<UIText>();
    field->textComponent = shown;
    field->placeholder = "Your name";
    field->onEndEdit = [this](const std::string& t) { ended.push_back(t); };
    engine.Step();
  }
  void Type(const std::string& text) {
    Input::QueueText(text);
    engine.Step();
  }
  void Key(KeyCode key) {
    Input::QueueKey(key, true);
    engine.Step();
    Input::QueueKey(key, false);
    engine.Step();
  }
  std::string ShownWithoutCaret() const {
    std::string t = shown->text;
    if (!t.empty() && t.back() == '|') t.pop_back();
    return t;
  }

  UIInputField* field = nullptr;
  UIText* shown = nullptr;
  std::vector<std::string> ended;
};

TEST_F(UIInputFieldTyping, AClickFocusesAndTypingBackspaceAndReturnEdit) {
  EXPECT_EQ(shown->text, "Your name");
  Type("ignored while not focused");
  EXPECT_EQ(field->text(), "");

  Tap({300, 1050});
  ASSERT_TRUE(field->IsFocused());
  Type("J\u00f6rg");
  EXPECT_EQ(field->text(), "J\u00f6rg");
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "J\u00f6");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "J");  // a two-byte letter goes whole
  Type("<b>x");
  EXPECT_EQ(ShownWithoutCaret(), "J<b>x");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"J<b>x"});
  EXPECT_EQ(shown->text, "J<b>x");
}

TEST_F(UIInputFieldTyping, TheLimitCountsCharactersAndHiddenTextShowsDots) {
  field->characterLimit = 4;
  field->hideText = true;
  Tap({300, 1050});
  Type("\u00e9t\u00e9s!");  // five characters, eight bytes
  EXPECT_EQ(field->text(), "\u00e9t\u00e9s");
  EXPECT_EQ(ShownWithoutCaret(), "\u2022\u2022\u2022\u2022");
  Type("more");
  EXPECT_EQ(field->text(), "\u00e9t\u00e9s");
}

TEST_F(UIInputFieldTyping, APressElsewhereEndsTheEdit) {
  Tap({300, 1050});
  Type("Ada");
  Tap({300, 1050});  // on the field again: still editing
  EXPECT_TRUE(field->IsFocused());
  Tap({900, 300});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Ada"});
  field->SetText("");
  EXPECT_EQ(shown->text, "Your name");
}

class UIScrolling : public UIPointer {
 protected:
  void SetUp() override {
    UIPointer::SetUp();
    // A 400x300 viewport at (100, 500) over a 400x900 column of three 300-pixel rows, red, green, blue.
    UIImage& view = Solid("View", {100, 500, 400, 300}, {0.1f, 0.1f, 0.1f, 1});
    scroll = &view.gameObject().AddComponent<UIScrollRect>();
    scroll->inertia = false;
    GameObject& content = engine.scene().CreateObject("Content", &view.transform());
    RectOf(content).Place({0.5f, 1}, {0, 0}, {400, 900}, {0.5f, 1});
    const Color rows[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) Solid("Row" + std::to_string(i), {0, 600.0f - 300.0f * i, 400, 300}, rows[i], &content.transform());
    engine.Step();
  }
  void Drag(Vector2 from, Vector2 by) {
    Press(from);
    MoveTo(from + by * 0.5f);
    MoveTo(from + by);
    Release(from + by);
  }
  UIScrollRect* scroll = nullptr;
};

TEST_F(UIScrolling, DraggingMovesTheContentWithinItsBounds) {
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.0f);
  Drag({300, 600}, {0, 300});  // pulls the content up by a row
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.5f);
  Draw();
  EXPECT_EQ(At(300, 650), kGreen);
  Drag({300, 600}, {0, 5000});
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1.0f);
  Drag({300, 600}, {0, -5000});
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.0f);
  Drag({300, 600}, {-200, 0});  // a vertical list does not move sideways
  EXPECT_EQ(RectOf(*engine.scene().FindObject("Content")).anchoredPosition.x, 0);

  scroll->SetNormalizedPosition(1.0f);
  Draw();
  EXPECT_EQ(At(300, 650), kBlue);
}

TEST_F(UIScrolling, ContentIsClippedToTheViewportForDrawingAndPointer) {
  Draw();
  EXPECT_EQ(At(300, 700), kRed);    // the first row, inside the viewport
  EXPECT_EQ(At(300, 450), kBlack);  // the second row hangs below the viewport, unseen
  EXPECT_EQ(UISystem::Raycast(engine.scene(), {300, 450}), nullptr);
  EXPECT_EQ(UISystem::Raycast(engine.scene(), {300, 700})->name, "Row0");
}

TEST_F(UIScrolling, ContentSmallerThanTheViewportStaysAtTheTop) {
  RectTransform& content = RectOf(*engine.scene().FindObject("Content"));
  content.sizeDelta = {400, 200};
  Drag({300, 600}, {0, 100});
  EXPECT_EQ(content.LocalRect().y + content.LocalRect().height, 300);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.0f);
}

TEST_F(UIScrolling, ALetGoContentGlidesOnAndStopsAtTheEnd) {
  scroll->inertia = true;
  Press({300, 600});
  MoveTo({300, 620});
  MoveTo({300, 660});
  Release({300, 660});
  const float letGo = scroll->normalizedPosition();
  engine.StepFrames(10);
  EXPECT_GT(scroll->normalizedPosition(), letGo);
  engine.StepFrames(600);
  const float settled = scroll->normalizedPosition();
  engine.StepFrames(10);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), settled);
}

}  // namespace
}  // namespace hb
