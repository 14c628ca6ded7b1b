// soundgen: synthesises every music and effect cue of the game as 48 kHz 16-bit WAV files.
//   soundgen --out DIR [--seed N] [--only NAME ...] [--report]
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/common/ParallelFor.h"
#include "tools/common/ResourceManifest.h"
#include "tools/soundgen/CueCatalogue.h"
#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/WavFile.h"

// Returns 0 on success, 1 when an exception is caught during the work and 2 for bad or missing
// options.
int main(int argc, char** argv) {
  CLI::App app{"Synthesises the game's music and sound effects (WAV) into the packaged-resources folder."};
  std::string out;
  uint64_t seed = 1;
  unsigned threads = 0;
  std::vector<std::string> only;
  bool report = false, list = false;
  app.add_option("--out", out, "Resources folder to write into");
  app.add_option("--seed", seed, "Seed of the melodies and noises (same seed, same bytes)");
  app.add_option("--only", only, "Only these cue names (repeatable)");
  app.add_option("--threads", threads, "Worker threads (0 = one per core)");
  app.add_flag("--report", report, "Print each file's length, peak, RMS, loudness and loop seam");
  app.add_flag("--list", list, "Print the resource file of every cue and exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help is also a ParseError in CLI11, so it has to be caught first to keep its own exit code.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called to print the message; the code it returns is replaced by the project's 2.
    app.exit(e);
    return 2;  // every program of the project exits with 2 on bad options
  }
  if (out.empty() && !report && !list) {
    std::cerr << "soundgen: nothing to do; give --out, --report or --list\n";
    return 2;
  }
  try {
    const auto started = std::chrono::steady_clock::now();
    std::vector<soundgen::Cue> cues;
    for (const auto& c : soundgen::CueTable())
      if (only.empty() || std::find(only.begin(), only.end(), c.name) != only.end()) cues.push_back(c);
    // Listing happens before any rendering and wins over --out and --report, but still respects
    // --only.
    if (list) {
      for (const auto& c : cues) std::cout << soundgen::ResourcePath(c) << ".wav\n";
      return 0;
    }
    // Both vectors get their full size up front, so each worker writes only the slots of its own
    // index and needs no lock. It also keeps the report in cue order, whichever cue finishes
    // first.
    std::vector<soundgen::Levels> levels(cues.size());
    std::vector<soundgen::Leveling> leveling(cues.size());
    tools::ParallelFor(cues.size(), threads, [&](size_t i) {
      // Each cue receives the seed itself rather than a generator shared between workers, so the
      // order in which threads pick up cues does not pass random state from one to another.
      const soundgen::RenderedCue rendered = soundgen::RenderCue(cues[i], seed);
      leveling[i] = rendered.leveling;
      // Encoded even without --out, because the report measures the decoded bytes.
      const std::string bytes = soundgen::EncodeWav(rendered.audio);
      if (!out.empty())
        tools::WriteFileIfChanged(std::filesystem::path(out) / (soundgen::ResourcePath(cues[i]) + ".wav"), bytes);
      // Measured on the file's own 16-bit samples, as the game will play them.
      if (report) levels[i] = soundgen::Measure(soundgen::DecodeWav(bytes)->audio);
    });
    // The manifest is written only on a full run; with --only it would list just the selected cues
    // and drop the rest.
    if (!out.empty() && only.empty()) {
      std::vector<std::string> names;
      for (const auto& c : cues) names.push_back(soundgen::ResourcePath(c) + ".wav");
      tools::WriteManifest(std::filesystem::path(out) / "manifest_sound.txt", names);
    }
    if (report) {
      std::printf("%-34s %5s %8s %8s %8s %9s %6s %8s\n", "file", "group", "seconds", "peak dB", "RMS dB", "LUFS(est)",
                  "seam", "limited");
      for (size_t i = 0; i < cues.size(); ++i) {
        const auto& l = levels[i];
        // The seam is printed as 0 for cues that do not loop, since their end never meets their
        // start.
        std::printf("%-34s %5s %8.2f %8.2f %8.2f %9.2f %6.2f %8.2f\n", (soundgen::ResourcePath(cues[i]) + ".wav").c_str(),
                    cues[i].group.c_str(), l.seconds, l.peakDb, l.rmsDb, l.loudness, cues[i].loop ? l.seamJump : 0.0,
                    leveling[i].limitedDb);
      }
      std::printf("seam: the step from the last sample back to the first, relative to the largest step inside the loop\n"
                  "limited: dB the loudest peak was rounded off by the soft limiter to stay under %.1f dBFS\n",
                  soundgen::kCeilingDb);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: %zu cues in %.2f s\n", cues.size(), secs);
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
