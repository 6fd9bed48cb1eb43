/*
 * Adds synthesised notes and noise to a float buffer and converts the sum to 16-bit samples. Each
 * generator pairs an EnvelopeRun, which gives the level, with a Cursor, which picks the sample to
 * add to; both must advance exactly once per sample to stay in step. Nothing is limited while
 * layers pile up, so Normalize belongs after the last of them, and ToClip cuts off whatever still
 * exceeds 1.
 */
#include "scene/sounds/SoundBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/SeededRandom.h"
#include "scene/art/FastMath.h"

namespace {
constexpr float TWO_PI = 6.28318530718f;
constexpr int TABLE = 4096;

// The extra entry closes the cycle, so interpolation can read i + 1 at the last step.
std::array<float, TABLE + 1> MakeSineTable() {
  std::array<float, TABLE + 1> t{};
  for (int i = 0; i <= TABLE; ++i) t[size_t(i)] = float(std::sin(double(i) / TABLE * 6.283185307179586));
  return t;
}
const std::array<float, TABLE + 1> SINE = MakeSineTable();

// Sine of a phase in cycles, from a table: synthesis calls this millions of times.
inline float SinCycles(float phase) {
  float p = fastmath::Fract(phase) * TABLE;
  // If rounding brings p to 4096 itself, the clamp keeps i + 1 inside the table.
  int i = std::min(int(p), TABLE - 1);
  float f = p - float(i);
  return SINE[size_t(i)] + (SINE[size_t(i) + 1] - SINE[size_t(i)]) * f;
}

// Steps an Envelope sample by sample without calling exp each time.
struct EnvelopeRun {
  // attack must stay declared before attackInv, which is computed from it: members are initialised
  // in declaration order.
  long attack, length, i = 0;
  float step, tailInv, attackInv, level = 1;
  EnvelopeRun(SoundBuffer::Envelope e, float dur, int rate)
      : attack(long(e.attack * float(rate))),
        length(long(dur * float(rate))),
        step(e.decay > 0 ? std::exp(-1.f / (e.decay * float(rate))) : 1.f),
        tailInv(250.f / float(rate)),
        attackInv(attack > 0 ? 1.f / float(attack) : 0.f) {}
  // level shrinks by a constant factor, reaching 1/e after decay * rate samples; with no decay the
  // factor is 1 and it holds. At 44100 Hz the closing fade covers about the last 176 samples.
  float Next() {
    float a = i < attack ? float(i) * attackInv : 1.f;
    if (i >= attack) level *= step;
    float tail = std::min(1.f, float(length - i) * tailInv);  // 4 ms fade: no click at the cut
    ++i;
    return a * level * std::max(0.f, tail);
  }
};
}  // namespace

// Walks the buffer from a start sample; past the end it wraps when looping, else writes nowhere.
class SoundBuffer::Cursor {
 public:
  Cursor(SoundBuffer& b, long start) : data_(b.data_.data()), n_(long(b.data_.size())), loop_(b.loop_) {
    // The double modulo also brings negative starts into range: with 441000 samples, -10 becomes
    // 440990.
    i_ = loop_ ? ((start % n_) + n_) % n_ : start;
  }
  void Add(float v) {
    if (i_ >= 0 && i_ < n_) data_[i_] += v;
  }
  void Next() {
    if (++i_ == n_ && loop_) i_ = 0;
  }

 private:
  float* data_;
  long n_, i_;
  bool loop_;
};

// At least one sample is kept even for zero seconds, since a looping Cursor takes its start modulo
// the size.
SoundBuffer::SoundBuffer(int sampleRate, float seconds, bool loop)
    : rate_(sampleRate), loop_(loop), data_(size_t(std::max(1.f, seconds * float(sampleRate))), 0.f) {}

void SoundBuffer::Tone(float start, float dur, float f0, float f1, float amp, Envelope env, float glide) {
  long s0 = long(std::lround(start * float(rate_)));
  long n = long(dur * float(rate_));
  EnvelopeRun e(env, dur, rate_);
  Cursor out(*this, s0);
  if (f0 == f1) {
    // steady pitch: the two-term sine recurrence costs one multiply per sample
    double w = 6.283185307179586 * double(f0) / double(rate_), k = 2 * std::cos(w);
    // Seeded with sin(-w) and sin(-2w), so the first output is sin(0) = 0. Doubles keep the
    // rounding error that the recurrence accumulates small.
    double y1 = -std::sin(w), y2 = -std::sin(2 * w);
    for (long i = 0; i < n; ++i, out.Next()) {
      double y = k * y1 - y2;
      y2 = y1;
      y1 = y;
      out.Add(amp * e.Next() * float(y));
    }
    return;
  }
  long glideSamples = std::max(1L, long((glide > 0 ? glide : dur) * float(rate_)));
  // Applied glideSamples times, this factor turns f0 into f1, after which f holds. With an f0 of
  // zero or less no ratio can be formed, so the pitch stays put.
  float glideStep = f0 > 0 ? std::pow(f1 / f0, 1.f / float(glideSamples)) : 1.f;
  float f = f0, inc = 1.f / float(rate_);
  float phase = 0;
  for (long i = 0; i < n; ++i, out.Next()) {
    phase += f * inc;
    if (phase >= 1.f) phase -= 1.f;
    if (i < glideSamples) f *= glideStep;
    out.Add(amp * e.Next() * SinCycles(phase));
  }
}

