/*
 * Synthesises the sound effects, each recipe mixing a few layers into a fresh SoundBuffer. Times
 * are in seconds and pitches in Hz, and a layer's start plus its length stays within the buffer's
 * length. Layer amplitudes only set the balance inside one effect, and may add up to more than 1,
 * because Normalize fixes the final peak just before ToClip. Recipes that use noise or random
 * numbers take a seed, and add offsets to it so that their layers do not share one noise.
 */
#include "scene/sounds/EffectSynth.h"

#include "engine/core/SeededRandom.h"
#include "scene/sounds/SoundBuffer.h"

namespace {
using Env = SoundBuffer::Envelope;

// Struck-wood body: a falling thump plus a few short knock modes.
void Knock(SoundBuffer& b, float at, float pitch, float weight) {
  // The pitch drops within 0.06 s and then holds: at pitch 0.72, as in BossHit, it falls from
  // about 122 to 50 Hz.
  b.Tone(at, 0.2f, 170 * pitch, 70 * pitch, 0.9f * weight, {0.001f, 0.055f}, 0.06f);
  b.Partials(at, 0.12f, 430 * pitch, 0.35f * weight, {0.0005f, 0.03f}, {1.f, 1.77f, 2.71f}, {1.f, 0.6f, 0.35f},
             {1.f, 0.8f, 0.6f});
}

void Bell(SoundBuffer& b, float at, float f, float amp, float decay) {
  // Five decay times bring the envelope down to exp(-5), under 1 %, so the cut at the end is not
  // heard. The three lists go together by index: the higher a partial, the softer it is and the
  // sooner it dies.
  b.Partials(at, decay * 5, f, amp, {0.002f, decay}, {1.f, 2.f, 3.01f, 4.2f, 5.43f}, {1.f, 0.45f, 0.25f, 0.14f, 0.08f},
             {1.f, 0.7f, 0.5f, 0.35f, 0.25f});
}
}  // namespace

AudioClip EffectSynth::Throw(uint32_t seed) {
  SoundBuffer b(RATE, 0.24f);
  // The slow attack of 0.07 s makes the noise swell instead of strike, while its band climbs from
  // 500 to 2600 Hz.
  b.BandNoise(0, 0.24f, 500, 2600, 1.6f, 1.f, {0.07f, 0.05f}, seed);
  b.BandNoise(0.02f, 0.2f, 1800, 5200, 2.5f, 0.4f, {0.05f, 0.04f}, seed + 1);
  b.Tone(0, 0.2f, 320, 760, 0.05f, {0.05f, 0.06f});
  b.Normalize(0.55f);
  return b.ToClip("shoot");
}

AudioClip EffectSynth::WoodHit(uint32_t seed) {
  SoundBuffer b(RATE, 0.26f);
  Knock(b, 0, 1.f, 1.f);
  // A bright crack gone in a few milliseconds, over a duller and longer layer of noise.
  b.Noise(0, 0.03f, 3500, 300, 0.8f, {0.0003f, 0.006f}, seed);
  b.Noise(0.003f, 0.12f, 1400, 200, 0.25f, {0.001f, 0.03f}, seed + 1);
  b.Normalize(0.8f);
  return b.ToClip("woodHit");
}

AudioClip EffectSynth::BossHit(uint32_t seed) {
  SoundBuffer b(RATE, 0.5f);
  Knock(b, 0, 0.72f, 1.2f);
  // This ring decays over 0.12 s against 0.03 s for the knock's own modes, so it outlasts the
  // blow.
  b.Partials(0, 0.5f, 610, 0.22f, {0.001f, 0.12f}, {1.f, 1.51f, 2.38f, 3.3f}, {1.f, 0.7f, 0.5f, 0.3f},
             {1.f, 0.8f, 0.6f, 0.4f});
  b.Noise(0, 0.06f, 2400, 150, 0.7f, {0.0004f, 0.014f}, seed);
  b.Normalize(0.85f);
  return b.ToClip("bossHit");
}

AudioClip EffectSynth::LastHit(uint32_t seed) {
  SoundBuffer b(RATE, 0.95f);
  SeededRandom rng(seed);
  Knock(b, 0, 0.9f, 1.f);
  b.Tone(0, 0.8f, 110, 38, 0.7f, {0.002f, 0.22f}, 0.5f);  // low boom of the breaking disc
  b.Noise(0, 0.08f, 9000, 900, 0.9f, {0.0003f, 0.03f}, seed + 1);
  // splinters: a burst of tiny cracks thinning out
  float t = 0.01f;
  // Each gap is stretched by 1 + 3t, so at t = 0.1 the next crack comes 6.5 to 39 ms later, and
  // the cracks also get softer with t. The loop ends after 28 cracks or at half a second,
  // whichever comes first.
  for (int i = 0; i < 28 && t < 0.5f; ++i) {
    b.Noise(t, 0.03f, rng.Range(2500.f, 7000.f), 600, rng.Range(0.2f, 0.5f) * (1 - t), {0.0002f, 0.006f},
            seed + 10 + uint32_t(i));
    t += rng.Range(0.005f, 0.03f) * (1 + t * 3);
  }
  b.Noise(0.02f, 0.7f, 3000, 250, 0.18f, {0.01f, 0.18f}, seed + 2);
  b.Normalize(0.85f);
  return b.ToClip("lastHit");
}

