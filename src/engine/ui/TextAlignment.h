#pragma once

// Where a text (or a layout group's children) sits inside its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 = left (or top), 0.5 = centre, 1 = right (or bottom).
inline float AlignmentX(TextAlignment a) { return float(int(a) % 3) * 0.5f; }
inline float AlignmentY(TextAlignment a) { return float(int(a) / 3) * 0.5f; }