void SoundBuffer::Partials(float start, float dur, float f, float amp, Envelope env, const std::vector<float>& ratios,
                           const std::vector<float>& amps, const std::vector<float>& decayScale) {
  for (size_t k = 0; k < ratios.size(); ++k) {
    Envelope e = env;
    e.decay *= k < decayScale.size() ? decayScale[k] : 1.f;
    // a partial is inaudible after 8 of its decay times; stop rendering there
    float until = e.decay > 0 ? std::min(dur, e.attack + 8 * e.decay) : dur;
    // Bell's fifth partial at decay 0.09 * 0.25 = 0.0225 stops at 0.002 + 0.18 = 0.182 s instead
    // of 0.45 s, and passing that as dur moves the closing fade there too. A ratio without an
    // entry in amps is silent.
    Tone(start, until, f * ratios[k], f * ratios[k], amp * (k < amps.size() ? amps[k] : 0.f), e);
  }
}

void SoundBuffer::Fm(float start, float dur, float f, float ratio, float index, float amp, Envelope env) {
  long s0 = long(std::lround(start * float(rate_)));
  long n = long(dur * float(rate_));
  float pc = 0, pm = 0, inc = 1.f / float(rate_);
  EnvelopeRun run(env, dur, rate_);
  Cursor out(*this, s0);
  for (long i = 0; i < n; ++i, out.Next()) {
    // One envelope value drives both level and modulation depth, so the tone loses overtones as it
    // fades.
    float e = run.Next();
    pm += f * ratio * inc;
    if (pm >= 1.f) pm -= 1.f;
    pc += f * inc;
    if (pc >= 1.f) pc -= 1.f;
    // index is in radians while SinCycles takes cycles, hence the division.
    float mod = index * e * SinCycles(pm) / TWO_PI;
    out.Add(amp * e * SinCycles(pc + mod));
  }
}

void SoundBuffer::BandNoise(float start, float dur, float c0, float c1, float q, float amp, Envelope env,
                            uint32_t seed) {
  SeededRandom rng(seed);
  long s0 = long(std::lround(start * float(rate_)));
  long n = long(dur * float(rate_));
  float low = 0, band = 0;
  float damp = 1.f / std::max(0.3f, q);
  float centre = c0, glide = c0 > 0 && n > 0 ? std::pow(c1 / c0, 1.f / float(n)) : 1.f;
  EnvelopeRun run(env, dur, rate_);
  Cursor out(*this, s0);
  float k = 0;
  for (long i = 0; i < n; ++i, out.Next()) {
    // Refreshed every 16 samples to spare a sine call per sample. The centre is capped at a fifth
    // of the rate, 8820 Hz at 44100, because this filter form turns unstable at high centres.
    if (i % 16 == 0) k = 2.f * std::sin(3.14159265f * std::min(centre, float(rate_) * 0.2f) / float(rate_));
    centre *= glide;
    float x = rng.Unit() * 2 - 1;
    // state-variable filter, band-pass output
    low += k * band;
    float high = x - low - damp * band;
    band += k * high;
    // The filter amplifies its centre by 1 / damp, so multiplying by damp keeps levels comparable
    // across q.
    float v = amp * run.Next() * band * damp;
    out.Add(v);
  }
}

void SoundBuffer::Noise(float start, float dur, float lowpass, float highpass, float amp, Envelope env, uint32_t seed) {
  SeededRandom rng(seed);
  long s0 = long(std::lround(start * float(rate_)));
  long n = long(dur * float(rate_));
  // A coefficient of 1 makes lp follow the input exactly, and an aHigh of 0 keeps hpLow at 0, so a
  // cutoff of 0 takes that filter out.
  float aLow = lowpass > 0 ? 1.f - std::exp(-TWO_PI * lowpass / float(rate_)) : 1.f;
  float aHigh = highpass > 0 ? 1.f - std::exp(-TWO_PI * highpass / float(rate_)) : 0.f;
  float lp = 0, hpLow = 0;
  EnvelopeRun run(env, dur, rate_);
  Cursor out(*this, s0);
  for (long i = 0; i < n; ++i, out.Next()) {
    float x = rng.Unit() * 2 - 1;
    lp += aLow * (x - lp);
    // The high-pass output is the signal minus this slower, low-passed copy of it.
    hpLow += aHigh * (lp - hpLow);
    float v = amp * run.Next() * (lp - hpLow);
    out.Add(v);
  }
}

void SoundBuffer::Mix(const SoundBuffer& other) {
  PELMORA_ASSERT(other.rate_ == rate_ && other.data_.size() == data_.size(), "mixing buffers of different shape");
  for (size_t i = 0; i < data_.size(); ++i) data_[i] += other.data_[i];
}

float SoundBuffer::Peak() const {
  float p = 0;
  for (float v : data_) p = std::max(p, std::fabs(v));
  return p;
}

void SoundBuffer::Normalize(float peak) {
  float p = Peak();
  // Near silence the factor would come from dividing by almost zero.
  if (p <= 1e-9f) return;
  float k = peak / p;
  for (float& v : data_) v *= k;
}

AudioClip SoundBuffer::ToClip(const std::string& name) const {
  auto clip = std::make_shared<AudioClipData>();
  clip->name = name;
  clip->sampleRate = rate_;
  clip->channels = 1;
  clip->samples.resize(data_.size());
  for (size_t i = 0; i < data_.size(); ++i) {
    float v = data_[i];
    // Done before the clamp, which lets NaN through to lround, where it has no defined result.
    if (!std::isfinite(v)) v = 0;
    // Scaling by 32767 keeps both signs symmetric: 0.8 becomes 26214 and -1 becomes -32767.
    clip->samples[i] = int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
  }
  return clip;
}
