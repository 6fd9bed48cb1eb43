/*
 * Keeps one knife at a time in play: SpawnKnife fills ready_, Launch empties it, and a hit, a
 * clash, a miss or a rebuilt target leads to the next SpawnKnife. Knives and notes report back
 * through the On... methods, which update the counters, play sounds and write the log, while the
 * panel's controls call the public setters. Sounds, log, labels, camera and target are tested
 * before use, so the demo runs with some of them absent. They must be set before Start, which
 * fills the labels and hooks the target's rebuild callback.
 */
#include "scene/demo/DemoController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "scene/demo/DemoEventLog.h"
#include "scene/demo/DemoKnife.h"
#include "scene/demo/DemoNote.h"
#include "scene/demo/DemoTarget.h"
#include "scene/sounds/GameSounds.h"

namespace {
constexpr const char* GOLD_TAG = "<color=#FFCE48>";
constexpr const char* ORANGE_TAG = "<color=orange>";
constexpr const char* GREEN_TAG = "<color=#82E270>";
constexpr const char* RED_TAG = "<color=#FF7070>";
constexpr const char* END_TAG = "</color>";
constexpr float SPAWN_DELAY = 0.12f;  // seconds between a stuck knife and the next in hand
const char* const SPIN_NAMES[] = {"Calm", "Brisk", "Wild"};

// What the player types is shown as typed: an angle bracket must not open a colour tag.
std::string Untagged(const std::string& s) {
  // Works byte by byte: "<b>" comes out as the letter b between two angle quotation marks of three
  // bytes each. Other UTF-8 text passes unharmed, since the bytes of '<' and '>' do not occur
  // inside a multi-byte character.
  std::string out;
  for (char c : s) {
    if (c == '<') out += "\xE2\x80\xB9";  // single left-pointing angle quotation mark
    else if (c == '>') out += "\xE2\x80\xBA";
    else out += c;
  }
  return out;
}
}  // namespace

// The panel creates its labels empty, so the first texts come from here. Passing the music its own
// volume only writes the percentage: the tenths before and after are equal, so no tick sounds.
void DemoController::Start() {
  RefreshCounters();
  SetPlayerName("");
  if (music) SetMusicVolume(music->volume);
  // The callback is stored in the target, so it holds a Ref and checks it instead of relying on
  // this component still being alive.
  Ref<DemoController> self(this);
  if (target) target->onRebuilt = [self] {
    if (!self) return;
    if (self->log) self->log->Add(std::string(GREEN_TAG) + "A new target" + END_TAG + " rolls in");
    self->SpawnKnife();
  };
  if (log) log->Add(std::string("Welcome! Press ") + GREEN_TAG + "Throw" + END_TAG);
  SpawnKnife();
}

void DemoController::Update() {
  // Keys and taps on the play field throw too, unless the player is typing or pressing the panel.
  EventSystem* es = EventSystem::Current();
  // Without an event system nobody counts as typing and Space still throws, but a tap needs one to
  // tell the field from the panel.
  bool typing = es && dynamic_cast<InputField*>(es->Selected()) != nullptr;
  if (!typing && Input::GetKeyDown(KeyCode::Space)) Launch();
  if (Input::GetPointerDown() && es && !es->IsPointerOverUI()) Launch();
}

void DemoController::Launch() {
  if (!ready_ || (target && target->IsBroken())) {
    if (sounds) Play(sounds->error, 0.6f);
    return;
  }
  DemoKnife* knife = ready_.Get();
  // The hand is emptied before the knife flies, so another press gets the error sound until
  // SpawnKnife refills it. Refused presses are not counted in throws_.
  ready_ = nullptr;
  ++throws_;
  knife->Launch(knifeSpeed);
  if (sounds) Play(sounds->shoot);
}

