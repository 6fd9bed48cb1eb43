#pragma once
#include "engine/core/Component.h"

// Start-up gate. For now only the level sheet reports in, so the game opens at its first report;
// the four-step bar with its retry button takes this place later.
class LoadinScreen : public Component {
 public:
  static inline LoadinScreen* instance = nullptr;
  static constexpr int STEPS_NEEDED = 1;

  Ref<SceneObject> game;  // scene: the game root, hidden until loading ends
  bool error = false;
  int steps = 0;

  void Awake() override;
  void OnDestroy() override;
  void LoadGame();
  void Loaded();
};
