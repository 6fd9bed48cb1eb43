#pragma once
#include <string>

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Backspace, Tab, Delete, Left, Right, Up, Down, Home, End,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Control,  // either control key
  Count
};

// "A", "7", "Space", "Escape", "F11"... (as scripts write them); None when unknown.
KeyCode KeyFromName(const std::string& name);
const char* KeyName(KeyCode k);
