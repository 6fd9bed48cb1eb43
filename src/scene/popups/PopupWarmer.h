#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

// On the loading panel: while it shows, readies one popup a frame in the renderer's warm pass (its pictures
// uploaded, its fonts opened and its texts drawn at their sizes), so a popup's first opening is not a cold
// frame. A renderer without such a pass, or none, leaves this idle.
class PopupWarmer : public Component {
 public:
  // pictures: ones the popup puts up only when it shows, readied with it.
  void Add(SceneObject* popup, std::vector<Sprite> pictures = {});

  void Update() override;

 private:
  struct Entry {
    Ref<SceneObject> popup;
    std::vector<Sprite> pictures;
  };
  std::vector<Entry> popups_;
  size_t next_ = 0;
};
