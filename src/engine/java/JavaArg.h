#pragma once
#include <string>

// One argument of a call into Java: a text (a java.lang.String) or a whole number boxed as a
// java.lang.Integer.
struct JavaArg {
  enum class Kind { Text, BoxedInt };
  Kind kind = Kind::Text;
  std::string text;
  int number = 0;

  static JavaArg Text(std::string s) { return {Kind::Text, std::move(s), 0}; }
  static JavaArg BoxedInt(int n) { return {Kind::BoxedInt, "", n}; }
};
