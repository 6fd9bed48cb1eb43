#include "game/core/RotateTarget.h"

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/PrefKeys.h"
#include "game/data/LevelGenerator.h"
#include "game/data/LevelSheet.h"

void RotateTarget::StartAnimation() {
  Tweens::KillTweensOf(transform());
  lvlNum = PrefKeys::Level.Get();
  LevelGenerator* sheet = LevelGenerator::instance;
  if (!sheet) return;
  auto row = LevelSheet::ChooseRow(*sheet, lvlNum, PrefKeys::CurrentStage.Get());
  if (!row) return;

  // A bad cell is logged once and replaced by a calm default so the target still turns.
  float duration = 3.f;
  bool clamped = false;
  if (auto d = LevelSheet::ParseDurationRange(sheet->duration[*row], &clamped)) {
    duration = Random::Range(d->first, d->second);
    if (clamped)
      LevelSheet::ReportCorrectedCell(*row, "duration", sheet->duration[*row],
                                      "holds seconds outside 0.05 to 600; the nearest of those is used");
  } else {
    LevelSheet::ReportBadCell(*row, "duration", sheet->duration[*row]);
  }

  int dir = 1;
  auto dirs = LevelSheet::ParseDirections(sheet->direction[*row]);
  if (!dirs.empty())
    dir = dirs[size_t(Random::Range(0, int(dirs.size())))];
  else
    LevelSheet::ReportBadCell(*row, "direction", sheet->direction[*row]);

  int angle = 360;
  if (sheet->angle[*row].find('R') != std::string::npos && !randomRotations.empty())
    angle = randomRotations[size_t(Random::Range(0, int(randomRotations.size())))];

  // Past the last entry the hardest known ease stays in use.
  Ease ease = DEFAULT_EASE;
  if (!levelSettings.empty()) {
    const auto& ls = levelSettings[size_t(std::min<int>(std::max(lvlNum, 0), int(levelSettings.size()) - 1))];
    if (!ls.ease.empty()) ease = ls.ease.front();
  }
  Rotate(float(std::int64_t{dir} * angle), duration, ease);  // wide: no product can overflow
}

void RotateTarget::Rotate(float rotation, float duration, Ease ease) {
  lastRotation = rotation;
  lastDuration = duration;
  // Relative, so each segment goes on from the angle where the last one ended.
  Tweens::RotateLocal(transform(), rotation, duration).SetRelative(true).SetEase(ease).OnComplete([this] {
    StartAnimation();
  });
}
