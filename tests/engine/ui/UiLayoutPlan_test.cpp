#include "engine/ui/UiLayoutPlan.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/ComponentCast.h"

namespace {

using Calls = std::vector<std::string>;

// Logs its passes; an action given for a pass runs once, from inside it.
struct Logger : UiBehaviour {
  Logger(Calls* l, std::string n) : log(l), name(std::move(n)) {}
  Calls* log;
  std::string name;
  std::function<void()> onFit, onLayout;
  void OnFitPass() override {
    log->push_back(name + ":fit");
    if (auto f = std::exchange(onFit, nullptr)) f();
  }
  void OnLayoutPass() override {
    log->push_back(name + ":layout");
    if (auto f = std::exchange(onLayout, nullptr)) f();
  }
};

// The passes as a plain walk of the live tree: what a plan must do, change for change.
void WalkFit(SceneObject& obj) {
  if (!obj.activeSelf()) return;
  for (auto& ch : obj.Children()) WalkFit(*ch);
  for (size_t i = 0; i < obj.Components().size(); ++i)
    if (auto* b = ComponentCast<UiBehaviour>(obj.Components()[i].get()); b && b->enabled() && !b->IsDestroyed())
      b->OnFitPass();
}
void WalkLayout(SceneObject& obj) {
  if (!obj.activeSelf()) return;
  if (auto* rt = obj.GetComponent<RectTransform>()) rt->Sync();
  for (size_t i = 0; i < obj.Components().size(); ++i)
    if (auto* b = ComponentCast<UiBehaviour>(obj.Components()[i].get()); b && b->enabled() && !b->IsDestroyed())
      b->OnLayoutPass();
  for (size_t i = 0; i < obj.ChildCount(); ++i) WalkLayout(*obj.Child(i));
}

// Canvas / A (A1, A2), B (B1), C (switched off); each with a logger, A with two.
struct Tree : UiFixture {
  Calls log;
  std::map<std::string, SceneObject*> at;
  std::map<std::string, Logger*> logger;
  SceneObject* root = nullptr;
  Tree() {
    root = Box("Root", {540, 960}, {800, 800});
    Make("A", root);
    logger["A+"] = at["A"]->AddComponent<Logger>(&log, "A+");
    Make("A1", at["A"]);
    Make("A2", at["A"]);
    Make("B", root);
    Make("B1", at["B"]);
    Make("C", root)->SetActive(false);
  }
  SceneObject* Make(const std::string& name, SceneObject* parent) {
    SceneObject* o = Box(name, {10, 10}, {50, 50}, parent);
    logger[name] = o->AddComponent<Logger>(&log, name);
    at[name] = o;
    return o;
  }
};

}  // namespace

// After a first run has made the plan, each case changes the tree from inside a pass; the run must
// call the same passes, in the same order, as a plain walk of the live tree does on a twin tree.
TEST(UiLayoutPlan, ChangesMadeInsideAPassAreWalkedAsTheLiveTreeHasThem) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> arrange;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](Tree&) {}},
      {"a layout switches on a later sibling", [](Tree& t) {
         t.logger["A"]->onLayout = [&t] { t.at["C"]->SetActive(true); };
       }},
      {"a fit switches off a later sibling", [](Tree& t) {
         t.logger["A1"]->onFit = [&t] { t.at["A2"]->SetActive(false); };
       }},
      {"a fit switches off an earlier sibling's parent", [](Tree& t) {
         t.logger["B1"]->onFit = [&t] { t.at["A"]->SetActive(false); };
       }},
      {"a layout switches off the next logger on its own object", [](Tree& t) {
         t.logger["A"]->onLayout = [&t] { t.logger["A+"]->SetEnabled(false); };
       }},
      {"a layout switches off a child's logger", [](Tree& t) {
         t.logger["B"]->onLayout = [&t] { t.logger["B1"]->SetEnabled(false); };
       }},
      {"a layout makes an object with a logger further on", [](Tree& t) {
         t.logger["A2"]->onLayout = [&t] { t.Make("B2", t.at["B"]); };
       }},
      {"a fit queues a later object for destruction", [](Tree& t) {
         t.logger["A"]->onFit = [&t] { ::Destroy(t.at["B1"]); };
       }},
      {"a deep layout switches on the root's last child", [](Tree& t) {
         t.logger["A1"]->onLayout = [&t] { t.at["C"]->SetActive(true); };
       }},
  };
  for (const Case& c : cases) {
    Tree planned, walked;
    UiLayoutPlan plan;
    plan.Run(*planned.root);
    plan.Run(*planned.root);  // the second run goes by the plan
    for (int i = 0; i < 2; ++i) {
      WalkFit(*walked.root);
      WalkLayout(*walked.root);
    }
    planned.log.clear();
    walked.log.clear();
    c.arrange(planned);
    c.arrange(walked);
    plan.Run(*planned.root);
    WalkFit(*walked.root);
    WalkLayout(*walked.root);
    // Two runs in a row: the one after the change makes a new plan and still matches.
    plan.Run(*planned.root);
    WalkFit(*walked.root);
    WalkLayout(*walked.root);
    EXPECT_EQ(planned.log, walked.log) << c.name;
    EXPECT_FALSE(planned.log.empty()) << c.name;
  }
}

// The layout pass places each rectangle, by the plan as by the walk, after a move of a field.
TEST(UiLayoutPlan, PlacesRectanglesFromTheirCurrentFields) {
  Tree t;
  UiLayoutPlan plan;
  plan.Run(*t.root);
  plan.Run(*t.root);
  RectTransform* a1 = t.at["A1"]->GetComponent<RectTransform>();
  RectTransform* a = t.at["A"]->GetComponent<RectTransform>();
  a1->anchoredPosition = {30, 40};
  a->sizeDelta = {200, 100};
  a1->anchorMin = a1->anchorMax = {1, 1};
  plan.Run(*t.root);
  // A1's pivot: A's top right corner (100, 50 from A's centre) plus its anchored position.
  EXPECT_FLOAT_EQ(t.at["A1"]->transform.localPosition.x, 130);
  EXPECT_FLOAT_EQ(t.at["A1"]->transform.localPosition.y, 90);
}