// Does nothing while a knife is in hand or the target is broken, so callers may schedule it freely
// and overlapping calls still give one knife. After a break, onRebuilt makes the call that
// succeeds.
void DemoController::SpawnKnife() {
  if (ready_ || (target && target->IsBroken()) || skins.empty()) return;
  // With slideIn at 0.6 the knife appears 0.6 m under the hand and the tween below lifts it to
  // knifePosition.y. It is already in ready_ by then, so it can be thrown in mid-slide.
  Vec2 from = knifePosition - Vec2{0, slideIn};
  SceneObject* obj = Object().scene->Instantiate(DemoKnife::MakePrefab(from, skins[size_t(skin_)].sprite), nullptr);
  DemoKnife* knife = obj->GetComponent<DemoKnife>();
  knife->controller = this;
  ready_ = knife;
  Tweens::MoveY(obj->transform, knifePosition.y, 0.2f).SetEase(Ease::OutBack);
  if (sounds) Play(sounds->knives, 0.5f);
}

void DemoController::OnNoteCollected(DemoNote& note, Vec2 at) {
  ++notes_;
  RefreshCounters();
  if (sounds) Play(sounds->earnCash);
  FlyCoin(at);
  if (log) {
    // The note moves on to its next look only when it respawns, so Look() still names the one just
    // collected.
    const char* kind = note.Look() == 0 ? "green" : "gold";
    log->Add(std::string(GOLD_TAG) + "+1 note" + END_TAG + " (" + kind + ") in flight");
  }
}

// Called by a flying knife on contact. Contact with a target that is already broken matches
// neither branch, so the knife stays in flight.
void DemoController::OnKnifeHit(DemoKnife& knife, const Collision2D& c) {
  if (c.tag == "Target" && target && !target->IsBroken()) {
    ++hits_;
    RefreshCounters();
    // Read before TakeKnife so that the sound belongs to the target as it was when struck.
    bool boss = target->IsBoss();
    bool broke = target->TakeKnife(knife, c.point);
    if (sounds) Play(broke ? sounds->lastHit : boss ? sounds->bossHit : sounds->woodHit);
    Shake(broke ? 0.22f : 0.07f);
    if (broke) {
      if (log) log->Add(std::string(GREEN_TAG) + "Target broken!" + END_TAG);
      // No knife is scheduled on this path, because the rebuilt target asks for one itself. The
      // win sound waits 0.35 s, so it follows the last hit and the fragments.
      Invoke("win", [this] { if (sounds) Play(sounds->win, 0.8f); }, 0.35f);
      if (sounds) Play(sounds->fragments, 0.7f);
    } else {
      if (log) log->Add(std::string(ORANGE_TAG) + "Thunk!" + END_TAG + " hit " + std::to_string(hits_));
      Invoke(&DemoController::SpawnKnife, SPAWN_DELAY);
    }
  } else if (c.tag == "Knife") {
    if (sounds) Play(sounds->metalHit);
    Shake(0.05f);
    // Fall takes the knife out of the Flying state, so it cannot also be reported as lost. The
    // next one comes after 3 * 0.12 = 0.36 s, longer than after a clean hit.
    knife.Fall({Random::Range(-2.5f, 2.5f), -5}, Random::Range(-900.f, 900.f));
    if (log) log->Add(std::string(RED_TAG) + "Clang!" + END_TAG + " knives met");
    Invoke(&DemoController::SpawnKnife, SPAWN_DELAY * 3);
  }
}

void DemoController::OnKnifeLost(DemoKnife&) { Invoke(&DemoController::SpawnKnife, SPAWN_DELAY); }

void DemoController::SelectSkin(int index) {
  if (skins.empty()) return;
  // An index outside the list takes the nearest end, which keeps skin_ valid for SpawnKnife. The
  // knife in hand is redrawn and punched even when the same skin is chosen again; only the sound
  // and log line need a change.
  int i = std::clamp(index, 0, int(skins.size()) - 1);
  bool changed = i != skin_;
  skin_ = i;
  if (DemoKnife* k = ready_.Get()) {
    k->SetSkin(skins[size_t(i)].sprite);
    Tweens::PunchScale(k->transform(), {0.15f, 0.15f, 0}, 0.3f, 6, 0.5f);
  }
  if (!changed) return;
  if (sounds) Play(sounds->collected, 0.8f);
  if (log) log->Add("Skin: " + std::string(GOLD_TAG) + skins[size_t(i)].name + END_TAG);
}

