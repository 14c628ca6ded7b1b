/*
 * Holds the recipes of the effect cues and renders one of them into a finished buffer. A recipe
 * lays notes, pitch sweeps, filtered noise and chirps onto a Placement at times in seconds, and
 * overlapping layers add up. RenderEffect runs the recipe on an empty buffer, then adds reverb,
 * trims the quiet end and fades it, in that order. The layers draw from one shared random
 * generator, so adding, removing or reordering a draw changes the random values that follow it.
 */
#include "tools/soundgen/SoundEffect.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Filters.h"
#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/Reverb.h"

namespace soundgen {

namespace {

// Rounds to the nearest frame, since a product that lands just below a whole number would lose a
// frame if it were cut.
size_t Frames(double s) { return static_cast<size_t>(std::llround(s * kSampleRate)); }

void Note(const Placement& p, Voice v, double start, double len, double midi, double vel, tools::Rng& rng,
          double pan = 0) {
  PlayVoice(p, v, NoteEvent{start, len, midi, vel, pan}, rng);
}

// A sine whose pitch follows `hz(t)` and loudness `amp(t)`, for slides and chirps.
template <typename Hz, typename Amp>
void Sweep(const Placement& p, double start, double dur, Hz hz, Amp amp, double pan = 0, double harmonics = 0) {
  // The phase is summed frame by frame because the pitch moves: sin(2 * pi * hz(t) * t) would give
  // the wrong pitch during a slide.
  double phase = 0;
  const size_t s0 = Frames(start), n = Frames(dur);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    phase += 2 * kPi * hz(t) / kSampleRate;
    // The second and third harmonics get a half and a quarter of `harmonics`: 0.3 adds them at
    // 0.15 and 0.075.
    double v = std::sin(phase) + harmonics * std::sin(2 * phase) * 0.5 + harmonics * std::sin(3 * phase) * 0.25;
    p.Add(s0 + i, v * amp(t), pan);
  }
}

// Filtered noise with an amplitude envelope and a moving band.
template <typename Env, typename Band>
void Noise(const Placement& p, double start, double dur, Env env, Band band, double q, tools::Rng& rng,
           double pan = 0) {
  Biquad bp(Biquad::Kind::BandPass, band(0.0), q);
  const size_t s0 = Frames(start), n = Frames(dur);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The band is updated every 64 frames, about 1.3 ms, instead of recomputing the filter for
    // each sample.
    if (i % 64 == 0) bp.Set(Biquad::Kind::BandPass, band(t), q);
    // One random value is drawn per frame, so changing `dur` also shifts every later draw of the
    // recipe.
    p.Add(s0 + i, bp.Process(rng.Range(-1, 1)) * env(t), pan);
  }
}

// A voice-like blip: a buzzy source through two vowel formants.
void Chirp(const Placement& p, double start, double dur, double f0, double f1, double formantA, double formantB,
           double vel, tools::Rng& rng) {
  // Both filters hear the same source in parallel; their fixed centres give the vowel colour while
  // the pitch glides underneath.
  Biquad a(Biquad::Kind::BandPass, formantA, 5), b(Biquad::Kind::BandPass, formantB, 6);
  double phase = 0;
  const size_t s0 = Frames(start), n = Frames(dur);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate, k = t / dur;
    // Smoothstep glide from f0 to f1, flat at both ends. From 620 to 700 Hz, a quarter of the way
    // through (k = 0.25) the factor is 0.156 and the pitch 632.5 Hz.
    double f = f0 + (f1 - f0) * (3 * k * k - 2 * k * k * k);
    // Here the phase counts cycles, not radians, and is wrapped to 0..1 so that the pulse below
    // can compare it with 0.35.
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    // The pulse is high for 35% of a cycle and low for 65%; 0.35 * 1.0 and 0.65 * 0.54 nearly
    // cancel, which keeps the source close to zero mean.
    double src = (phase < 0.35 ? 1.0 : -0.54) + rng.Range(-0.05, 0.05);
    // A half sine that ends at zero, with an extra ramp over the first tenth to soften the attack.
    double env = std::sin(kPi * std::min(1.0, k)) * (k < 0.1 ? k / 0.1 : 1);
    double v = a.Process(src) * 1.2 + b.Process(src) * 0.7 + std::sin(2 * kPi * phase) * 0.15;
    p.Add(s0 + i, v * env * vel, 0);
  }
}

}  // namespace

