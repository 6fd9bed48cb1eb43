#include "engine/core/FloatFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

// libstdc++ from g++ 11 on has it; libc++ 13, the browser build's, has only the integer conversions.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define PELMORA_FLOAT_CHARCONV 1
#else
#define PELMORA_FLOAT_CHARCONV 0
#endif

namespace {
bool ReadsBackAs(const std::string& text, float value) {
  std::istringstream back(text);
  back.imbue(std::locale::classic());
  float read = 0;
  back >> read;  // fails past the largest float, which shorter texts of it round up to
  if (!back.fail()) return read == value;
  // libc++ also fails a float below the normal range, which reads back all the same through double.
  std::istringstream wide(text);
  wide.imbue(std::locale::classic());
  double d = 0;
  wide >> d;
  return !wide.fail() && std::fabs(d) < std::numeric_limits<float>::min() && static_cast<float>(d) == value;
}

// The shortest decimal digits that read back as the value (positive, finite, not zero), and the
// decimal exponent of the first: value ~ d.ddd x 10^exponent.
void ShortestDigits(float value, std::string& digits, int& exponent) {
  for (int precision = 1; precision <= 9; ++precision) {  // 9 digits always read back
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::scientific << std::setprecision(precision - 1) << double(value);
    std::string text = out.str();
    size_t e = text.find('e');
    std::string rounded;
    for (size_t i = 0; i < e; ++i)
      if (text[i] >= '0' && text[i] <= '9') rounded += text[i];
    int exp = std::atoi(text.c_str() + e + 1);
    // The nearest text of this length; at a power of two the nearer neighbour below lies closer, so
    // when it misses, the one a last digit away on the other side may still read back.
    uint64_t mantissa = std::stoull(rounded);
    for (int64_t step : {0, 1, -1}) {
      if (step < 0 && mantissa == 0) continue;
      std::string candidate = std::to_string(mantissa + uint64_t(step));
      int candidateExp = exp + int(candidate.size()) - int(rounded.size());
      while (candidate.size() > 1 && candidate.back() == '0') candidate.pop_back();
      std::string asText = candidate.substr(0, 1) + "." + candidate.substr(1) + "e" + std::to_string(candidateExp);
      if (ReadsBackAs(asText, value) || precision == 9) {
        digits = candidate;
        exponent = candidateExp;
        return;
      }
    }
  }
}

std::string NonFinite(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

std::string Fixed(float magnitude, const std::string& digits, int exponent) {
  int count = int(digits.size());
  if (exponent >= count - 1) {
    // A whole number: its exact value has as many digits as any other and is the nearest.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(0) << double(magnitude);
    return out.str();
  }
  if (exponent >= 0) return digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
  return "0." + std::string(size_t(-exponent - 1), '0') + digits;
}

std::string Scientific(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  int e = std::abs(exponent);
  text += exponent < 0 ? "e-" : "e+";
  if (e < 10) text += '0';
  return text + std::to_string(e);
}

std::string Portable(float value, bool fixedOnly) {
  if (!std::isfinite(value)) return NonFinite(value);
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  std::string digits;
  int exponent = 0;
  float magnitude = std::fabs(value);
  ShortestDigits(magnitude, digits, exponent);
  std::string fixed = Fixed(magnitude, digits, exponent);
  if (fixedOnly) return sign + fixed;
  std::string scientific = Scientific(digits, exponent);
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}
}  // namespace

std::string FloatFormat::PortableShortest(float value) { return Portable(value, false); }

std::string FloatFormat::PortableShortestFixed(float value) { return Portable(value, true); }

bool FloatFormat::PortableParse(std::string_view text, double& out) {
  // from_chars takes no sign but '-', no spaces and no hexadecimal without being asked.
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  if (text.find_first_of("xX") != std::string_view::npos) return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double read = 0;
  in >> read;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
  out = read;
  return true;
}

#if PELMORA_FLOAT_CHARCONV
std::string FloatFormat::Shortest(float value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string FloatFormat::ShortestFixed(float value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

bool FloatFormat::Parse(std::string_view text, double& out) {
  double read = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), read);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  out = read;
  return true;
}
#else
std::string FloatFormat::Shortest(float value) { return PortableShortest(value); }

std::string FloatFormat::ShortestFixed(float value) { return PortableShortestFixed(value); }

bool FloatFormat::Parse(std::string_view text, double& out) { return PortableParse(text, out); }
#endif
