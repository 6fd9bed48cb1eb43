#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CoreFixture.h"

namespace {
// What ActiveInHierarchy means: the object and every ancestor are switched on.
bool ActiveByWalk(const SceneObject* o) {
  for (; o; o = o->Parent())
    if (!o->activeSelf()) return false;
  return true;
}

void ExpectActivityMatchesWalk(const SceneObject& o, const std::string& step) {
  EXPECT_EQ(o.ActiveInHierarchy(), ActiveByWalk(&o)) << o.Path() << " after " << step;
  for (auto& ch : o.Children()) ExpectActivityMatchesWalk(*ch, step);
}

// Reads other objects' activity from its OnEnable/OnDisable, while a switch is still spreading.
struct Witness : Component {
  explicit Witness(std::vector<std::string>* l) : log(l) {}
  std::vector<SceneObject*> watched;
  std::vector<std::string>* log;
  void Note(const char* what) {
    std::string s = what;
    for (SceneObject* o : watched) s += std::string(" ") + o->name + "=" + (o->ActiveInHierarchy() ? "on" : "off");
    log->push_back(s);
  }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
};
struct Plain : Component {};
}  // namespace

// The remembered activity of every object agrees with a walk up its parents after each kind of change.
TEST(SceneChanges, ActivityFollowsSwitchesMovesAndNewObjects) {
  CoreFixture f;
  SceneObject* a = f.scene.CreateObject("A");
  SceneObject* b = a->CreateChild("B");
  SceneObject* c = b->CreateChild("C");
  SceneObject* d = f.scene.CreateObject("D");
  SceneObject* e = d->CreateChild("E");
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"A off", [&] { a->SetActive(false); }},
      {"C off under an inactive A", [&] { c->SetActive(false); }},
      {"A on, C stays off", [&] { a->SetActive(true); }},
      {"C on", [&] { c->SetActive(true); }},
      {"D off", [&] { d->SetActive(false); }},
      {"B moved under the inactive D", [&] { b->SetParent(d); }},
      {"a child made under the inactive D", [&] { d->CreateChild("F")->CreateChild("G"); }},
      {"B moved back to the root", [&] { b->SetParent(nullptr); }},
      {"E moved under B, keeping its pose", [&] { e->SetParent(b, true); }},
      {"root off", [&] { f.scene.Root().SetActive(false); }},
      {"a child made under the inactive root", [&] { f.scene.CreateObject("H"); }},
      {"root on", [&] { f.scene.Root().SetActive(true); }},
      {"D on", [&] { d->SetActive(true); }},
      {"B off, then moved under D", [&] {
         b->SetActive(false);
         b->SetParent(d, false);
       }},
      {"B destroyed", [&] {
         ::Destroy(b);
         f.Frames(1);
       }},
  };
  for (const Step& s : steps) {
    s.act();
    ExpectActivityMatchesWalk(f.scene.Root(), s.name);
  }
}

// A component switched on or off by its parent already sees the whole subtree's new state.
TEST(SceneChanges, CallbacksSeeTheWholeSwitchedSubtree) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports
  CoreFixture f;
  SceneObject* top = f.scene.CreateObject("Top");
  SceneObject* first = top->CreateChild("First");
  SceneObject* second = top->CreateChild("Second");
  SceneObject* deep = second->CreateChild("Deep");
  auto* w = first->AddComponent<Witness>(&log);
  w->watched = {top, second, deep};
  log.clear();
  top->SetActive(false);
  top->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"disable Top=off Second=off Deep=off",
                                           "enable Top=on Second=on Deep=on"}));
}