AudioClip EffectSynth::MetalHit(uint32_t seed) {
  SoundBuffer b(RATE, 0.7f);
  const float f = 1240;
  // The first two partials, 1240 and about 1245 Hz, lie so close that they beat some five times a
  // second, which gives the clang its shimmer.
  b.Partials(0, 0.7f, f, 0.5f, {0.0005f, 0.3f}, {1.f, 1.004f, 2.32f, 3.87f, 5.4f, 6.9f},
             {1.f, 0.7f, 0.6f, 0.4f, 0.25f, 0.15f}, {1.f, 1.f, 0.7f, 0.5f, 0.35f, 0.25f});
  b.Noise(0, 0.02f, 12000, 2500, 0.9f, {0.0002f, 0.004f}, seed);
  b.Normalize(0.7f);
  return b.ToClip("metalHit");
}

AudioClip EffectSynth::Tick() {
  SoundBuffer b(RATE, 0.05f);
  b.Partials(0, 0.05f, 2400, 0.6f, {0.0005f, 0.011f}, {1.f, 2.f}, {1.f, 0.4f}, {1.f, 0.6f});
  b.Normalize(0.45f);
  return b.ToClip("singletick");
}

AudioClip EffectSynth::Click(uint32_t seed) {
  SoundBuffer b(RATE, 0.06f);
  b.Tone(0, 0.06f, 1600, 800, 0.7f, {0.0005f, 0.012f}, 0.02f);
  b.Noise(0, 0.012f, 6000, 800, 0.4f, {0.0002f, 0.003f}, seed);
  b.Normalize(0.5f);
  return b.ToClip("click");
}

AudioClip EffectSynth::EarnCash(uint32_t seed) {
  SoundBuffer b(RATE, 0.8f);
  Bell(b, 0, 987.77f, 0.5f, 0.09f);
  Bell(b, 0.08f, 1318.5f, 0.6f, 0.14f);
  // A low-pass of 0 means off, so only the hiss above about 6000 Hz is left, starting with the
  // second note.
  b.Noise(0.08f, 0.25f, 0, 6000, 0.12f, {0.01f, 0.06f}, seed);
  b.Normalize(0.65f);
  return b.ToClip("earnCash");
}

