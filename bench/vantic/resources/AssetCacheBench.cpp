// The download cache at full size.
//   Download200Files: a list of 200 files of 50 KB fetched from the game server on loopback
//     (its content routes) while the game's frames run; the counter max_frame_cpu_ms is the
//     longest frame's CPU time on the main thread (target: never over 20 ms — the transfers,
//     the hashing and the writes stay off the frame).
//   FullCheck50MB: a full check (MD5 of every byte) of 50 MB of cache in 50 files; bytes_per_second
//     is the rate (target: at least 300 MB/s).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/json/JsonUtility.h"
#include "engine/resources/Download.h"
#include "engine/resources/BundleCache.h"
#include "server/GameServer.h"
#include "tests/support/TempFolder.h"
#include "vantic/core/SystemUtility.h"
#include "vantic/data/FileAccessor.h"
#include "vantic/resources/UResources.h"

namespace fs = std::filesystem;
using Vantic::AssetData;
using Vantic::UResources;

namespace {

// Counts CPU time of the calling thread only, so sleeping and work on other threads add nothing.
// The value means something only as the difference of two calls on the same thread.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The same seed gives the same bytes on every run, which keeps file contents and hashes
// repeatable. Each 32-bit draw supplies one byte, its low 8 bits.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Mirrors the object Download200Files writes to catalogue.json, so the field names must stay equal
// to the JSON keys there.
struct Catalogue {
  int format = 1;
  std::vector<AssetData> assets;
  ENGINE_JSON_FIELDS(format, assets)
};

void Download200Files(benchmark::State& state) {
  // Declared first and so destroyed last, after the app and the server whose data lies inside it.
  testsupport::TempFolder tmp("dewlets-bench-cache");
  fs::path data = tmp / "data";
  // Works on a copy, so the files and catalogue written below stay out of the build's own
  // resources.
  fs::copy(fs::path(DEWLETS_BUILD_RESOURCES) / "ServerData", data, fs::copy_options::recursive);
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 200; ++i) {
    std::string name = "file" + std::to_string(i) + ".bin";
    // The stream is a temporary, closed at the end of the statement, so each file is complete
    // before the server starts. The index is the seed, which gives every file different contents.
    std::ofstream(data / "content" / name, std::ios::binary) << RandomBytes(50 * 1024, static_cast<unsigned>(i));
    list.push_back({{"file", name}, {"resource_path", "Bench/file" + std::to_string(i)}});
  }
  std::ofstream(data / "content" / "catalogue.json") << nlohmann::json{{"format", 1}, {"assets", list}}.dump();
  server::ServerConfig c = server::EmbeddedConfig(tmp.path().string());
  c.data_dir = data.string();
  c.log_requests = false;
  server::GameServer server(c);
  server.Start();
  engine::App app;
  Vantic::FileAccessor::SetStoragePath(tmp / "storage");
  engine::BundleCache::SetSharedFolder(tmp / "bundles");
  UResources::Initialize(server.base_url() + "content/");

  // The catalogue as the game reads it.
  std::vector<AssetData> assets;
  {
    auto op = engine::Download::Start(server.base_url() + "content/catalogue");
    while (!op->isDone()) {
      app.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    assets = engine::JsonUtility::FromJson<Catalogue>(std::string(op->bytes().begin(), op->bytes().end()))->assets;
  }
  double maxFrame = 0;
  int frames = 0;
  for (auto _ : state) {
    // Emptying the cache makes each iteration fetch all the files again. The removal is inside the
    // timed loop and counts towards the iteration's time.
    fs::remove_all(UResources::AssetCacheDirectory());
    bool complete = false;
    Vantic::DownloadAssetEvent events;
    events.OnNotify = [&](Vantic::DownloadAssetEvent::NotifyType t, const AssetData*, const auto&) {
      if (t == Vantic::DownloadAssetEvent::NotifyType::Complete) complete = true;
    };
    UResources::DownloadAndCacheAssetList(assets, events);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!complete && std::chrono::steady_clock::now() < until) {
      // Only the Step call lies between the two readings; starting the list and the sleep below
      // are left out of the frame figure.
      double before = ThreadCpuMs();
      app.Step(1.0f / 60.0f);
      maxFrame = std::max(maxFrame, ThreadCpuMs() - before);
      ++frames;
      // The rest of a 60 Hz frame, as the live loop would sleep it.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!complete) state.SkipWithError("the downloads did not complete");
  }
  // The maximum runs over all iterations, while frames is divided by the iteration count.
  state.counters["max_frame_cpu_ms"] = maxFrame;
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  // 200 files of 51,200 bytes make 10,240,000 bytes per iteration, or 30,720,000 over the three.
  state.SetBytesProcessed(state.iterations() * 200 * 50 * 1024);
  // The storage path and bundle folder are static settings that outlive this function, so they are
  // reset before the temporary folder goes out of scope.
  UResources::Clear();
  Vantic::FileAccessor::SetStoragePath({});
  engine::BundleCache::SetSharedFolder({});
}
// Wall time is used because the loop mostly sleeps while other threads work, which the main
// thread's CPU time would miss.
BENCHMARK(Download200Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void FullCheck50MB(benchmark::State& state) {
  testsupport::TempFolder tmp("dewlets-bench-check");
  engine::App app;
  Vantic::FileAccessor::SetStoragePath(tmp / "storage");
  UResources::Clear();
  std::vector<AssetData> assets;
  // Opening an output stream does not create missing folders, so the cache directory has to exist
  // before the chunks are written.
  fs::create_directories(UResources::AssetCacheDirectory());
  for (int i = 0; i < 50; ++i) {
    std::string bytes = RandomBytes(1 << 20, static_cast<unsigned>(1000 + i));
    AssetData a;
    a.AssetType = AssetData::Type::BinaryData;
    a.FileName = "chunk" + std::to_string(i) + ".bin";
    // Hash and size come from the same in-memory bytes that are written below, so an intact file
    // matches its entry.
    a.Hash = Vantic::SystemUtility::ComputeHashMD5(std::string_view(bytes));
    a.Size = static_cast<int>(bytes.size());
    std::ofstream(fs::path(UResources::AssetCacheDirectory()) / a.FileName, std::ios::binary) << bytes;
    assets.push_back(a);
  }
  for (auto _ : state) {
    bool done = false;
    size_t failed = 0;
    // The callback writes to this iteration's locals, so the loop below must not be left before it
    // has run. It sets done last, once the failure count is stored.
    UResources::CheckCachedAssetList(assets, nullptr, [&](std::vector<AssetData> f) {
      failed = f.size();
      done = true;
    }, false);
    while (!done) {
      app.Step(1.0f / 60.0f);
      // The polling interval is part of the measured time, so it is kept short against a check of
      // 50 MB.
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (failed) state.SkipWithError("cached files failed the check");
  }
  // 50 files of 1,048,576 bytes are 52,428,800 bytes per iteration, so the reported rate is based
  // on MiB-sized chunks.
  state.SetBytesProcessed(state.iterations() * 50LL * (1 << 20));
  UResources::Clear();
  Vantic::FileAccessor::SetStoragePath({});
}
BENCHMARK(FullCheck50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
