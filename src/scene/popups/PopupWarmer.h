#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// On the loading panel: while it shows, readies one popup a frame in the renderer's warm pass (its pictures
// uploaded, its fonts opened at their sizes with their glyphs), so a popup's first opening is not a cold
// frame. A renderer without such a pass, or none, leaves this idle.
class PopupWarmer : public Component {
 public:
  void Add(SceneObject* popup);

  void Update() override;

 private:
  std::vector<Ref<SceneObject>> popups_;
  size_t next_ = 0;
};
