/*
 * Synthesises single notes and drum hits and mixes them into a placement. Each case works out its
 * length in frames, computes a waveform and an envelope per sample from the time since the note
 * began, and adds the result through Placement::Add, so notes can overlap freely. Filters, phases
 * and delay lines live inside one call, which keeps notes independent of each other. The random
 * generator is the only state that carries over from one note to the next.
 */
#include "tools/soundgen/Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/soundgen/Filters.h"

namespace soundgen {

namespace {

// Clamps negative times to 0 because the result is unsigned; 0.35 s becomes 16800 frames.
size_t Frame(double seconds) { return static_cast<size_t>(std::llround(std::max(0.0, seconds) * kSampleRate)); }

// Attack/hold/release gate for sustained voices.
double Gate(double t, double attack, double length, double release) {
  if (t < attack) return t / attack;
  if (t < length) return 1;
  double r = (t - length) / release;
  // The squared fade is at a quarter halfway through the release and reaches 0 at length +
  // release. Voices using Gate must render at least that long or the tail is cut off; the flute,
  // for instance, renders 0.25 s past the note for a release of 0.2 s.
  return r >= 1 ? 0 : (1 - r) * (1 - r);
}

// Short fade-in that removes clicks at note starts.
double Soft(double t) { return t < 0.002 ? t / 0.002 : 1; }

}  // namespace

// Only Pluck, Flute and Pad draw from rng. Giving a part another voice can therefore shift the
// random numbers that all later notes sharing the generator receive.
void PlayVoice(const Placement& out, Voice voice, const NoteEvent& n, tools::Rng& rng) {
  const double f = MidiToHz(n.midi);
  const size_t start = Frame(n.start);
  const double v = n.velocity;
  switch (voice) {
    case Voice::Bell: {  // FM bell: inharmonic sparkle that fades to a pure tone
      // The bell rings out by its own decay, so n.length can only extend the sound, never cut it
      // short.
      const double dur = std::max(1.6, n.length + 1.2);
      const size_t len = Frame(dur);
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The modulation depth starts at 2.35 and sinks towards 0.15; after half a second it is
        // about 0.26, which leaves almost a plain sine.
        double index = 2.2 * std::exp(-t * 6) + 0.15;
        double m = std::sin(2 * kPi * f * 3.5 * t) * index;
        double s = std::sin(2 * kPi * f * t + m) * std::exp(-t * 2.2) * Soft(t);
        s += 0.2 * std::sin(2 * kPi * f * 2 * t) * std::exp(-t * 4);
        out.Add(start + i, s * v * 0.32, n.pan);
      }
      break;
    }
    case Voice::MusicBox: {
      const size_t len = Frame(std::max(1.2, n.length + 0.8));
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The higher partials decay faster than the fundamental, so the strike is bright and the
        // rest mellow. The other struck voices below use the same idea with other ratios and
        // rates.
        double s = std::sin(2 * kPi * f * t) * std::exp(-t * 2.8) + 0.3 * std::sin(2 * kPi * f * 2 * t) * std::exp(-t * 5) +
                   0.12 * std::sin(2 * kPi * f * 4.02 * t) * std::exp(-t * 9);
        out.Add(start + i, s * Soft(t) * v * 0.3, n.pan);
      }
      break;
    }
    case Voice::Marimba: {
      // The length is fixed and n.length is ignored: after 0.9 s the fundamental has decayed to
      // about 0.7 %.
      const size_t len = Frame(0.9);
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double s = std::sin(2 * kPi * f * t) * std::exp(-t * 5.5) + 0.35 * std::sin(2 * kPi * f * 3.93 * t) * std::exp(-t * 22) +
                   0.15 * std::sin(2 * kPi * f * 9.2 * t) * std::exp(-t * 60);
        out.Add(start + i, s * Soft(t) * v * 0.36, n.pan);
      }
      break;
    }
    case Voice::Kalimba: {
      const size_t len = Frame(1.4);
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double s = std::sin(2 * kPi * f * t) * std::exp(-t * 3.2) + 0.25 * std::sin(2 * kPi * f * 5.4 * t) * std::exp(-t * 28) +
                   0.1 * std::sin(2 * kPi * f * 2 * t) * std::exp(-t * 6);
        out.Add(start + i, s * Soft(t) * v * 0.34, n.pan);
      }
      break;
    }
    case Voice::Pluck: {  // plucked string: a noise burst in a damped delay loop
      // The loop length sets the pitch: 440 Hz gives 48000 / 440 = 109 samples after truncation.
      // At least 2 are needed so that the averaging below has a neighbour to work with.
      const size_t period = std::max<size_t>(2, static_cast<size_t>(kSampleRate / f));
      std::vector<double> line(period);
      for (auto& x : line) x = rng.Range(-1, 1);
      const size_t len = Frame(std::min(2.0, n.length + 0.6));
      size_t p = 0;
      OnePole tone(3500);
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double y = line[p];
        size_t q = (p + 1) % period;
        // Averaging with the next sample dulls the string a little on every trip round the loop,
        // and 0.996 makes it die away.
        line[p] = 0.5 * (y + line[q]) * 0.996;
        p = q;
        // Once the note is no longer held, an extra decay damps the string, as a finger would.
        double s = tone.Process(y) * (t > n.length ? std::exp(-(t - n.length) * 12) : 1);
        out.Add(start + i, s * v * 0.5, n.pan);
      }
      break;
    }
    case Voice::Flute: {
      const size_t len = Frame(n.length + 0.25);
      Biquad breath(Biquad::Kind::BandPass, f * 2, 2.5);
      double phase = 0;
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Vibrato waits 0.18 s, then grows over a third of a second to its full depth of 0.4 %.
        double vib = t > 0.18 ? 1 + 0.004 * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, (t - 0.18) * 3) : 1;
        // The phase is summed step by step because the frequency varies; computing it as f * t
        // would make it jump.
        phase += 2 * kPi * f * vib / kSampleRate;
        double s = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
        s += breath.Process(rng.Range(-1, 1)) * 0.35;
        out.Add(start + i, s * Gate(t, 0.05, n.length, 0.2) * v * 0.26, n.pan);
      }
      break;
    }
    case Voice::Pad: {  // three detuned saws, softened
      const size_t len = Frame(n.length + 0.9);
      OnePole lp1(1400), lp2(1400);
      // Random starting phases, in cycles, keep the three saws from lining up at the start of
      // every note.
      double ph[3] = {rng.Unit(), rng.Unit(), rng.Unit()};
      // At 440 Hz the outer two run about 1.5 Hz above and below, which gives a slow beating.
      const double det[3] = {1.0, 1.0035, 0.9965};
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double s = 0;
        for (int k = 0; k < 3; ++k) {
          ph[k] += f * det[k] / kSampleRate;
          ph[k] -= std::floor(ph[k]);
          s += 2 * ph[k] - 1;
        }
        s = lp2.Process(lp1.Process(s / 3));
        out.Add(start + i, s * Gate(t, 0.5, n.length, 0.9) * v * 0.3, n.pan);
      }
      break;
    }
    case Voice::Bass: {
      const size_t len = Frame(n.length + 0.15);
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double s = std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t) * std::exp(-t * 6);
        // The level settles from 1 to 0.65 while the note is held, so the onset stands out.
        double env = Gate(t, 0.008, n.length, 0.12) * (0.65 + 0.35 * std::exp(-t * 4));
        out.Add(start + i, s * env * v * 0.5, n.pan);
      }
      break;
    }
    case Voice::SoftSquare: {  // a square's first odd harmonics: a gentle chiptune tone
      const size_t len = Frame(n.length + 0.08);
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double w = 2 * kPi * f * t;
        double s = std::sin(w) + std::sin(3 * w) / 3 + std::sin(5 * w) / 5 + std::sin(7 * w) / 7 * 0.6;
        out.Add(start + i, s * Gate(t, 0.004, n.length, 0.06) * v * 0.3, n.pan);
      }
      break;
    }
    case Voice::Brass: {  // a bright saw that opens and closes like a horn
      const size_t len = Frame(n.length + 0.2);
      Biquad lp(Biquad::Kind::LowPass, 800, 0.9);
      double ph = 0;
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        ph += f / kSampleRate;
        ph -= std::floor(ph);
        double env = Gate(t, 0.03, n.length, 0.18);
        // Retunes only every 32 samples, since Set needs a sine and a cosine. The cutoff follows
        // the envelope, from 600 Hz when closed to at most 3800 Hz. Set keeps the filter state, so
        // the sweep does not restart the filter.
        if (i % 32 == 0) lp.Set(Biquad::Kind::LowPass, 600 + 3200 * env * (0.7 + 0.3 * std::exp(-t * 3)), 0.9);
        double s = lp.Process(2 * ph - 1);
        out.Add(start + i, s * env * v * 0.38, n.pan);
      }
      break;
    }
  }
}

