#pragma once
#include <string>

// Amounts as the cash-out forms show them: a float rounded to cents and written in its shortest form.
class FloatText {
 public:
  // Scaled by 100 in single precision, rounded half to even, scaled back; "250", "12.34", "0.5".
  static std::string Cents(float value);
};
