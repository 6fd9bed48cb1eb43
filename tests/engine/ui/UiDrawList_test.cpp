/*
 * Checks that the draw list a canvas keeps between calls stays equal to one built from nothing,
 * and that pointer hits follow the same changes. The list tests prime the canvas with a first
 * Entries call, change the tree, then compare entry by entry with a new UiDrawList. The pointer
 * test leaves the pointer in place and changes what lies under it, asking both before and after
 * the next frame.
 */
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/UiClip.h"

namespace {

// Comparing bytes is stricter than ==: 0 and -0 differ here, while a NaN equals another with the
// same bits. A kept value that is merely close to the fresh one therefore fails.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Rect& a, const Rect& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.w, b.w) && SameBits(a.h, b.h);
}
bool SameBits(const Affine2& a, const Affine2& b) {
  return SameBits(a.a, b.a) && SameBits(a.b, b.b) && SameBits(a.c, b.c) && SameBits(a.d, b.d) &&
         SameBits(a.tx, b.tx) && SameBits(a.ty, b.ty);
}

// The canvas's kept list must be what a walk from scratch finds, bit for bit.
void ExpectSameAsFreshWalk(const UiCanvas& canvas, const std::string& step) {
  // A new list has nothing kept from earlier, so its answer comes from the tree as it stands now.
  // It must outlive the reference taken from it below.
  UiDrawList fresh;
  const std::vector<UiDrawEntry>& want = fresh.Of(canvas.Object());
  const std::vector<UiDrawEntry>& got = canvas.Entries();
  ASSERT_EQ(got.size(), want.size()) << step;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].graphic, want[i].graphic) << step << ", entry " << i;
    EXPECT_EQ(got[i].particles, want[i].particles) << step << ", entry " << i;
    EXPECT_TRUE(SameBits(got[i].canvasMatrix, want[i].canvasMatrix)) << step << ", matrix of entry " << i;
    EXPECT_TRUE(SameBits(got[i].rect, want[i].rect)) << step << ", rectangle of entry " << i;
    EXPECT_EQ(got[i].clipped, want[i].clipped) << step << ", entry " << i;
    // The clip rectangle is compared when both entries are clipped; a mismatch in the flag itself
    // is already reported above.
    if (got[i].clipped && want[i].clipped) {
      EXPECT_TRUE(SameBits(got[i].clip, want[i].clip)) << step << ", clip of entry " << i;
    }
  }
}

// A clipped panel holding a row (stretched to it) with a shine and a badge, and a second panel beside it.
struct Tree : UiFixture {
  // These initialisers run in declaration order after the UiFixture base is built, so a parent
  // must be declared before its children.
  SceneObject* panel = Box("Panel", {540, 960}, {600, 400});
  SceneObject* row = Box("Row", {0, 0}, {0, 0}, panel);
  // Shine is 300 high around y = 50, so it reaches 100 below the row's bottom edge and out of the
  // clipping panel.
  SceneObject* shine = Box("Shine", {100, 50}, {40, 300}, row);
  SceneObject* badge = Box("Badge", {500, 350}, {80, 80}, row);
  SceneObject* side = Box("Side", {200, 300}, {200, 200});
  SceneObject* sideIcon = Box("Icon", {100, 100}, {50, 50}, side);
  UiCanvas* canvas = canvasObject->GetComponent<UiCanvas>();
  Tree() {
    panel->AddComponent<Image>();
    panel->AddComponent<UiClip>();
    RectTransform::Of(*row)->StretchToParent();
    for (SceneObject* o : {row, shine, badge, side, sideIcon}) o->AddComponent<Image>();
  }
  RectTransform& Rt(SceneObject* o) { return *o->GetComponent<RectTransform>(); }
};

}  // namespace

