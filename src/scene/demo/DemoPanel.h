#pragma once

class DemoController;
class SceneObject;

// The interface of the demo on one canvas: the title, the score chip and the control panel
// (throw button, music slider, spin switch, name field, knife-skin pager and event log).
class DemoPanel {
 public:
  static void Build(SceneObject& canvas, DemoController& controller);
};