AudioClip EffectSynth::Win() {
  SoundBuffer b(RATE, 1.8f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  // C, E, G and the C above, 0.1 s apart; the last rings twice as long, and the E and G over it
  // complete the chord at 0.42 s.
  for (int i = 0; i < 4; ++i) Bell(b, 0.1f * float(i), notes[i], 0.45f, i == 3 ? 0.25f : 0.12f);
  Bell(b, 0.42f, 1318.5f, 0.25f, 0.22f);
  Bell(b, 0.42f, 1568.0f, 0.2f, 0.22f);
  b.Normalize(0.7f);
  return b.ToClip("win");
}

AudioClip EffectSynth::Error() {
  SoundBuffer b(RATE, 0.42f);
  // Odd harmonics at 1/k of the amplitude approach a square wave, hence the buzz. The first burst
  // ends at 0.15 s and the lower one starts at 0.19 s, so a short gap keeps them apart.
  for (int k = 1; k <= 7; k += 2) {
    b.Tone(0, 0.15f, 170.f * float(k), 165.f * float(k), 0.5f / float(k), {0.005f, 0.4f});
    b.Tone(0.19f, 0.22f, 128.f * float(k), 120.f * float(k), 0.5f / float(k), {0.005f, 0.4f});
  }
  b.Normalize(0.4f);
  return b.ToClip("error");
}

AudioClip EffectSynth::Settlement(uint32_t seed) {
  SoundBuffer b(RATE, 0.35f);
  // Tone and noise both sweep upwards, which makes the sound seem to take off.
  b.Tone(0, 0.3f, 420, 1400, 0.4f, {0.03f, 0.1f}, 0.25f);
  b.BandNoise(0, 0.3f, 800, 5000, 2.f, 0.5f, {0.06f, 0.08f}, seed);
  b.Normalize(0.45f);
  return b.ToClip("settlement");
}

AudioClip EffectSynth::Crediting() {
  SoundBuffer b(RATE, 0.22f);
  b.Partials(0, 0.22f, 1760, 0.5f, {0.001f, 0.05f}, {1.f, 1.5f, 2.76f}, {1.f, 0.5f, 0.2f}, {1.f, 0.7f, 0.4f});
  b.Normalize(0.4f);
  return b.ToClip("crediting");
}

AudioClip EffectSynth::Collected() {
  SoundBuffer b(RATE, 0.6f);
  const float notes[] = {1567.98f, 2093.f, 2637.f};
  for (int i = 0; i < 3; ++i) Bell(b, 0.055f * float(i), notes[i], 0.4f, 0.08f);
  b.Normalize(0.55f);
  return b.ToClip("collected");
}

AudioClip EffectSynth::Knives(uint32_t seed) {
  SoundBuffer b(RATE, 0.6f);
  b.BandNoise(0, 0.35f, 3500, 8000, 3.f, 0.8f, {0.12f, 0.08f}, seed);
  // The ring enters at 0.12 s, just as the noise reaches the top of its attack, and lasts to the
  // end of the buffer.
  b.Partials(0.12f, 0.48f, 3150, 0.2f, {0.005f, 0.15f}, {1.f, 1.48f, 2.1f}, {1.f, 0.6f, 0.3f}, {1.f, 0.7f, 0.5f});
  b.Normalize(0.55f);
  return b.ToClip("knives");
}

AudioClip EffectSynth::Fragments(uint32_t seed) {
  SoundBuffer b(RATE, 0.6f);
  SeededRandom rng(seed);
  for (int i = 0; i < 6; ++i) {
    // The latest start is 0.3 s and a ping lasts 0.25 s, so the last one ends by 0.55 s, inside
    // the 0.6 s buffer.
    float at = rng.Range(0.f, 0.3f), f = rng.Range(2600.f, 4600.f);
    b.Partials(at, 0.25f, f, rng.Range(0.25f, 0.45f), {0.0005f, 0.05f}, {1.f, 2.76f}, {1.f, 0.3f}, {1.f, 0.5f});
  }
  b.Normalize(0.5f);
  return b.ToClip("fragments");
}

AudioClip EffectSynth::StageClear(uint32_t seed) {
  SoundBuffer b(RATE, 1.2f);
  // a short pick-up note, then the chord it lands on: brassy FM under bells
  b.Fm(0, 0.14f, 783.99f, 1, 2.f, 0.35f, {0.004f, 0.07f});
  // Starts 0.03 s before the pick-up note ends, so the two run together without a hole.
  b.Fm(0.11f, 1.0f, 1046.5f, 1, 2.5f, 0.5f, {0.006f, 0.28f});
  Bell(b, 0.11f, 1318.5f, 0.3f, 0.2f);
  Bell(b, 0.11f, 1567.98f, 0.25f, 0.2f);
  b.BandNoise(0.1f, 0.8f, 6500, 9500, 3.f, 0.12f, {0.03f, 0.22f}, seed);
  b.Normalize(0.7f);
  return b.ToClip("stageClear");
}

AudioClip EffectSynth::BossDefeated(uint32_t seed) {
  SoundBuffer b(RATE, 2.2f);
  b.Tone(0, 1.0f, 95, 42, 0.9f, {0.002f, 0.3f}, 0.5f);                 // the big drum
  b.Noise(0, 1.6f, 12000, 2500, 0.22f, {0.004f, 0.45f}, seed);          // its cymbal
  const float rise[] = {523.25f, 659.25f, 783.99f};
  // Notes start at 0.12, 0.25 and 0.38 s and last 0.16 s, so each overlaps the next, and the last
  // still sounds when the chord enters at 0.52 s.
  for (int i = 0; i < 3; ++i) b.Fm(0.12f + 0.13f * float(i), 0.16f, rise[i], 1, 2.2f, 0.4f, {0.004f, 0.08f});
  const float chord[] = {1046.5f, 1318.5f, 1567.98f};
  // The FM index falls from 2.4 to 1.6 as the notes rise, which keeps the top of the chord from
  // turning harsh.
  for (int i = 0; i < 3; ++i) b.Fm(0.52f, 1.6f, chord[i], 1, 2.4f - 0.4f * float(i), 0.35f, {0.008f, 0.5f});
  Bell(b, 0.52f, 2093.f, 0.25f, 0.3f);
  b.BandNoise(0.5f, 1.5f, 6000, 10000, 3.f, 0.12f, {0.05f, 0.4f}, seed + 1);
  b.Normalize(0.8f);
  return b.ToClip("bossDefeated");
}