// Each case changes the tree after a first list was made; the kept list follows it, laid out or not.
TEST(UiDrawList, KeptListMatchesAFreshWalkAfterEachChange) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
  };
  const std::vector<Case> cases = {
      {"a leaf moved", [](Tree& t) { t.shine->transform.localPosition.x += 7; }},
      {"a leaf moved by its anchored position", [](Tree& t) { t.Rt(t.shine).anchoredPosition.y += 3; }},
      {"a middle object turned", [](Tree& t) { t.row->transform.localRotation = 12; }},
      {"the clipping panel scaled", [](Tree& t) { t.panel->transform.localScale = {0.5f, 0.8f, 1}; }},
      {"the clipping panel resized", [](Tree& t) { t.Rt(t.panel).sizeDelta = {300, 100}; }},
      {"a middle object's pivot moved", [](Tree& t) { t.Rt(t.row).pivot = {0, 1}; }},
      {"leaves in two subtrees moved", [](Tree& t) {
         // The two leaves have no common ancestor below the canvas, so updating a single branch
         // would not be enough.
         t.badge->transform.localPosition.y -= 5;
         t.sideIcon->transform.localScale = {2, 2, 1};
       }},
      {"a parent and its child changed together", [](Tree& t) {
         // Shine gets a new matrix from its own turn and from its parent's move, and both must be
         // in the result.
         t.row->transform.localPosition.x += 1;
         t.shine->transform.localRotation = 30;
       }},
      {"the canvas moved", [](Tree& t) { t.canvasObject->transform.localPosition.x += 10; }},
      {"a subtree switched off", [](Tree& t) { t.side->SetActive(false); }},
      {"an image switched off", [](Tree& t) { t.badge->GetComponent<Image>()->SetEnabled(false); }},
      {"a child added", [](Tree& t) { t.ImageBox("New", {10, 10}, {20, 20}, t.row); }},
      {"moved and moved back", [](Tree& t) {
         // The list is not read between the two writes, so what counts is the final position.
         t.shine->transform.localPosition.x += 1;
         t.shine->transform.localPosition.x -= 1;
       }},
  };
  for (bool layOut : {false, true}) {
    for (const Case& c : cases) {
      // Each case gets its own tree, so no change leaks into the next one.
      Tree t;
      t.Layout();
      // This first call makes the kept list; without it the later comparison would test a first
      // build instead of an update.
      ASSERT_FALSE(t.canvas->Entries().empty());
      ExpectSameAsFreshWalk(*t.canvas, "before");
      c.change(t);
      if (layOut) t.Layout();
      ExpectSameAsFreshWalk(*t.canvas, std::string(c.name) + (layOut ? ", laid out" : ""));
      // A second change on top of the first: the list kept after a partial walk stays right.
      t.shine->transform.localPosition.y += 2;
      t.side->transform.localRotation += 5;
      ExpectSameAsFreshWalk(*t.canvas, std::string(c.name) + ", then more");
    }
  }
}

// The pointer rests; what comes under it or leaves it is seen in the same frame, however it got there.
TEST(UiDrawList, ARestingPointerSeesWhatComesAndGoes) {
  Tree t;
  t.side->SetActive(false);
  SceneObject* popup = t.Box("Popup", {800, 1500}, {200, 200});
  popup->AddComponent<Image>();
  const Vec2 at = UiFixture::Screen({800, 1500});
  // This is the one pointer event in the test. Later answers can change only because the UI does.
  t.Move({800, 1500});
  t.Run();  // laid out once, as a popup built open and then closed would be
  popup->SetActive(false);
  t.Frames(1);
  struct Step {
    const char* name;
    std::function<void()> change;
    bool over;
  };
  const std::vector<Step> steps = {
      {"nothing there", [] {}, false},
      {"a popup opened under it", [&] { popup->SetActive(true); }, true},
      {"the popup slid away", [&] { popup->transform.localPosition.x -= 400; }, false},
      {"the popup slid back", [&] { popup->transform.localPosition.x += 400; }, true},
      {"the popup shrunk to nothing", [&] { popup->transform.localScale = {0, 0, 1}; }, false},
      {"the popup grown again", [&] { popup->transform.localScale = {1, 1, 1}; }, true},
      {"its picture stops catching the pointer", [&] { popup->GetComponent<Image>()->raycastTarget = false; }, false},
      {"and catches it again", [&] { popup->GetComponent<Image>()->raycastTarget = true; }, true},
      {"the popup closed", [&] { popup->SetActive(false); }, false},
  };
  for (const Step& s : steps) {
    s.change();
    // Asked before a frame runs, so the answer has to reflect the change at once; the second check
    // shows that a frame does not undo it.
    EXPECT_EQ(t.events.IsPointerOverUI(at), s.over) << s.name;
    t.Frames(1);
    EXPECT_EQ(t.events.IsPointerOverUI(at), s.over) << s.name << ", a frame later";
  }
}
