/*
 * Renders a loop of four chords, with pad, bass, arpeggio and shaker in each bar. At 96 BPM a beat
 * is 0.625 s and a bar 2.5 s, so the loop lasts 10 s. The arpeggio's levels are drawn first, then
 * the bars are rendered in parallel into separate looping buffers, and after Wait these are summed
 * and levelled once.
 */
#include "scene/sounds/MusicComposer.h"

#include <cmath>
#include <vector>

#include "engine/core/SeededRandom.h"
#include "scene/art/ParallelJobs.h"
#include "scene/sounds/SoundBuffer.h"

namespace {
// Note 69 is 440 Hz and 12 steps double it: 60 gives about 261.6 Hz.
float Hz(int midi) { return 440.f * std::pow(2.f, float(midi - 69) / 12.f); }

struct Chord {
  int bass;
  int pad[4];
};
// Cmaj7, Am7, Fmaj7, G6
const Chord CHORDS[MusicComposer::BARS] = {
    {36, {60, 64, 67, 71}}, {45, {60, 64, 67, 69}}, {41, {57, 60, 64, 65}}, {43, {59, 62, 64, 67}}};
// Indices into Chord::pad, one per half beat; ARP_ON silences steps 3 and 7.
const int ARP[8] = {0, 1, 2, 3, 1, 2, 3, 2};
const bool ARP_ON[8] = {true, true, true, false, true, true, true, false};
}  // namespace

AudioClip MusicComposer::Compose(uint32_t seed) {
  const float beat = 60.f / BPM, bar = beat * 4;
  float arpAmp[BARS][8];
  // Drawn before the jobs start: a generator shared by threads would hand out values in an order
  // that depends on scheduling.
  SeededRandom rng(seed);
  for (auto& row : arpAmp)
    for (float& a : row) a = 0.085f * rng.Range(0.8f, 1.f);
  // each bar is rendered on its own thread into a full-length loop, then the loops are summed
  std::vector<SoundBuffer> bars(BARS, SoundBuffer(RATE, bar * BARS, true));
  ParallelJobs jobs;
  for (int i = 0; i < BARS; ++i) {
    jobs.Add([&, i] {
      SoundBuffer& b = bars[size_t(i)];
      const Chord& c = CHORDS[i];
      float t0 = bar * float(i);
      // Pads outlast their bar by 0.9 s to blend into the next chord; the last bar's end at 10.9 s
      // and wrap onto the loop's start.
      for (int note : c.pad) {
        float f = Hz(note);
        // two slightly detuned voices make the pad warm and slow
        b.Tone(t0, bar + 0.9f, f * 0.998f, f * 0.998f, 0.07f, {0.45f, 1.6f});
        b.Tone(t0, bar + 0.9f, f * 1.002f, f * 1.002f, 0.07f, {0.5f, 1.6f});
      }
      for (int half = 0; half < 2; ++half) {
        b.Partials(t0 + beat * 2 * float(half), beat * 2.2f, Hz(c.bass), 0.26f, {0.01f, 0.45f}, {1.f, 2.f},
                   {1.f, 0.25f}, {1.f, 0.6f});
      }
      for (int step = 0; step < 8; ++step) {
        if (!ARP_ON[step]) continue;
        float at = t0 + beat * 0.5f * float(step);
        b.Partials(at, 0.9f, Hz(c.pad[ARP[step]] + 12), arpAmp[i][step], {0.003f, 0.28f}, {1.f, 2.f, 3.f},
                   {1.f, 0.35f, 0.12f}, {1.f, 0.55f, 0.35f});
      }
      for (int step = 0; step < 8; ++step) {
        // barely-there shaker on the off-beats
        b.Noise(t0 + beat * 0.5f * float(step) + beat * 0.25f, 0.05f, 0, 5000, step % 2 ? 0.03f : 0.018f,
                {0.002f, 0.015f}, seed + uint32_t(i * 8 + step));
      }
    });
  }
  jobs.Wait();
  for (int i = 1; i < BARS; ++i) bars[0].Mix(bars[size_t(i)]);
  bars[0].Normalize(PEAK);
  return bars[0].ToClip("music");
}