std::vector<EffectRecipe> EffectRecipes() {
  std::vector<EffectRecipe> r;
  // The blip climbs from 620 to 1520 Hz in 50 ms and then holds. By its end at 0.11 s the decay
  // has fallen to about 1.5%, so stopping there is barely heard.
  r.push_back({"se_button", [](const Placement& p, tools::Rng& rng) {
    // A soft round "pop": a quick upward blip with a bell tick on top.
    Sweep(p, 0, 0.11, [](double t) { return 620 + 900 * std::min(1.0, t / 0.05); },
          [](double t) { return 0.7 * std::exp(-t * 38) * std::min(1.0, t / 0.002); }, 0, 0.3);
    Sweep(p, 0.012, 0.06, [](double) { return 2350.0; }, [](double t) { return 0.22 * std::exp(-t * 70); });
    (void)rng;
  }, 0.08});
  r.push_back({"se_cancel", [](const Placement& p, tools::Rng& rng) {
    Note(p, Voice::SoftSquare, 0, 0.07, 76, 0.55, rng);
    Note(p, Voice::SoftSquare, 0.09, 0.12, 71, 0.5, rng);
  }, 0.12});
  r.push_back({"se_countdown", [](const Placement& p, tools::Rng& rng) {
    Note(p, Voice::Bell, 0, 0.25, 81, 0.9, rng);
    Note(p, Voice::SoftSquare, 0, 0.12, 81, 0.35, rng);
  }, 0.15});
  r.push_back({"se_gamestart", [](const Placement& p, tools::Rng& rng) {
    const int up[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Note(p, Voice::Brass, i * 0.075, 0.07, up[i], 0.7, rng);
    // The chord enters just after the run's last note ends at 0.295 s. Pan follows pitch: 72 sits
    // at -0.5 and 84 at 0.5.
    for (int k : {72, 76, 79, 84}) Note(p, Voice::Brass, 0.32, 0.5, k, 0.55, rng, (k - 78) / 12.0);
    for (int i = 0; i < 10; ++i) Note(p, Voice::Bell, 0.32 + i * 0.04, 0.1, 96 + (i % 5) * 2, 0.25, rng, rng.Range(-0.6, 0.6));
    Noise(p, 0, 0.4, [](double t) { return 0.25 * std::sin(kPi * t / 0.4); }, [](double t) { return 800 + 6000 * t / 0.4; }, 1.2, rng);
  }, 0.3});
  // The whistle's gain falls from 1 at 0.38 s to 0 at 0.45 s, so the sweep stops without a step.
  r.push_back({"se_gamefinish", [](const Placement& p, tools::Rng& rng) {
    // A referee-like whistle, then a falling "ding-dong" chime and a closing chord.
    Sweep(p, 0, 0.45, [](double t) { return 2300 + 120 * std::sin(2 * kPi * 28 * t); },
          [](double t) { return 0.3 * std::min(1.0, t / 0.02) * (t > 0.38 ? (0.45 - t) / 0.07 : 1); });
    Note(p, Voice::Bell, 0.5, 0.3, 79, 0.8, rng);
    Note(p, Voice::Bell, 0.8, 0.3, 76, 0.8, rng);
    for (int k : {60, 64, 67, 72}) Note(p, Voice::Bell, 1.1, 0.6, k, 0.45, rng, (k - 66) / 12.0);
  }, 0.3});
  r.push_back({"se_furui", [](const Placement& p, tools::Rng& rng) {
    // Candy grains rattling on the mesh: four shakes of sandy noise with little sugar clicks.
    for (int s = 0; s < 4; ++s) {
      // Shakes start 0.15 s apart but last 0.16 s; each envelope is zero at both ends, so the 10
      // ms overlaps blend.
      double t0 = s * 0.15;
      Noise(p, t0, 0.16, [](double t) { return 0.55 * std::sin(kPi * t / 0.16); },
            [s](double) { return 3200.0 + s * 300; }, 0.9, rng, s % 2 ? 0.25 : -0.25);
      for (int i = 0; i < 9; ++i) {
        // The latest start is 0.14 s into the shake, so a 20 ms click still ends with its shake at
        // 0.16 s. The two draws are separate declarators, which fixes their order.
        double at = t0 + rng.Range(0, 0.14), f = rng.Range(2500, 6000);
        Sweep(p, at, 0.02, [f](double) { return f; }, [](double t) { return 0.25 * std::exp(-t * 300); }, rng.Range(-0.5, 0.5));
      }
    }
  }, 0.1});
  // Room 0 makes RenderEffect skip the reverb and append only the short 0.05 s tail.
  r.push_back({"se_warning", [](const Placement& p, tools::Rng& rng) {
    for (int i = 0; i < 4; ++i) Note(p, Voice::SoftSquare, i * 0.14, 0.11, i % 2 ? 76 : 81, 0.75, rng);
  }, 0});
  // The power makes the pitch fall by equal intervals in equal times, from 1400 to about 308 Hz.
  // The plop starts at 300 Hz, close to where the whistle ends, and overlaps its last 20 ms.
  r.push_back({"se_dewletfalls", [](const Placement& p, tools::Rng& rng) {
    // A slide whistle falling away, then a little "plop".
    Sweep(p, 0, 0.7, [](double t) { return 1400 * std::pow(0.22, t / 0.7) * (1 + 0.02 * std::sin(2 * kPi * 9 * t)); },
          [](double t) { return 0.45 * std::min(1.0, t / 0.02) * (t > 0.6 ? (0.7 - t) / 0.1 : 1); }, 0, 0.15);
    Sweep(p, 0.68, 0.12, [](double t) { return 300 + 500 * t / 0.12; }, [](double t) { return 0.5 * std::exp(-t * 30); });
    (void)rng;
  }, 0.2});
  r.push_back({"se_discoverdewlet", [](const Placement& p, tools::Rng& rng) {
    const int up[] = {79, 81, 84, 86, 88, 91, 93, 96};
    for (int i = 0; i < 8; ++i) Note(p, Voice::Bell, i * 0.055, 0.2, up[i], 0.5 + i * 0.03, rng, -0.5 + i / 7.0);
    for (int k : {72, 79, 84, 88}) Note(p, Voice::MusicBox, 0.45, 0.5, k, 0.4, rng);
  }, 0.35});
  // The damped cosine starts the pitch at 900 Hz (520 + 380) and swings it around 520 Hz with
  // shrinking steps.
  r.push_back({"se_dewlettouch", [](const Placement& p, tools::Rng& rng) {
    // A squishy "puyon": a pitch that bounces up and settles.
    Sweep(p, 0, 0.28, [](double t) { return 520 + 380 * std::exp(-t * 14) * std::cos(2 * kPi * 11 * t); },
          [](double t) { return 0.6 * std::min(1.0, t / 0.004) * std::exp(-t * 9); }, 0, 0.25);
    (void)rng;
  }, 0.15});
  // The first two syllables rise by 80 Hz; the last is longer and rises by 240 Hz, which makes the
  // question.
  r.push_back({"se_dewletspeaks", [](const Placement& p, tools::Rng& rng) {
    // Three chirpy syllables rising like a question.
    Chirp(p, 0, 0.11, 620, 700, 900, 2300, 0.8, rng);
    Chirp(p, 0.13, 0.1, 680, 760, 700, 1800, 0.75, rng);
    Chirp(p, 0.25, 0.16, 740, 980, 1000, 2600, 0.85, rng);
  }, 0.15});
  r.push_back({"se_adddecoration", [](const Placement& p, tools::Rng& rng) {
    // Steps of 5 modulo 17 scatter the sparkle without repeating: the offsets run 0, 5, 10, 15, 3,
    // 8 and so on, and all 14 notes differ.
    for (int i = 0; i < 14; ++i) Note(p, Voice::Bell, i * 0.045, 0.12, 84 + (i * 5) % 17, 0.35, rng, rng.Range(-0.7, 0.7));
    for (int k : {65, 69, 72, 77}) Note(p, Voice::Pad, 0.1, 0.9, k, 0.5, rng, (k - 70) / 10.0);
    for (int k : {77, 81, 84}) Note(p, Voice::Bell, 0.65, 0.6, k, 0.45, rng);
  }, 0.4});
  r.push_back({"se_cloudsdisappear", [](const Placement& p, tools::Rng& rng) {
    // Squaring the sine makes the noise swell and fade more gently at its ends; the band peaks at
    // 3200 Hz at the same moment, 0.7 s.
    Noise(p, 0, 1.4, [](double t) { return 0.7 * std::sin(kPi * t / 1.4) * std::sin(kPi * t / 1.4); },
          [](double t) { return 400 + 2800 * std::sin(kPi * t / 1.4); }, 1.5, rng, 0);
    for (int k : {84, 88, 91}) Note(p, Voice::Bell, 0.9, 0.3, k, 0.2, rng);
  }, 0.3});
  r.push_back({"se_completemodal", [](const Placement& p, tools::Rng& rng) {
    const double starts[] = {0, 0.14, 0.28, 0.42};
    const int notes[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) Note(p, Voice::Brass, starts[i], 0.12, notes[i], 0.7, rng);
    for (int k : {72, 76, 79, 84}) Note(p, Voice::Brass, 0.6, 0.8, k, 0.55, rng, (k - 78) / 12.0);
    for (int k : {84, 88, 91, 96}) Note(p, Voice::Bell, 0.6, 0.6, k, 0.3, rng);
    PlayDrum(p, Drum::Tom, 0.6, 0.5, 0, rng);
  }, 0.35});
  r.push_back({"se_liberationmodal", [](const Placement& p, tools::Rng& rng) {
    // A key turning (two clicks), then a chime that opens upwards.
    for (double t : {0.0, 0.08})
      Noise(p, t, 0.03, [](double x) { return 0.6 * std::exp(-x * 150); }, [](double) { return 3000.0; }, 2.0, rng);
    const int up[] = {74, 78, 81, 86, 90};
    for (int i = 0; i < 5; ++i) Note(p, Voice::Bell, 0.2 + i * 0.08, 0.3, up[i], 0.55, rng, -0.4 + i * 0.2);
  }, 0.35});
  r.push_back({"se_dewlet_scry", [](const Placement& p, tools::Rng& rng) {
    // A small creature's cry, "kyuu": up, then a long falling tail.
    Chirp(p, 0, 0.12, 800, 1100, 1200, 2800, 0.8, rng);
    // Starts 20 ms before the first chirp ends, at the 1100 Hz that one reaches, so the two join
    // into one cry.
    Chirp(p, 0.1, 0.42, 1100, 700, 800, 2400, 0.9, rng);
  }, 0.2});
  return r;
}

AudioBuffer RenderEffect(const EffectRecipe& recipe, tools::Rng& rng) {
  AudioBuffer dry;
  Placement p{&dry, false};
  recipe.render(p, rng);
  // Room for the tail, then the reverb, then trim the silence at the end.
  const size_t tail = Frames(recipe.room > 0 ? 0.6 : 0.05);
  // The tail must be added before the reverb, because Process returns exactly as many frames as it
  // is given and the echoes need room to ring out.
  dry.EnsureFrames(dry.frames() + tail);
  if (recipe.room > 0) {
    // A fresh Reverb for each render keeps the echoes of one effect out of the next.
    Reverb room(0.55, 0.5);
    AudioBuffer wet = room.Process(dry, false);
    // The dry sound stays at full level; `room` scales only what is added to it.
    for (size_t i = 0; i < dry.frames(); ++i) {
      dry.left[i] += static_cast<float>(wet.left[i] * recipe.room);
      dry.right[i] += static_cast<float>(wet.right[i] * recipe.room);
    }
  }
  float peak = 0;
  for (size_t i = 0; i < dry.frames(); ++i) peak = std::max({peak, std::abs(dry.left[i]), std::abs(dry.right[i])});
  size_t end = dry.frames();
  // For an all-silent buffer the floor is 0 and the strict comparison below never holds, so
  // nothing is trimmed.
  const float floor = peak * 0.003f;  // 50 dB below the peak counts as silence
  while (end > 1 && std::abs(dry.left[end - 1]) < floor && std::abs(dry.right[end - 1]) < floor) --end;
  // Keeps 10 ms after the last audible frame, but never more than the buffer holds.
  end = std::min(dry.frames(), end + Frames(0.01));
  dry.left.resize(end);
  dry.right.resize(end);
  // A short fade so the cut tail never clicks.
  const size_t fade = std::min(end, Frames(0.03));
  // Counts back from the end: the last frame gets gain 0, and the gain rises towards 1 further in.
  // `fade` is capped at `end`, so a short buffer is not indexed before its start, and an empty one
  // skips the loop and its division.
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / fade;
    dry.left[end - 1 - i] *= g;
    dry.right[end - 1 - i] *= g;
  }
  return dry;
}

}  // namespace soundgen
