#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class Rigidbody2D;
class CircleCollider2D;
class SpriteRenderer;

// The parts of the target the scene provides: obstacle knives, break pieces, collider, picture.
struct Target {
  std::vector<Ref<Rigidbody2D>> knives;
  std::vector<Ref<Rigidbody2D>> pieces;
  Ref<CircleCollider2D> mainCollider;
  Ref<SpriteRenderer> mainSprite;
};

// One look of the target: the whole picture and one sprite per piece.
struct TargetSprites {
  std::vector<Sprite> piecesSprites;
  Sprite mainSprite;
};
