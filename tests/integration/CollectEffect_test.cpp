#include <gtest/gtest.h>

#include <cmath>

#include "app/GameServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "game/rewards/CollectEffect.h"
#include "integration/GameFixture.h"

namespace {
NullAudioBackend& Audio(GameFixture& f) {
  return static_cast<NullAudioBackend&>(f.game->services().audio->Backend());
}

CollectEffect* LastEffect(GameFixture& f) {
  SceneObject* layer = f.gh().effectParent.Get();
  for (size_t i = layer->ChildCount(); i-- > 0;)
    if (auto* e = layer->Child(i)->GetComponent<CollectEffect>()) return e;
  return nullptr;
}
}  // namespace

TEST(CollectEffect, ACollectFliesEveryIconToTheBalanceWithItsSoundsAndThenTheCopyGoes) {
  GameFixture f;
  NullAudioBackend& audio = Audio(f);
  audio.ClearRecords();
  f.gh().EarnPayPalCurrency(40, false, nullptr);
  CollectEffect* effect = LastEffect(f);
  ASSERT_TRUE(effect);
  const int icons = int(effect->elements.size());
  EXPECT_GE(icons, 6);
  EXPECT_LE(icons, 8);
  Ref<SceneObject> copy(&effect->Object());
  // The last icon flies after its start and its bobs, and its fade ends with the flight.
  float end = effect->gap * float(icons - 1) + effect->moveYDuration * float(CollectEffect::BobCount(effect->moveYLoops)) +
              CollectEffect::FLIGHT_SECONDS;
  int endFrame = int(std::ceil(end * 60));
  f.Frames(endFrame - 3);
  EXPECT_TRUE(copy);
  f.Frames(6);
  EXPECT_FALSE(copy) << "destroyed after the last fade";
  audio.Update(0);
  EXPECT_EQ(audio.StartCount("settlement"), icons);
  EXPECT_EQ(audio.StartCount("crediting"), 2 * icons);
}

TEST(CollectEffect, IconsStartAtKGapsBobAndArriveAtTheDestination) {
  GameFixture f;
  SceneObject* copy = Instantiate(f.gh().collectEffectObj, f.gh().effectParent.Get());
  auto* effect = copy->GetComponent<CollectEffect>();
  for (size_t i = 5; i < copy->ChildCount(); ++i) Destroy(copy->Child(i));
  f.Frames(1);  // laid out, the extra icons gone at the end of the frame
  ASSERT_EQ(copy->ChildCount(), 5u);
  effect->gap = 0.1f;
  effect->duration = 0.2f;
  effect->moveYDuration = 0.2f;
  effect->moveYLoops = 2.5f;  // two bobs
  const Vec3 to{100, 1700, 0};
  effect->PlayAnimation(f.gh().paypalNoteSp, to);
  std::vector<float> startY;
  for (auto& e : effect->elements) startY.push_back(e->transform.Position().y);
  // Frames of 1/60 s: icon k is still unscaled before k x 0.1 s and growing after it.
  std::vector<int> firstFrame(5, -1);
  float topY[5] = {};
  float backY0 = 0;
  for (int frame = 1; frame <= 54; ++frame) {  // 0.9 s
    f.Frames(1);
    for (int k = 0; k < 5; ++k) {
      Transform& t = effect->elements[k]->transform;
      if (firstFrame[k] < 0 && t.localScale.x > 0) firstFrame[k] = frame;
      if (frame <= 24) topY[k] = std::max(topY[k], t.Position().y);
    }
    if (frame == 24) backY0 = effect->elements[0]->transform.Position().y;  // 0.4 s: two bobs done
  }
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(firstFrame[k] / 60.f, k * 0.1f, 2.5f / 60.f);
  }
  EXPECT_NEAR(topY[0], effect->moveY, 1.f) << "the bob goes up to the scene's height";
  EXPECT_NEAR(backY0, startY[0], 1.f) << "and back down before the flight";
  // Icon 0 flew from 0.4 s for 0.5 s and has faded; icon 4 is still bobbing.
  Transform& first = effect->elements[0]->transform;
  EXPECT_NEAR(first.Position().x, to.x, 1.f);
  EXPECT_NEAR(first.Position().y, to.y, 1.f);
  EXPECT_EQ(effect->elements[0]->GetComponent<Image>()->color.a, 0.f);
  EXPECT_GT(effect->elements[4]->GetComponent<Image>()->color.a, 0.f);
}
