/*
 * Composes and renders looping background music from a small table of styles. RenderMusic first
 * invents the melody as two-bar phrases, reusing a phrase wherever its letter returns, then adds
 * pad, accompaniment, bass and drums bar by bar from the chord list. Notes are kept as scale
 * degrees until the moment they are played, which lets a phrase move with its chords. Parts go to
 * either a dry buffer or a reverb send, both wrapping at the end of the loop, and the two are
 * mixed last. All parts share one random generator, so the order of the calls is part of the
 * result.
 */
#include "tools/soundgen/MusicTrack.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/soundgen/Reverb.h"

namespace soundgen {

namespace {

constexpr int kBeatsPerBar = 4;
// DegreeToMidi and IsChordTone count 7 degrees to the octave, so every scale needs exactly 7
// entries.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

// MIDI note of scale degree `deg` (any integer) above `base`.
int DegreeToMidi(const std::vector<int>& scale, int base, int deg) {
  // Rounds the octave down for negative degrees, where plain division would round towards zero. In
  // kMajor, degree -1 gives octave -1 and index 6, one semitone below `base`; degree 9 gives
  // octave 1 and index 2, 16 semitones above.
  int oct = deg >= 0 ? deg / 7 : -((-deg + 6) / 7);
  int idx = deg - oct * 7;
  return base + oct * 12 + scale[idx];
}

bool IsChordTone(int deg, int chord) {
  // The second modulo makes negative differences positive: degree -1 over chord 4 gives 2, the
  // chord's third. Steps 0, 2 and 4 are the root, third and fifth in any octave.
  int d = ((deg - chord) % 7 + 7) % 7;
  return d == 0 || d == 2 || d == 4;
}

// Nearest chord tone to `deg` (ties go upwards).
int NearestChordTone(int deg, int chord) {
  // Testing upwards first settles ties. Over chord 0, degree 1 moves up to 2, while 5 moves down
  // to 4 because 6 is not a chord tone.
  for (int k = 0; k <= 3; ++k) {
    if (IsChordTone(deg + k, chord)) return deg + k;
    if (IsChordTone(deg - k, chord)) return deg - k;
  }
  return deg;
}

struct MelodyNote {
  double beat;  // from the start of the track
  double length;
  int degree;
};

// The two lists run in parallel: degrees[i] is the pitch of rhythm[i].
struct Phrase {
  std::vector<std::pair<double, double>> rhythm;  // (onset, length) in beats within two bars
  std::vector<int> degrees;                       // relative to the chord of its first bar
};

std::vector<std::pair<double, double>> MakeRhythm(tools::Rng& rng, double density) {
  std::vector<std::pair<double, double>> out;
  const double span = 2 * kBeatsPerBar;
  double b = 0;
  // The two-beat cells need two free beats and the others take one, so the cells fill the eight
  // beats exactly.
  while (b < span - 1e-9) {
    const double left = span - b;
    double r = rng.Unit();
    // Cells: calmer styles prefer long notes, busier ones eighths and dotted figures.
    if (left >= 2 && r < 0.22 - density * 0.15) {
      out.push_back({b, 2});
      b += 2;
    } else if (left >= 2 && r < 0.4 - density * 0.1) {
      out.push_back({b, 1.5});
      out.push_back({b + 1.5, 0.5});
      b += 2;
    } else if (r < 0.62 - density * 0.1) {
      out.push_back({b, 1});
      b += 1;
    } else if (r < 0.85) {
      out.push_back({b, 0.5});
      out.push_back({b + 0.5, 0.5});
      b += 1;
    } else if (r < 0.93) {
      out.push_back({b, 0.75});
      out.push_back({b + 0.75, 0.25});
      b += 1;
    } else {
      out.push_back({b + 0.5, 0.5});  // a rest, then an eighth
      b += 1;
    }
  }
  return out;
}

std::vector<int> MakeContour(tools::Rng& rng, const std::vector<std::pair<double, double>>& rhythm,
                             const std::vector<int>& chords, int startDeg) {
  std::vector<int> degs;
  int prev = startDeg;
  int dir = rng.Chance(0.5) ? 1 : -1;
  for (const auto& [onset, len] : rhythm) {
    // Beats 0 to 3 use the first chord and 4 to 7 the second.
    const int chord = chords[static_cast<size_t>(onset / kBeatsPerBar) % chords.size()];
    const bool strong = std::fmod(onset, 2.0) < 1e-9;
    int d;
    if (strong) {
      // Notes on beats 1 and 3 of a bar land on a chord tone; the notes between them move by one
      // or two steps and may fall outside the chord.
      d = NearestChordTone(prev + (rng.Chance(0.5) ? dir : 0), chord);
    } else {
      int step = rng.Chance(0.7) ? 1 : 2;
      if (rng.Chance(0.25)) dir = -dir;
      d = prev + dir * step;
    }
    // Keep the tune in a singable range around the tonic octave.
    if (d > 9) { d = 9 - (d - 9); dir = -1; }
    // Both limits reflect rather than clamp, so the tune turns round instead of sticking: 11
    // becomes 7 and -2 becomes 2.
    if (d < 0) { d = -d; dir = 1; }
    // The stored degree is relative to the phrase's first chord, but `prev` stays absolute so that
    // the next step starts from the real pitch.
    degs.push_back(d - chords[0]);
    prev = d;
  }
  return degs;
}

}  // namespace

// Each style needs one chord per bar and one form letter per two bars, and RenderMusic throws
// otherwise. Chords are scale degrees counted from 0, so 0, 4, 5, 3 means I, V, vi, IV.
std::vector<MusicStyle> MusicStyles() {
  // The size is fixed here, so a further style must also raise it.
  std::vector<MusicStyle> s(5);
  s[0].name = "bgm_title";  // bright and welcoming
  s[0].bpm = 100; s[0].bars = 16; s[0].root = 65; s[0].scale = kMajor;
  s[0].chords = {0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 0, 4, 3, 4, 0, 4};
  s[0].form = "AABCAABD"; s[0].lead = Voice::Bell; s[0].accompaniment = Voice::MusicBox;
  s[0].pattern = Accompaniment::Arpeggio; s[0].bass = BassLine::RootFifth; s[0].groove = Groove::Light;
  s[0].density = 0.45; s[0].reverb = 0.32;

  s[1].name = "bgm_home";  // calm, underwater
  s[1].bpm = 80; s[1].bars = 10; s[1].root = 60; s[1].scale = kMajor;
  s[1].chords = {0, 2, 3, 0, 5, 3, 1, 4, 3, 4};
  s[1].form = "AABAC"; s[1].lead = Voice::Kalimba; s[1].accompaniment = Voice::MusicBox;
  s[1].pattern = Accompaniment::Broken; s[1].bass = BassLine::Long; s[1].groove = Groove::None;
  s[1].density = 0.15; s[1].reverb = 0.45;

  s[2].name = "bgm_serch";  // curious, adventurous
  s[2].bpm = 120; s[2].bars = 14; s[2].root = 62; s[2].scale = kMixolydian;
  // Chord 6 sits on the lowered seventh of this scale, 10 semitones above the root, where kMajor
  // would give 11.
  s[2].chords = {0, 6, 3, 0, 0, 6, 4, 4, 3, 0, 6, 0, 3, 4};
  s[2].form = "AABACAD"; s[2].lead = Voice::Flute; s[2].accompaniment = Voice::Pluck;
  s[2].pattern = Accompaniment::Offbeat; s[2].pad = false; s[2].bass = BassLine::Walking; s[2].groove = Groove::Pop;
  s[2].density = 0.55; s[2].reverb = 0.28;

  s[3].name = "bgm_furui";  // lively, playful: the sifting round
  s[3].bpm = 150; s[3].bars = 18; s[3].root = 67; s[3].scale = kMajor;
  s[3].chords = {0, 3, 4, 0, 5, 3, 4, 4, 0, 3, 4, 0, 3, 4, 2, 5, 1, 4};
  s[3].form = "AABACABAD"; s[3].lead = Voice::SoftSquare; s[3].accompaniment = Voice::Marimba;
  s[3].pattern = Accompaniment::Offbeat; s[3].pad = false; s[3].bass = BassLine::Pulse; s[3].groove = Groove::Busy;
  s[3].density = 0.75; s[3].reverb = 0.2;

  s[4].name = "bgm_result";  // happy, celebrating
  s[4].bpm = 96; s[4].bars = 12; s[4].root = 63; s[4].scale = kMajor;
  s[4].chords = {0, 3, 4, 0, 5, 1, 4, 0, 3, 4, 0, 4};
  s[4].form = "ABACAD"; s[4].lead = Voice::Brass; s[4].accompaniment = Voice::Bell;
  s[4].pattern = Accompaniment::Arpeggio; s[4].bass = BassLine::RootFifth; s[4].groove = Groove::Pop;
  s[4].density = 0.5; s[4].reverb = 0.3;
  return s;
}

AudioBuffer RenderMusic(const MusicStyle& st, tools::Rng& rng) {
  if (static_cast<int>(st.chords.size()) != st.bars || static_cast<int>(st.form.size()) * 2 != st.bars)
    throw std::logic_error("music style " + st.name + " does not fit its bars");
  // 2880000 is 48000 frames times 60 seconds. At 100 bpm a beat is 28800 frames, so 16 bars take
  // 1843200 frames or 38.4 s. A fraction of a frame per beat would make the loop length drift from
  // the beat grid.
  if (2880000 % st.bpm != 0) throw std::logic_error("tempo of " + st.name + " is not a whole number of frames");
  const double beat = 60.0 / st.bpm;
  const size_t frames = static_cast<size_t>(st.bars) * kBeatsPerBar * (2880000 / st.bpm);
  // Melodic parts go through the room; bass and drums stay dry and close.
  AudioBuffer dry(frames), send(frames);
  // With wrapping on, a tail that runs past the end sounds at the start, as it must when the loop
  // repeats. The buffers need their full size beforehand, since wrapping never grows them.
  const Placement toDry{&dry, true}, toSend{&send, true};
  auto play = [&](Voice v, double startBeat, double lenBeats, int midi, double vel, double pan, bool inRoom) {
    NoteEvent n{startBeat * beat, lenBeats * beat, static_cast<double>(midi), vel, pan};
    PlayVoice(inRoom ? toSend : toDry, v, n, rng);
  };

  // Melody: phrases of two bars; a repeated letter repeats the phrase, fitted to its chords.
  std::vector<MelodyNote> melody;
  std::vector<std::pair<char, Phrase>> phrases;
  for (size_t u = 0; u < st.form.size(); ++u) {
    const char letter = st.form[u];
    const std::vector<int> unitChords = {st.chords[2 * u], st.chords[2 * u + 1]};
    const Phrase* known = nullptr;
    for (const auto& [l, p] : phrases)
      if (l == letter) known = &p;
    Phrase ph;
    if (known) {
      ph = *known;
    } else {
      ph.rhythm = MakeRhythm(rng, st.density);
      // The first phrase sets out from the fifth; later new ones carry on from the last note,
      // which avoids a leap between phrases.
      int start = melody.empty() ? 4 : melody.back().degree;
      ph.degrees = MakeContour(rng, ph.rhythm, unitChords, start);
      phrases.push_back({letter, ph});
    }
    // Every fourth phrase and the last one close with a rest: in "AABAC" these are the fourth and
    // fifth.
    const bool cadence = (u % 4 == 3) || u + 1 == st.form.size();
    for (size_t i = 0; i < ph.rhythm.size(); ++i) {
      auto [onset, len] = ph.rhythm[i];
      const int chord = unitChords[onset < kBeatsPerBar ? 0 : 1];
      int deg = ph.degrees[i] + unitChords[0];
      // A repeated phrase can meet different chords, so strong notes are fitted again. In
      // bgm_title a stored 4 in the second bar fits chord 4 the first time; the repeat shifts it
      // by 5 to 9 over chord 3, where it moves up to 10.
      if (std::fmod(onset, 2.0) < 1e-9) deg = NearestChordTone(deg, chord);
      // Moving a phrase can carry it outside the 0 to 9 that MakeContour keeps to.
      deg = std::clamp(deg, -2, 10);
      const bool last = i + 1 == ph.rhythm.size();
      if (cadence && last) {
        // Phrase ends rest on a long chord tone.
        deg = NearestChordTone(deg, chord);
        // Holds the note until a quarter beat before the phrase ends; from beat 6 it lasts 1.75
        // beats.
        len = 2 * kBeatsPerBar - onset - 0.25;
      }
      melody.push_back({static_cast<double>(u) * 2 * kBeatsPerBar + onset, len, deg});
    }
  }
  // The whole tune is composed before anything is played, so changes to the accompaniment or drums
  // below leave the melody as it was.
  for (const auto& m : melody) {
    // The comparison adds its 0.18 as an accent on beats 1 and 3, and a small random change keeps
    // repeats from sounding mechanical.
    const double vel = 0.62 + 0.18 * (std::fmod(m.beat, 2.0) < 1e-9) + rng.Range(-0.05, 0.05);
    play(st.lead, m.beat, std::max(0.2, m.length * 0.92), DegreeToMidi(st.scale, st.root, m.degree), vel, 0.05, true);
  }

  // Harmony, bass and drums bar by bar.
  for (int bar = 0; bar < st.bars; ++bar) {
    const int chord = st.chords[bar];
    // Wraps to the first chord, so the last bar leads back into the loop.
    const int next = st.chords[(bar + 1) % st.bars];
    const double b0 = bar * kBeatsPerBar;
    // Counts k in scale steps from the chord root: 0, 2 and 4 form the triad and 7 is the octave.
    auto tone = [&](int k, int octave) { return DegreeToMidi(st.scale, st.root + octave * 12, chord + k); };
    if (st.pad)
      for (int k : {0, 2, 4}) play(Voice::Pad, b0, kBeatsPerBar, tone(k, -1), 0.42, k == 2 ? -0.3 : 0.3, true);
    switch (st.pattern) {
      case Accompaniment::Arpeggio: {
        const int order[8] = {0, 2, 4, 7, 4, 2, 0, 2};
        for (int i = 0; i < 8; ++i)
          play(st.accompaniment, b0 + i * 0.5, 0.45, tone(order[i], -1), 0.34 + (i % 2 ? 0 : 0.06), -0.35, true);
        break;
      }
      case Accompaniment::Offbeat:
        for (int i = 0; i < 4; ++i)
          for (int k : {0, 2, 4})
            play(st.accompaniment, b0 + i + 0.5, 0.3, tone(k, -1), 0.22, k == 0 ? -0.4 : 0.3, true);
        break;
      case Accompaniment::Broken: {
        const int order[4] = {0, 4, 7, 4};
        for (int i = 0; i < 4; ++i) play(st.accompaniment, b0 + i, 0.9, tone(order[i], -1), 0.3, -0.3, true);
        break;
      }
    }
    const int bassRoot = DegreeToMidi(st.scale, st.root - 24, chord);
    switch (st.bass) {
      case BassLine::RootFifth:
        play(Voice::Bass, b0, 1.6, bassRoot, 0.8, 0, false);
        play(Voice::Bass, b0 + 2, 1.6, DegreeToMidi(st.scale, st.root - 24, chord + 4), 0.7, 0, false);
        break;
      case BassLine::Walking: {
        const int nextRoot = DegreeToMidi(st.scale, st.root - 24, next);
        // The fourth beat approaches the next root by a semitone. From chord 0 to chord 6 in
        // bgm_serch the bass starts at 38 and the next root is 48, so it plays 47.
        const int walk[4] = {bassRoot, DegreeToMidi(st.scale, st.root - 24, chord + 2),
                             DegreeToMidi(st.scale, st.root - 24, chord + 4), nextRoot + (nextRoot > bassRoot ? -1 : 1)};
        for (int i = 0; i < 4; ++i) play(Voice::Bass, b0 + i, 0.85, walk[i], 0.75, 0, false);
        break;
      }
      case BassLine::Pulse:
        // The seventh eighth note jumps up an octave to break the steady pulse.
        for (int i = 0; i < 8; ++i) play(Voice::Bass, b0 + i * 0.5, 0.4, bassRoot + (i == 6 ? 12 : 0), i % 2 ? 0.55 : 0.75, 0, false);
        break;
      case BassLine::Long:
        play(Voice::Bass, b0, 3.8, bassRoot, 0.6, 0, false);
        break;
    }
    auto drum = [&](Drum d, double b, double v, double pan) { PlayDrum(toDry, d, (b0 + b) * beat, v, pan, rng); };
    switch (st.groove) {
      case Groove::None: break;
      case Groove::Light:
        drum(Drum::Kick, 0, 0.6, 0);
        drum(Drum::Kick, 2, 0.5, 0);
        for (int i = 0; i < 8; ++i) drum(Drum::Shaker, i * 0.5, i % 2 ? 0.35 : 0.5, 0.3);
        break;
      case Groove::Pop:
        drum(Drum::Kick, 0, 0.7, 0);
        drum(Drum::Kick, 2.5, 0.55, 0);
        drum(Drum::Clap, 1, 0.45, -0.1);
        drum(Drum::Clap, 3, 0.45, -0.1);
        for (int i = 0; i < 8; ++i) drum(Drum::Hat, i * 0.5, i % 2 ? 0.3 : 0.45, 0.35);
        break;
      case Groove::Busy:
        drum(Drum::Kick, 0, 0.75, 0);
        drum(Drum::Kick, 1.5, 0.5, 0);
        drum(Drum::Kick, 2, 0.7, 0);
        drum(Drum::Snare, 1, 0.5, -0.05);
        drum(Drum::Snare, 3, 0.5, -0.05);
        for (int i = 0; i < 16; ++i) drum(Drum::Shaker, i * 0.25, i % 4 == 0 ? 0.5 : 0.3, 0.35);
        // Marks the end of every fourth bar with a tom on the last half beat.
        if (bar % 4 == 3) drum(Drum::Tom, 3.5, 0.5, -0.3);
        break;
    }
  }

  Reverb room(0.75, 0.4);
  AudioBuffer wet = room.Process(send, /*loop=*/true);
  for (size_t i = 0; i < frames; ++i) {
    // The send is added at full level and only the reverb is scaled by the style. Nothing limits
    // the sum here; RenderCue levels it afterwards.
    dry.left[i] += static_cast<float>(send.left[i] + wet.left[i] * st.reverb);
    dry.right[i] += static_cast<float>(send.right[i] + wet.right[i] * st.reverb);
  }
  return dry;
}

}  // namespace soundgen