// Drum lengths are fixed in seconds and do not follow the tempo. Snare, clap, shaker and hat draw
// one random number per frame, so changing their lengths shifts the generator for whatever is
// played next.
void PlayDrum(const Placement& out, Drum drum, double startSec, double v, double pan, tools::Rng& rng) {
  const size_t start = Frame(startSec);
  switch (drum) {
    case Drum::Kick: {
      const size_t len = Frame(0.35);
      double phase = 0;
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops from 130 Hz towards 45 Hz and is near 49 Hz after 0.1 s, which gives the
        // thump.
        double f = 45 + 85 * std::exp(-t * 30);
        phase += 2 * kPi * f / kSampleRate;
        out.Add(start + i, std::sin(phase) * std::exp(-t * 9) * Soft(t) * v * 0.8, pan);
      }
      break;
    }
    case Drum::Snare:
    case Drum::Clap: {
      const size_t len = Frame(0.22);
      Biquad bp(Biquad::Kind::BandPass, drum == Drum::Clap ? 1300 : 2200, 1.1);
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The clap restarts a sharp decay every 11 ms, three times up to 33 ms, like several hands
        // slightly apart, over a longer tail.
        double env = drum == Drum::Clap ? std::exp(-std::fmod(t, 0.011) * 250) * (t < 0.033 ? 1 : 0) + std::exp(-t * 22) * 0.8
                                        : std::exp(-t * 24);
        double s = bp.Process(rng.Range(-1, 1)) * env * 1.6;
        if (drum == Drum::Snare) s += std::sin(2 * kPi * 190 * t) * std::exp(-t * 30) * 0.4;
        out.Add(start + i, s * v * 0.55, pan);
      }
      break;
    }
    case Drum::Shaker:
    case Drum::Hat: {
      const size_t len = Frame(drum == Drum::Hat ? 0.05 : 0.09);
      Biquad hp(Biquad::Kind::HighPass, drum == Drum::Hat ? 8000 : 5200, 0.7);
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The shaker's half sine spans exactly its 0.09 s, so it swells and ends at zero; change
        // this together with the length above.
        double env = drum == Drum::Hat ? std::exp(-t * 90) : std::sin(kPi * t / 0.09) * std::exp(-t * 18);
        out.Add(start + i, hp.Process(rng.Range(-1, 1)) * env * v * 0.35, pan);
      }
      break;
    }
    case Drum::Tom: {
      const size_t len = Frame(0.4);
      double phase = 0;
      for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        phase += 2 * kPi * (140 + 60 * std::exp(-t * 20)) / kSampleRate;
        out.Add(start + i, std::sin(phase) * std::exp(-t * 8) * Soft(t) * v * 0.5, pan);
      }
      break;
    }
  }
}

}  // namespace soundgen
