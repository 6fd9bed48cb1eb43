/*
 * Pins down the order in which a scene calls its components: Awake and OnEnable as soon as they
 * are active in the hierarchy, Start once before the first Update, then Update every frame while
 * enabled. Recorders write their calls to a log that is compared with the expected sequence. Other
 * cases cover prefab building, exceptions in callbacks, and engine hooks that change the hook list
 * while it runs.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "support/LogCapture.h"

using Calls = std::vector<std::string>;

TEST(Lifecycle, OrderFollowsActivationOfParent) {
  // A component below an inactive parent wakes only when the parent is switched on.
  Calls log;
  CoreFixture f;
  SceneObject* parent = f.scene.CreateObject("Parent");
  parent->SetActive(false);
  SceneObject* child = parent->CreateChild("Child");
  child->AddComponent<Recorder>(&log, "c");
  f.Frames(2);
  EXPECT_TRUE(log.empty());

  parent->SetActive(true);
  EXPECT_EQ(log, (Calls{"c:Awake", "c:OnEnable"}));
  f.Frames(2);
  EXPECT_EQ(log, (Calls{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:Update"}));

  log.clear();
  // Only the parent's own switch changes. The child keeps activeSelf true, which is why switching
  // the parent back on is enough to enable it again.
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  f.Frames(1);
  parent->SetActive(true);
  f.Frames(1);
  // Start never runs twice.
  EXPECT_EQ(log, (Calls{"c:OnDisable", "c:OnEnable", "c:Update"}));
}

TEST(Lifecycle, StartRunsOnFirstFrameTheComponentIsEnabled) {
  Calls log;
  CoreFixture f;
  auto* r = f.scene.CreateObject("A")->AddComponent<Recorder>(&log, "a");
  // Awake and OnEnable already ran when the component was added, so this only adds OnDisable, and
  // the frame that follows has nothing to start.
  r->SetEnabled(false);
  f.Frames(1);
  EXPECT_EQ(log, (Calls{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  log.clear();
  r->SetEnabled(true);
  f.Frames(1);
  EXPECT_EQ(log, (Calls{"a:OnEnable", "a:Start", "a:Update"}));
}

TEST(Lifecycle, UpdatesRunInCreationOrder) {
  Calls log;
  CoreFixture f;
  SceneObject* late = f.scene.CreateObject("Late");
  SceneObject* early = f.scene.CreateObject("Early");
  // Components are added to the two objects in turn, so the expected 1, 2, 3 can only come from
  // the order of adding them, not from going object by object.
  late->AddComponent<Recorder>(&log, "1");
  early->AddComponent<Recorder>(&log, "2");
  late->AddComponent<Recorder>(&log, "3");
  f.Frames(1);
  log.erase(std::remove_if(log.begin(), log.end(), [](auto& s) { return s.find("Update") == std::string::npos; }),
            log.end());
  EXPECT_EQ(log, (Calls{"1:Update", "2:Update", "3:Update"}));
}

TEST(Lifecycle, PrefabBuildSetsValuesBeforeAwake) {
  struct Valued : Component {
    int value = 0;
    // Starts at -1 so that an Awake that never ran can be told from one that ran too early and saw
    // 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  CoreFixture f;
  Prefab p{"Thing", [](SceneObject& root) {
             root.AddComponent<Valued>()->value = 7;
             root.CreateChild("Part")->AddComponent<Valued>()->value = 9;
           }};
  SceneObject* a = Instantiate(p, nullptr);
  // The second copy hangs below the first, so there are two objects named Part and the full path
  // has to reach the inner one.
  SceneObject* b = Instantiate(p, a);
  EXPECT_EQ(a->GetComponent<Valued>()->seenInAwake, 7);
  EXPECT_EQ(a->Find("Part")->GetComponent<Valued>()->seenInAwake, 9);
  EXPECT_EQ(b->Path(), "Thing/Thing");
  EXPECT_EQ(f.scene.Find("Thing/Thing/Part"), b->Find("Part"));
}

TEST(Lifecycle, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  Calls log;
  CoreFixture f;
  LogCapture captured;
  f.scene.CreateObject("T")->AddComponent<Thrower>();
  f.scene.CreateObject("R")->AddComponent<Recorder>(&log, "r");
  // Two frames show both halves: a throw does not stop the next component in the same frame, and
  // the thrower is called again in the next.
  f.Frames(2);
  EXPECT_EQ(captured.Texts(LogLevel::Exception), (std::vector<std::string>{"boom", "boom"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "r:Update"), 2);
}

TEST(EngineHooks, AHookMayAddAndRemoveHooksWhileItRuns) {
  CoreFixture f;
  std::vector<std::string> calls;
  // Captured by reference because the first hook is added before the victim's handle exists.
  int victim = 0;
  f.engine.AddHook(Engine::Phase::Late, [&](float) {
    calls.push_back("first");
    // True only in the first frame, as the second one begins with two entries already logged. The
    // victim is removed before its turn and so never runs.
    if (calls.size() == 1) {
      for (int i = 0; i < 16; ++i) f.engine.AddHook(Engine::Phase::Late, [](float) {});  // forces a regrow
      f.engine.RemoveHook(victim);
    }
  });
  victim = f.engine.AddHook(Engine::Phase::Late, [&](float) { calls.push_back("victim"); });
  f.engine.AddHook(Engine::Phase::Late, [&](float) { calls.push_back("last"); });
  f.Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "first", "last"}));
}