void DemoController::SetSpin(int mode) {
  // The clamp keeps both the enum cast and the SPIN_NAMES lookup within their three entries.
  int m = std::clamp(mode, 0, 2);
  if (target) target->SetSpin(DemoTarget::Spin(m));
  if (log) log->Add(std::string("Spin: ") + ORANGE_TAG + SPIN_NAMES[m] + END_TAG);
}

void DemoController::SetMusicVolume(float volume) {
  float v = math::Clamp01(volume);
  // Must be read before the volume is overwritten. Going from 0.72 to 0.78 rounds to 7 and then 8,
  // so it ticks; 0.70 to 0.72 stays at 7 and is silent. Without music the -1 matches no tenth, so
  // each call ticks.
  int before = music ? int(std::lround(music->volume * 10)) : -1;
  if (music) music->volume = v;
  if (volumeText) volumeText->text = std::to_string(int(std::lround(v * 100))) + "%";
  // A tick for every tenth passed, like the notches of a dial.
  if (sounds && before != int(std::lround(v * 10))) Play(sounds->singletick, 0.5f);
}

void DemoController::SetPlayerName(const std::string& name) {
  if (!greetingText) return;
  if (name.empty()) greetingText->text = "Hello, stranger!";
  else greetingText->text = std::string("Hello, ") + ORANGE_TAG + Untagged(name) + END_TAG + "!";
}

void DemoController::PlayClick() {
  if (sounds) Play(sounds->click, 0.7f);
}

void DemoController::Play(const AudioClip& clip, float volume) {
  if (effects && clip) effects->PlayOneShot(clip, volume);
}

void DemoController::RefreshCounters() {
  if (notesText) notesText->text = "Notes " + std::string(GOLD_TAG) + std::to_string(notes_) + END_TAG;
  if (hitsText) hitsText->text = "Hits " + std::string(ORANGE_TAG) + std::to_string(hits_) + END_TAG;
}

void DemoController::Shake(float strength) {
  if (!camera) return;
  // Ends the camera's running tweens first, so that quick hits do not leave two shakes moving it
  // at once.
  Tweens::KillTweensOf(static_cast<const void*>(camera.Get()), true);
  Tweens::Shake(*camera, strength, 0.3f, 14);
}

void DemoController::FlyCoin(Vec2 from) {
  if (!coin || !camera || !scoreChip) return;
  // The chip's centre is valid only once layouts are up to date. It is then taken from canvas to
  // screen to world space, because the coin is a world sprite flying towards a UI element.
  UiCanvas::UpdateAllLayouts(*Object().scene);
  Vec2 screen = UiCanvas::CanvasToScreen(scoreChip->CanvasCenter());
  Vec2 to = camera->ScreenToWorldPoint(screen).XY();
  SceneObject* obj = Object().scene->CreateObject("FlyingCoin");
  obj->transform.SetPosition(Vec3(from));
  obj->transform.localScale = {0.7f, 0.7f, 1};
  auto* sr = obj->AddComponent<SpriteRenderer>();
  sr->sprite = coin;
  sr->sortingOrder = 40;
  if (sounds) Play(sounds->settlement, 0.45f);
  Ref<DemoController> self(this);
  Ref<SceneObject> objRef(obj);
  Tweens::Move(obj->transform, Vec3(to), 0.6f).SetEase(Ease::InCubic).OnComplete([self, objRef] {
    // The coin is destroyed before the controller is checked, so it does not stay behind when the
    // controller is gone.
    if (objRef) objRef->scene->Destroy(objRef.Get());
    if (!self) return;
    if (self->sounds) self->Play(self->sounds->crediting, 0.8f);
    if (RectTransform* chip = self->scoreChip.Get()) {
      // A punch still running from an earlier coin is completed first; otherwise the new one would
      // start from a half-punched scale.
      Tweens::CompleteTweensOf(chip->transform());
      Tweens::PunchScale(chip->transform(), {0.1f, 0.1f, 0}, 0.3f, 6, 0.5f);
    }
  });
  // Runs for the same 0.6 s as the move, so the coin reaches its smallest size on arrival.
  Tweens::Scale(obj->transform, 0.4f, 0.6f).SetEase(Ease::InQuad);
}