// The change count moves with what reshapes the tree and stays put for what does not.
TEST(SceneChanges, CountMovesWithEveryChangeOfTheTree) {
  CoreFixture f;
  SceneObject* a = f.scene.CreateObject("A");
  SceneObject* b = f.scene.CreateObject("B");
  SceneObject* child = a->CreateChild("Child");
  a->CreateChild("Second");
  a->CreateChild("Third");
  Plain* p = a->AddComponent<Plain>();
  Plain* q = b->AddComponent<Plain>();
  struct Case {
    const char* name;
    std::function<void()> act;
    bool counted;
  };
  const std::vector<Case> cases = {
      {"an object made", [&] { f.scene.CreateObject("C"); }, true},
      {"an object switched off", [&] { b->SetActive(false); }, true},
      {"switched off again", [&] { b->SetActive(false); }, false},
      {"switched back on", [&] { b->SetActive(true); }, true},
      {"moved to another parent", [&] { child->SetParent(b); }, true},
      {"moved to the parent it has", [&] { child->SetParent(b); }, false},
      {"moved to the root", [&] { child->SetParent(nullptr); }, true},
      {"a child reordered", [&] { a->Child(1)->SetSiblingIndex(0); }, true},
      {"a child put where it is", [&] { a->Child(0)->SetSiblingIndex(0); }, false},
      {"a component added", [&] { a->AddComponent<Plain>(); }, true},
      {"a component switched off", [&] { p->SetEnabled(false); }, true},
      {"switched off again", [&] { p->SetEnabled(false); }, false},
      {"a component queued for destruction", [&] { ::Destroy(q); }, true},
      {"the queued component removed", [&] { f.scene.FlushDestroys(); }, true},
      {"an object queued for destruction", [&] { ::Destroy(child); }, true},
      {"the queued object removed", [&] { f.scene.FlushDestroys(); }, true},
      {"a pose changed", [&] { a->transform.localPosition = {3, 4, 0}; }, false},
      {"a frame with nothing to do", [&] { f.Frames(1); }, false},
  };
  for (const Case& c : cases) {
    uint64_t before = f.scene.Changes();
    c.act();
    EXPECT_EQ(f.scene.Changes() != before, c.counted) << c.name;
  }
}

namespace {
// Logs its Start and Update, and runs a given action from one of them once.
struct Actor : Component {
  Actor(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  std::vector<std::string>* log;
  std::string name;
  std::function<void()> onStart, onUpdate;
  void Start() override {
    log->push_back(name + ":Start");
    if (auto f = std::exchange(onStart, nullptr)) f();
  }
  void Update() override {
    log->push_back(name + ":Update");
    if (auto f = std::exchange(onUpdate, nullptr)) f();
  }
};
}  // namespace

// Start and Update skip what sleeps, yet see at once what an earlier component switched in the same frame.
TEST(SceneChanges, AFrameSeesWhatEarlierComponentsSwitched) {
  struct Case {
    const char* name;
    // Given the first (runs first) and the later component's object, arranges the change.
    std::function<void(Actor& first, SceneObject& later)> arrange;
    std::vector<std::string> frame;  // the calls of the next frame, after both have run once
  };
  const std::vector<Case> cases = {
      {"switched on by a Start", [](Actor& a, SceneObject& b) {
         b.SetActive(false);
         a.onStart = [&b] { b.SetActive(true); };
       },
       {"a:Start", "b:Start", "a:Update", "b:Update"}},
      {"switched on by an Update", [](Actor& a, SceneObject& b) {
         b.SetActive(false);
         a.onUpdate = [&b] { b.SetActive(true); };
       },
       {"a:Start", "a:Update"}},
      {"switched off by a Start", [](Actor& a, SceneObject& b) { a.onStart = [&b] { b.SetActive(false); }; },
       {"a:Start", "a:Update"}},
      {"switched off by an Update", [](Actor& a, SceneObject& b) { a.onUpdate = [&b] { b.SetActive(false); }; },
       {"a:Start", "b:Start", "a:Update"}},
      {"queued for destruction by an Update",
       [](Actor& a, SceneObject& b) { a.onUpdate = [&b] { ::Destroy(b.GetComponent<Actor>()); }; },
       {"a:Start", "b:Start", "a:Update"}},
      {"its component switched off by a Start",
       [](Actor& a, SceneObject& b) { a.onStart = [&b] { b.GetComponent<Actor>()->SetEnabled(false); }; },
       {"a:Start", "a:Update"}},
      {"nothing changed", [](Actor&, SceneObject&) {}, {"a:Start", "b:Start", "a:Update", "b:Update"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    CoreFixture f;
    for (int i = 0; i < 20; ++i) f.scene.CreateObject("Sleeper")->SetActive(false);  // a scene mostly asleep
    SceneObject* first = f.scene.CreateObject("A");
    auto* a = first->AddComponent<Actor>(&log, "a");
    SceneObject* later = f.scene.CreateObject("B");
    later->AddComponent<Actor>(&log, "b");
    c.arrange(*a, *later);
    f.Frames(1);
    EXPECT_EQ(log, c.frame) << c.name;
  }
}

// A component added by another's Update waits for the next frame, as one added between frames would not.
TEST(SceneChanges, AComponentAddedInAnUpdateRunsFromTheNextFrame) {
  std::vector<std::string> log;
  CoreFixture f;
  SceneObject* o = f.scene.CreateObject("O");
  auto* a = o->AddComponent<Actor>(&log, "a");
  f.Frames(1);
  a->onUpdate = [&] { f.scene.CreateObject("New")->AddComponent<Actor>(&log, "n"); };
  f.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:Update", "n:Start", "a:Update", "n:Update"}));
}
