/*
 * Checks which colliders meet in the 2D physics world: by layer matrix, by switched-off parts and
 * by the layer mask of a raycast. DropScene lets a box fall onto ground, with the contact
 * callbacks of both going to one log; a test changes a filter, runs some steps, and reads the
 * result from the box's height and mostly also the log. The raycast test builds its own scene of
 * three stacked targets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"

using Calls = std::vector<std::string>;

namespace {
// A box dropped from y = 2 onto ground (top at y = 0.5) on another layer.
struct DropScene : PhysicsFixture {
  Calls log;
  SceneObject *ground, *box;
  BoxCollider2D *groundCollider, *boxCollider;
  Rigidbody2D* boxBody;
  // The box is 1 high and starts at y = 2, so its lower edge has 1 unit to fall; at rest its
  // centre is at 0.5 + 0.5 = 1.
  explicit DropScene(bool groundIsTrigger) {
    ground = Object("Ground", {0, 0}, nullptr, "Ground");
    ground->layer = 8;
    groundCollider = Box(ground, {10, 1}, groundIsTrigger);
    ground->AddComponent<ContactLog>(&log, "ground");
    box = Object("Box", {0, 2}, nullptr, "Box");
    box->layer = 9;
    boxBody = Body(box);
    boxCollider = Box(box, {1, 1});
    box->AddComponent<ContactLog>(&log, "box");
  }
};
}  // namespace

TEST(Collider2DFilter, LayerMatrixDecidesWhetherLayersMeet) {
  struct Case {
    bool trigger;
    bool meet;
    Calls expected;
  };
  const Case cases[] = {
      {false, true, {"box:Collision:Ground", "ground:Collision:Box"}},
      {false, false, {}},
      {true, true, {"box:Trigger:Ground", "ground:Trigger:Box"}},
      {true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "trigger " << c.trigger << " meet " << c.meet);
    DropScene s(c.trigger);
    // Set as (9, 8) and read as (8, 9): the order of the layers must not matter, and layer 8 still
    // meets itself.
    s.world.SetLayerCollision(9, 8, c.meet);
    EXPECT_EQ(s.world.GetLayerCollision(8, 9), c.meet);
    EXPECT_TRUE(s.world.GetLayerCollision(8, 8));
    s.Steps(100);
    std::sort(s.log.begin(), s.log.end());
    EXPECT_EQ(s.log, c.expected);
    // A trigger reports the contact but doesn't stop the box, so it rests only on solid ground
    // whose layer it meets. Otherwise it has fallen to y = 0 or below after 100 steps.
    bool rests = !c.trigger && c.meet;
    EXPECT_EQ(s.box->transform.Position().y > 0, rests);
  }
}

TEST(Collider2DFilter, LayerChangesApplyToPairsAlreadyTouching) {
  // A box resting on the ground drops through once its layer, or the matrix, says they no longer meet.
  struct Case {
    const char* name;
    std::function<void(DropScene&)> change;
  };
  const Case cases[] = {
      {"object moved to a layer that does not meet", [](DropScene& s) { s.box->layer = 10; }},
      {"matrix changed while touching", [](DropScene& s) { s.world.SetLayerCollision(8, 9, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropScene s(false);
    // Layer 10 is cut off from the ground beforehand, so in the first row the move alone ends the
    // contact.
    s.world.SetLayerCollision(10, 8, false);
    s.Steps(60);
    ASSERT_NEAR(s.box->transform.Position().y, 1.f, 0.03f);
    c.change(s);
    s.Steps(60);
    EXPECT_LT(s.box->transform.Position().y, 0.f);
  }
}

TEST(Collider2DFilter, SwitchedOffPartsTakeNoContacts) {
  // What is switched off before the box lands decides whether it lands, falls through, or hangs.
  enum class Outcome { Lands, FallsThrough, Holds };
  struct Case {
    const char* name;
    std::function<void(DropScene&)> switchOff;
    Outcome outcome;
  };
  const Case cases[] = {
      {"nothing", [](DropScene&) {}, Outcome::Lands},
      {"ground collider disabled", [](DropScene& s) { s.groundCollider->SetEnabled(false); }, Outcome::FallsThrough},
      {"ground object inactive", [](DropScene& s) { s.ground->SetActive(false); }, Outcome::FallsThrough},
      {"box collider disabled", [](DropScene& s) { s.boxCollider->SetEnabled(false); }, Outcome::FallsThrough},
      {"box turned into a trigger", [](DropScene& s) { s.boxCollider->isTrigger = true; }, Outcome::FallsThrough},
      {"box body disabled", [](DropScene& s) { s.boxBody->SetEnabled(false); }, Outcome::Holds},
      {"box body not simulated", [](DropScene& s) { s.boxBody->SetSimulated(false); }, Outcome::Holds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropScene s(false);
    s.world.SetLayerCollision(9, 8, true);
    s.Steps(3);
    // The box is already falling but hasn't landed; clearing the log leaves just what follows the
    // switch.
    s.log.clear();
    c.switchOff(s);
    s.Steps(100);
    float y = s.box->transform.Position().y;
    // Collision entries are counted apart, since a box turned trigger may still log trigger
    // contacts. A landing gives 2, one from each side.
    size_t collisions = std::count_if(s.log.begin(), s.log.end(),
                                      [](const std::string& e) { return e.find(":Collision:") != std::string::npos; });
    switch (c.outcome) {
      case Outcome::Lands:
        EXPECT_NEAR(y, 1.f, 0.03f);
        EXPECT_EQ(collisions, 2u);
        break;
      case Outcome::FallsThrough:
        EXPECT_LT(y, -1.f);
        EXPECT_EQ(collisions, 0u);
        break;
      case Outcome::Holds:
        // The box hangs near its start; 1.9 instead of 2 allows for the three steps before the
        // switch.
        EXPECT_GT(y, 1.9f);
        EXPECT_TRUE(s.log.empty());
        break;
    }
  }
}

TEST(Collider2DFilter, RaycastFindsTheNearestSolidOnTheMaskedLayers) {
  PhysicsFixture f;
  SceneObject* note = f.Object("Note", {0, 1});
  f.Box(note, {2, 0.2f}, true);
  SceneObject* low = f.Object("Low", {0, 3});
  low->layer = 4;
  auto* lowCollider = f.Box(low, {2, 0.2f});
  SceneObject* high = f.Object("High", {0, 5});
  auto* highCollider = f.Circle(high, 0.5f);
  f.Steps(1);

  // The trigger at y = 1 is passed over, and the box at y = 3 with height 0.2 is struck at 3 - 0.1
  // = 2.9, its normal facing back down the ray.
  auto hit = f.world.Raycast({0, 0}, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, lowCollider);
  EXPECT_NEAR(hit->point.y, 2.9f, 1e-3f);
  EXPECT_NEAR(hit->distance, 2.9f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, -1.f, 1e-3f);

  // The mask clears bit 4 and so skips Low; the circle is hit at 5 - 0.5 = 4.5. The direction has
  // length 2, yet the distance is in world units.
  hit = f.world.Raycast({0, 0}, {0, 2}, 10, ~(1u << 4));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, highCollider);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

  // With the last argument true triggers count too, so Note is hit at 1 - 0.1 = 0.9.
  hit = f.world.Raycast({0, 0}, {0, 1}, 10, ~0u, true);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 0.9f, 1e-3f);

  // A reach of 2.5 ends short of the surface at 2.9, and a zero direction hits nothing.
  EXPECT_FALSE(f.world.Raycast({0, 0}, {0, 1}, 2.5f));
  EXPECT_FALSE(f.world.Raycast({0, 0}, {0, 0}, 10));
}
