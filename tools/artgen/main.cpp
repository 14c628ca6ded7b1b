// artgen: draws every picture the game loads into the packaged-resources folder.
//   artgen --out DIR [--seed N] [--master DIR] [--only PREFIX ...] [--contact-sheet PATH]
#include <CLI/CLI.hpp>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/artgen/ArtCatalogue.h"
#include "tools/artgen/AtlasPacker.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/common/ParallelFor.h"
#include "tools/common/ResourceManifest.h"

namespace {

// An empty list selects everything. Otherwise one matching prefix is enough, and it is compared as
// plain text, not by folder: "Results/B" takes Results/Badges, Results/Buttons and
// Results/Background alike. A path shorter than the prefix does not match.
bool Selected(const std::string& path, const std::vector<std::string>& only) {
  if (only.empty()) return true;
  for (const auto& prefix : only)
    if (path.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the game's pictures (PNG) into the packaged-resources folder."};
  std::string out, sheet, masterDir;
  uint64_t seed = 1;
  unsigned threads = 0;
  std::vector<std::string> only;
  bool list = false;
  app.add_option("--out", out, "Resources folder to write into");
  app.add_option("--seed", seed, "Seed of the random choices (same seed, same bytes)");
  app.add_option("--master", masterDir, "Folder of the game server's master content (species types, rarities, emotions)");
  app.add_option("--only", only, "Only pictures whose path starts with this prefix (repeatable)");
  app.add_option("--contact-sheet", sheet, "Also write one PNG showing every picture with its path");
  app.add_option("--threads", threads, "Worker threads (0 = one per core)");
  app.add_flag("--list", list, "Print the resource path of every picture and exit");
  try {
    // A request for help also arrives as an exception. CallForHelp derives from ParseError, so its
    // handler has to stand first, or --help would end with status 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;  // every program of the project exits with 2 on bad options
  }
  if (out.empty() && sheet.empty() && !list) {
    std::cerr << "artgen: nothing to do; give --out, --contact-sheet or --list\n";
    return 2;
  }

  try {
    const auto started = std::chrono::steady_clock::now();
    const artgen::MasterContent master = artgen::LoadMasterContent(masterDir);
    const artgen::PictureCatalogue catalogue = artgen::BuildArtCatalogue(master);
    // Holds pointers into the catalogue, which is const and lives until the end of this block, so
    // they stay valid for the workers and the contact sheet.
    std::vector<const artgen::Picture*> chosen;
    for (const auto& p : catalogue.pictures())
      if (Selected(p.path, only)) chosen.push_back(&p);
    if (list) {
      for (const auto* p : chosen) std::cout << p->path << ".png\n";
      // An atlas stands for two files, the picture and its table, so both names are listed. The
      // prefixes are tested against the atlas's own path.
      for (const auto& atlas : artgen::BuildAtlasDefinitions(catalogue))
        if (Selected(atlas.path, only)) std::cout << atlas.path << ".png\n" << atlas.path << ".txt\n";
      return 0;
    }
    // Sized before the workers start, so each one writes its own element and no lock is needed.
    // Without a contact sheet the slots stay null and each surface is destroyed as soon as its
    // file is written, which keeps few of them in memory.
    std::vector<cairo_surface_t*> surfaces(chosen.size(), nullptr);
    const bool keep = !sheet.empty();
    tools::ParallelFor(chosen.size(), threads, [&](size_t i) {
      // The result depends on the seed and the picture's path, so neither the number of threads
      // nor the order of the work changes it.
      cairo_surface_t* s = artgen::RenderPicture(*chosen[i], seed);
      if (!out.empty())
        tools::WriteFileIfChanged(std::filesystem::path(out) / (chosen[i]->path + ".png"), artgen::EncodePng(s));
      if (keep) surfaces[i] = s;
      else cairo_surface_destroy(s);
    });
    // Sprite atlases: packed from the pictures they name (all of them, even under --only, as
    // long as the atlas's own path is selected).
    std::vector<std::string> atlasFiles;
    for (const auto& atlas : artgen::BuildAtlasDefinitions(catalogue)) {
      if (!Selected(atlas.path, only) || out.empty()) continue;
      const artgen::PackedAtlas packed = artgen::PackAtlas(atlas, catalogue, seed);
      tools::WriteFileIfChanged(std::filesystem::path(out) / (atlas.path + ".png"), packed.png);
      tools::WriteFileIfChanged(std::filesystem::path(out) / (atlas.path + ".txt"), packed.table);
      atlasFiles.push_back(atlas.path + ".png");
      atlasFiles.push_back(atlas.path + ".txt");
    }
    // The manifest is written on full runs alone: under --only it would list just the chosen part
    // and drop the other files.
    if (!out.empty() && only.empty()) {
      // Atlas names already carry their extensions, while picture paths get theirs here.
      std::vector<std::string> names = atlasFiles;
      for (const auto* p : chosen) names.push_back(p->path + ".png");
      tools::WriteManifest(std::filesystem::path(out) / "manifest_art.txt", names);
    }
    if (keep) {
      std::vector<artgen::SheetEntry> entries;
      // Both vectors share one index, so a path and its surface stay paired. The entries hold
      // plain pointers, which is why the surfaces are released after the sheet has been composed
      // and encoded.
      for (size_t i = 0; i < chosen.size(); ++i) entries.push_back({chosen[i]->path, surfaces[i]});
      cairo_surface_t* s = artgen::ComposeContactSheet(entries, "Dewlets pictures, seed " + std::to_string(seed));
      tools::WriteFileIfChanged(sheet, artgen::EncodePng(s));
      cairo_surface_destroy(s);
      for (auto* x : surfaces) cairo_surface_destroy(x);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("artgen: %zu pictures in %.2f s%s\n", chosen.size(), secs,
                master.speciesFromServer ? " (species from master content)" : "");
  } catch (const std::exception& e) {
    // Failures during the work end with 1, which a calling script can tell from the 2 for bad
    // options.
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  // Let cairo and fontconfig drop their font caches, so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  // Comes after cairo's reset because cairo's font caches hold fontconfig objects.
  FcFini();
  return 0;
}
