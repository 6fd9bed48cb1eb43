#pragma once

class Scene;
struct SceneOptions;

// Assembles the engine demo scene: a turning target, a knife to throw through a note, and a panel
// with every interface control, sounds and the music loop. Install the services first (physics,
// tweens, audio, event system): the scene's bodies and tweens join the ones current now.
void BuildDemoScene(Scene& scene, const SceneOptions& options);
