// The download cache: checking, cleaning and filling the cache folder from a list, over real
// HTTP on loopback and real files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/FramePacing.h"
#include "engine/resources/AssetBundleWriter.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/TextAsset.h"
#include "tests/support/ContentServer.h"
#include "tests/vantic/resources/ResourcesFixture.h"
#include "vantic/core/SystemUtility.h"
#include "vantic/resources/UResources.h"

using namespace Vantic;
using Mode = testsupport::ContentServer::Mode;
using Ev = DownloadAssetEvent;
namespace fs = std::filesystem;

namespace {

// The digits come out in upper case, the form the cache compares against, so entries built with
// this hash match.
std::string Md5(const std::string& bytes) { return SystemUtility::ComputeHashMD5(std::string_view(bytes)); }

// The content depends only on n and seed, so a test can rebuild the expected bytes instead of
// keeping them. The i / 7 term keeps the pattern from repeating every 97 bytes, and another seed
// shifts every byte.
std::string Bytes(size_t n, char seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + (i * 31 + i / 7) % 97);
  return s;
}

// What a download list told its caller.
struct Recorder {
  std::vector<std::string> notices;  // "start 0/3", "one 1/3", "complete"
  std::vector<std::string> errors;   // "disk", "download <file>"
  std::vector<Ev::ArgsDiskSizeShortage> shortages;
  int progressCalls = 0;
  bool answer = true;  // what OnError answers
  bool complete = false;

  // The callbacks capture this, so a Recorder has to outlive the download it was given to.
  Ev Events() {
    Ev e;
    e.OnProgress = [this](Ev::ProgressType, const AssetData*, float p) {
      EXPECT_GE(p, 0.0f);
      EXPECT_LE(p, 1.0f);
      ++progressCalls;
    };
    e.OnNotify = [this](Ev::NotifyType t, const AssetData*, const Ev::Param& param) {
      // Complete is handled before the std::get below, which throws if the parameter does not hold
      // ArgsDownload.
      if (t == Ev::NotifyType::Complete) {
        notices.push_back("complete");
        complete = true;
        return;
      }
      auto args = std::get<Ev::ArgsDownload>(param);
      notices.push_back(std::string(t == Ev::NotifyType::DownloadStart ? "start " : "one ") +
                        std::to_string(args.downloadCount) + "/" + std::to_string(args.totalCount));
    };
    e.OnError = [this](Ev::ErrorType t, const AssetData* a, const Ev::Param& param) {
      if (t == Ev::ErrorType::DiskSizeShortage) {
        errors.push_back("disk");
        shortages.push_back(std::get<Ev::ArgsDiskSizeShortage>(param));
      } else {
        errors.push_back("download " + a->FileName);
      }
      // The answer decides what follows an error: after true the list waits to be resumed or
      // cancelled, after false its routine ends.
      return answer;
    };
    return e;
  }
};

class AssetCacheTest : public resources_test::ResourcesFixture {
 protected:
  AssetCacheTest() { UResources::Initialize(server_.Base("content")); }
  // The target frame rate is global, so a value set by one test would otherwise reach the next.
  ~AssetCacheTest() override { engine::FramePacing::ResetTargetFrameRate(); }

  // A file entry published on the server at content/<name>.
  AssetData File(const std::string& name, const std::string& bytes, Mode mode = Mode::Ok) {
    server_.Publish("content/" + name, bytes, mode);
    AssetData a;
    a.AssetType = AssetData::Type::BinaryData;
    a.BundleName = name;
    a.FileName = name;
    a.Hash = Md5(bytes);
    a.Size = static_cast<int>(bytes.size());
    // The download entry has its own copy of the hash, so a test can make the verification of the
    // received bytes fail without touching the hash used to check the cached file.
    a.DownloadFileInfo = {AssetData::Type::BinaryData, name, a.Hash};
    return a;
  }
  fs::path Cached(const std::string& name) { return fs::path(UResources::AssetCacheDirectory()) / name; }
  // Files in the cache folder (temporary ones included).
  std::vector<std::string> CacheFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a missing cache folder gives an empty list instead of an exception.
    // Sub-folders are listed by name too, but not entered.
    for (fs::directory_iterator it(UResources::AssetCacheDirectory(), ec), end; !ec && it != end; it.increment(ec))
      names.push_back(it->path().filename().string());
    // Directory order is unspecified, so the names are sorted to be comparable with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Frames with a real pause between them, for the network and the storing thread.
  bool StepUntil(const std::function<bool()>& done, double wallSeconds = 20.0) {
    // The limit is in wall time because the work waits on the network and on another thread, not
    // on a number of frames. Running out returns false and fails nothing by itself; callers that
    // care must test the result.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      app_.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  // Runs a download list until it completes or waits for a decision (or ends).
  engine::RoutineHandle Download(std::vector<AssetData> list, Recorder& rec) {
    auto h = UResources::DownloadAndCacheAssetList(std::move(list), rec.Events());
    // Waiting for the end alone would not do: after an error answered with true the routine keeps
    // running until someone resumes or cancels it, and the wait would use up its whole 20 seconds.
    StepUntil([&] { return !h.IsRunning() || UResources::IsWaitingForResume(); });
    return h;
  }
  std::vector<AssetData> Check(const std::vector<AssetData>& list, bool simple, std::vector<float>* rates = nullptr) {
    std::vector<AssetData> failed;
    bool done = false;
    // The callback hands over the entries that failed, so an empty result means that the whole
    // list passed. Frames are stepped until it has been called.
    UResources::CheckCachedAssetList(
        list, rates ? UResources::ProgressDelegate([rates](float r) { rates->push_back(r); }) : nullptr,
        [&](std::vector<AssetData> f) {
          failed = std::move(f);
          done = true;
        },
        simple);
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return failed;
  }

  testsupport::ContentServer server_;
};

TEST_F(AssetCacheTest, DownloadsAListVerifiesEachFileAndPassesBothChecksAfterwards) {
  std::vector<AssetData> list{File("a.bin", Bytes(5000, 'a')), File("b.bin", Bytes(70000, 'b')),
                              File("c.bin", Bytes(1, 'c'))};
  EXPECT_EQ(Check(list, true).size(), 3u);
  Recorder rec;
  Download(list, rec);
  // The start notice and each finished file report the number done so far, so three files give
  // five notices, the last being "complete".
  EXPECT_EQ(rec.notices, (std::vector<std::string>{"start 0/3", "one 1/3", "one 2/3", "one 3/3", "complete"}));
  EXPECT_TRUE(rec.errors.empty());
  EXPECT_GT(rec.progressCalls, 0);
  EXPECT_EQ(data_test::ReadFile(Cached("b.bin")), Bytes(70000, 'b'));
  EXPECT_TRUE(Check(list, true).empty());
  EXPECT_TRUE(Check(list, false).empty());
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"a.bin", "b.bin", "c.bin"}));  // no temporaries left
}

TEST_F(AssetCacheTest, EntriesSharingADownloadHashAreFetchedOnceButAllCountInTheSpaceNeeded) {
  AssetData a = File("shared.bin", Bytes(3000, 's'));
  AssetData b = a;
  b.BundleName = "other";
  Recorder rec;
  Download({a, b}, rec);
  EXPECT_TRUE(rec.complete);
  EXPECT_EQ(server_.Hits("content/shared.bin"), 1);
  // The total counts downloads, not entries: two entries with one hash make 1.
  EXPECT_EQ(rec.notices.front(), "start 0/1");

  // The space needed counts every entry (a versioned-cache bundle four times): 1000 entries of
  // INT_MAX bytes share one download but need far more than any disk has.
  std::vector<AssetData> huge(1000, a);
  for (AssetData& h : huge) h.Size = INT_MAX;
  huge[0].AssetType = AssetData::Type::DefaultAssetBundle;
  Recorder full;
  full.answer = false;
  auto h = Download(huge, full);
  EXPECT_FALSE(h.IsRunning());
  ASSERT_EQ(full.errors, std::vector<std::string>{"disk"});
  // 999 entries count once and the DefaultAssetBundle at index 0 counts four times: 999 + 4 =
  // 1003. The product needs 64 bits, as INT_MAX * 1003 does not fit an int.
  EXPECT_EQ(full.shortages[0].needTotalSize, int64_t{INT_MAX} * 1003);
  // The real free space of the cache's file system, not a fixed figure.
  // (Others write to the same disk meanwhile: equal to within 64 MB.)
  EXPECT_NEAR(static_cast<double>(full.shortages[0].freeSize),
              static_cast<double>(fs::space(root_).available), 64.0 * 1024 * 1024);
  EXPECT_GT(full.shortages[0].freeSize, 1'000'000);
  EXPECT_FALSE(full.complete);
  // Not even "start" was reported, so the space is checked before the download is announced.
  EXPECT_TRUE(full.notices.empty());
}

TEST_F(AssetCacheTest, EachBrokenDownloadRaisesDownloadErrorAndLeavesNoFile) {
  testsupport::HangUpListener hangUp;
  struct Case {
    const char* what;
    Mode mode;
    bool wrongHash;
    bool reset;
  } cases[] = {
      {"MD5 mismatch", Mode::Ok, true, false},
      {"status 500", Mode::Error500, false, false},
      {"connection reset", Mode::Ok, false, true},
      {"truncated body", Mode::Truncated, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssetData a = File("broken.bin", Bytes(40000, 'x'), c.mode);
    // The bytes arrive whole here and only the expected hash differs, so nothing but the
    // verification can reject them.
    if (c.wrongHash) a.DownloadFileInfo.Hash = Md5("something else");
    // The base address is set anew for each case: the reset case talks to the listener that hangs
    // up, the others to the content server.
    UResources::Initialize(c.reset ? hangUp.Base() : server_.Base("content"));
    Recorder rec;
    rec.answer = false;
    auto h = Download({a}, rec);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(rec.errors, std::vector<std::string>{"download broken.bin"});
    EXPECT_FALSE(rec.complete);
    // All cases use the same file name, so the folder has to be empty after each one or the next
    // case would start with a leftover.
    EXPECT_TRUE(CacheFiles().empty());
    EXPECT_FALSE(UResources::CheckCachedAsset(&a, true));
  }
}

TEST_F(AssetCacheTest, AResumeAfterAnErrorRetriesAndDownloadsTheRestACancelEndsWithoutComplete) {
  AssetData one = File("1.bin", Bytes(2000, '1'));
  AssetData two = File("2.bin", Bytes(2000, '2'), Mode::Error500);
  AssetData three = File("3.bin", Bytes(2000, '3'));
  Recorder rec;
  auto h = Download({one, two, three}, rec);
  ASSERT_TRUE(UResources::IsWaitingForResume());
  EXPECT_EQ(rec.errors, std::vector<std::string>{"download 2.bin"});
  server_.SetMode("content/2.bin", Mode::Ok);
  UResources::ResumeDownloadAndCacheAssetList();
  StepUntil([&] { return !h.IsRunning(); });
  // There is only one "start" although the list was interrupted: a resume continues the count at
  // 1/3 and does not begin again.
  EXPECT_EQ(rec.notices, (std::vector<std::string>{"start 0/3", "one 1/3", "one 2/3", "one 3/3", "complete"}));
  EXPECT_EQ(server_.Hits("content/1.bin"), 1);  // what was done is not fetched again
  // One hit is the status 500, the other the retry after the resume.
  EXPECT_EQ(server_.Hits("content/2.bin"), 2);
  EXPECT_TRUE(Check({one, two, three}, false).empty());

  AssetData four = File("4.bin", Bytes(2000, '4'), Mode::Error500);
  Recorder cancelled;
  // The failing entry comes first, so the cancel arrives before any file is done. 1.bin is already
  // cached from the first part, yet it still counts in the total of 2.
  h = Download({four, one}, cancelled);
  ASSERT_TRUE(UResources::IsWaitingForResume());
  UResources::CancelDownloadAndCacheAssetList();
  StepUntil([&] { return !h.IsRunning(); });
  EXPECT_FALSE(cancelled.complete);
  EXPECT_EQ(cancelled.notices, std::vector<std::string>{"start 0/2"});
  EXPECT_FALSE(UResources::IsWaitingForResume());
}

TEST_F(AssetCacheTest, NamesAndPathsThatCouldLeaveTheCacheOrTheBaseAreRefused) {
  struct Case {
    const char* fileName;
    const char* path;
  } cases[] = {
      {"../escaped.bin", "ok.bin"},      {"/tmp/escaped.bin", "ok.bin"}, {"ok.bin", "../secret"},
      {"ok.bin", "/etc/passwd"},         {"ok.bin", "a/../../x"},        {"ok.bin", "%2e%2e/x"},
      {"ok.bin", "x?redirect=other"},
  };
  AssetData good = File("ok.bin", Bytes(100, 'o'));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fileName) + " from " + c.path);
    // Each case starts from a valid, published entry and spoils either the local file name or the
    // path on the server, so the refusal can only come from that one field.
    AssetData a = good;
    a.FileName = c.fileName;
    a.DownloadFileInfo.Path = c.path;
    engine::LogCapture log;
    Recorder rec;
    rec.answer = false;
    Download({a}, rec);
    EXPECT_EQ(rec.errors.size(), 1u);
    // A refusal may be logged as a warning or as an error, so both levels are counted.
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "refused") + log.Count(engine::LogLevel::Error, "refused"), 1);
    EXPECT_TRUE(CacheFiles().empty());
  }
  EXPECT_FALSE(fs::exists(root_ / "storage" / "escaped.bin"));

  // A base address without its "/" cannot be turned into another host by the listed path.
  UResources::Initialize(server_.Base("content").substr(0, server_.Base().size() - 1));  // "http://127.0.0.1:PORT"
  AssetData other = good;
  other.DownloadFileInfo.Path = "@127.0.0.2/ok.bin";
  Recorder rec;
  rec.answer = false;
  Download({other}, rec);
  EXPECT_EQ(rec.errors.size(), 1u);  // fetched from this server as "/@127.0.0.2/ok.bin": a 404

  // Plain http is for loopback only.
  UResources::Initialize("http://example.com/content/");
  engine::LogCapture log;
  Recorder plain;
  plain.answer = false;
  Download({good}, plain);
  EXPECT_EQ(plain.errors.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "https"), 1);
}

TEST_F(AssetCacheTest, AnUnknownKindIsRejectedAndALowerCaseHashNeverMatches) {
  AssetData zip = File("pack.zip", Bytes(100, 'z'));
  // Only the type in the download entry is changed; AssetType stays BinaryData. The rejection
  // therefore depends on DownloadFileInfo.FileType.
  zip.DownloadFileInfo.FileType = AssetData::Type::ZipArchive;
  engine::LogCapture log;
  Recorder rec;
  rec.answer = false;
  Download({zip}, rec);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "unknown file type. type=ZipArchive path=pack.zip"), 1);
  EXPECT_EQ(rec.errors.size(), 1u);

  AssetData a = File("lower.bin", Bytes(100, 'l'));
  AssetData lower = a;
  for (char& ch : lower.Hash) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  lower.DownloadFileInfo.Hash = lower.Hash;
  Recorder refused;
  refused.answer = false;
  Download({lower}, refused);
  EXPECT_EQ(refused.errors.size(), 1u);  // the received bytes hash to upper-case digits
  Recorder ok;
  // This puts lower.bin into the cache. Both entries name that file with the same size and differ
  // only in the case of the hash, which is what separates the full check from the simple one
  // below.
  Download({a}, ok);
  EXPECT_TRUE(UResources::CheckCachedAsset(&a, false));
  EXPECT_FALSE(UResources::CheckCachedAsset(&lower, false));
  EXPECT_TRUE(UResources::CheckCachedAsset(&lower, true));  // the simple check looks at the size only
  EXPECT_FALSE(UResources::CheckCachedAsset(nullptr));
}

TEST_F(AssetCacheTest, ACheckOfAThousandEntriesReportsAboutEveryEleventhNeverTheSameRateTwice) {
  std::vector<AssetData> list;
  for (int i = 0; i < 1000; ++i) {
    AssetData a;
    a.AssetType = AssetData::Type::BinaryData;
    a.FileName = "f" + std::to_string(i);
    a.Size = 1;
    list.push_back(a);
  }
  // Only f7 exists, and its single byte matches the Size of 1, so 999 of the 1000 entries must
  // fail.
  data_test::WriteFile(Cached("f7"), "x");
  for (bool simple : {true, false}) {
    SCOPED_TRACE(simple ? "simple" : "full");
    // The simple check passes f7 without a hash, but the full check also compares the MD5, so the
    // entry needs one now.
    if (!simple) list[7].Hash = Md5("x");
    std::vector<float> rates;
    auto failed = Check(list, simple, &rates);
    EXPECT_EQ(failed.size(), 999u);
    // f7 passed and is left out, so index 7 of the failures holds f8.
    EXPECT_EQ(failed[7].FileName, "f8");  // list order kept
    // A rate is reported once it exceeds the last one by more than 0.01. 10 / 1000 is not more, 11
    // / 1000 is, so the first report is 0.011 and 1000 / 11 gives about 90 reports.
    ASSERT_GE(rates.size(), 85u);
    ASSERT_LE(rates.size(), 95u);
    EXPECT_FLOAT_EQ(rates[0], 0.011f);
    for (size_t i = 1; i < rates.size(); ++i) EXPECT_GT(rates[i] - rates[i - 1], 0.01f);
  }
}

TEST_F(AssetCacheTest, TheFrameBudgetFollowsVerticalSyncOrTheTargetFrameRate) {
  struct Case {
    int vSync;
    int fps;
    float budget;
  } cases[] = {{2, 60, 1.0f / 30 - 0.001f}, {1, -1, 1.0f / 60 - 0.001f}, {0, 60, 1.0f / 60 - 0.001f},
               {0, 30, 1.0f / 30 - 0.001f}, {0, -1, 0.015666667f},        {0, 0, 0.015666667f}};
  // A vertical sync count above 0 wins over the target rate: 2 at 60 Hz gives 2 / 60 = 1 / 30 s,
  // less a margin of 1 ms. With 0 the target rate decides, and a target of -1 or 0 falls back to
  // the budget of 60 frames per second.
  for (const Case& c : cases) {
    engine::FramePacing::SetVSyncCount(c.vSync);
    engine::FramePacing::SetTargetFrameRate(c.fps);
    EXPECT_FLOAT_EQ(UResources::GetAvoidSlowdownIntervalTime(), c.budget) << c.vSync << " " << c.fps;
  }
  // The fixture's destructor restores only the target frame rate, so the sync count is put back
  // here.
  engine::FramePacing::SetVSyncCount(0);
}

TEST_F(AssetCacheTest, ClearUnusedCacheKeepsOnlyListedFiles) {
  // No cache folder: reports 1 and ends.
  std::vector<float> rates;
  UResources::ClearUnusedCache(nullptr, [&](float r) { rates.push_back(r); });
  StepUntil([&] { return !rates.empty(); }, 2);
  EXPECT_EQ(rates, std::vector<float>{1.0f});

  // The temporary file is in no list either, so cleaning also removes what an interrupted download
  // left behind.
  for (const char* n : {"keep.bin", "old.bin", "b.bin.tmp.123"}) data_test::WriteFile(Cached(n), "x");
  fs::create_directories(Cached("sub"));
  data_test::WriteFile(Cached("sub") / "deep.bin", "x");  // sub-folders are not searched
  AssetData keep;
  keep.FileName = "keep.bin";
  std::vector<AssetData> list{keep};
  // The list is passed by pointer, so it is kept alive until the routine has ended.
  auto h = UResources::ClearUnusedCache(&list);
  StepUntil([&] { return !h.IsRunning(); }, 2);
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"keep.bin", "sub"}));

  h = UResources::ClearUnusedCache(nullptr);  // no list: every file goes
  StepUntil([&] { return !h.IsRunning(); }, 2);
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{"sub"});
}

TEST_F(AssetCacheTest, ABundleMissingFromTheCacheIsDownloadedThenLoaded) {
  engine::AssetBundleWriter w;
  w.Add("line.txt", "from the server");
  std::vector<uint8_t> built = w.Build();
  AssetData a = File("words.bundle", std::string(built.begin(), built.end()));
  // File marks both type fields as BinaryData, so both are changed to make the entry a bundle for
  // downloading and for loading.
  a.AssetType = AssetData::Type::CompressedAssetBundle;
  a.DownloadFileInfo.FileType = AssetData::Type::CompressedAssetBundle;
  UResources::BundlePtr got;
  bool done = false;
  UResources::LoadAssetFromCacheOrDownload(a, [&](UResources::BundlePtr b) {
    got = std::move(b);
    done = true;
  });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Bundle()->LoadAsset<engine::TextAsset>("line.txt")->text(), "from the server");
  EXPECT_EQ(server_.Hits("content/words.bundle"), 1);

  engine::LogCapture log;
  EXPECT_FALSE(UResources::LoadManifest(nullptr));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "args \"asset\" is null."), 1);
  // A wrong type is treated like a null asset: a warning is logged and the returned handle tests
  // false.
  EXPECT_FALSE(UResources::LoadManifest(&a));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "asset type must be AssetData.Type.AssetBundleManifest. type=CompressedAssetBundle"),
            1);
}

TEST_F(AssetCacheTest, TheManifestIsLoadedFromADownloadedBundle) {
  engine::BundleManifest m;
  engine::BundleInfo info;
  info.name = "chara";
  info.hash = *engine::Hash128::Parse("0123456789abcdef0123456789abcdef");
  m.Add(info);
  engine::AssetBundleWriter w;
  w.Add("AssetBundleManifest.manifest", m.ToJson());
  std::vector<uint8_t> built = w.Build();
  AssetData a = File("manifest.bundle", std::string(built.begin(), built.end()));
  a.AssetType = AssetData::Type::AssetBundleManifest;
  a.DownloadFileInfo.FileType = AssetData::Type::AssetBundleManifest;
  // The bundle is only published on the server, not cached, so LoadManifest has to download it
  // before it can read the manifest.
  auto h = UResources::LoadManifest(&a);
  ASSERT_TRUE(StepUntil([&] { return !h.IsRunning(); }));
  ASSERT_TRUE(UResources::IsAssetBundleManifestLoaded());
  EXPECT_EQ(UResources::GetAssetBundleHash("chara"), info.hash);
  EXPECT_FALSE(UResources::GetLoadedAssetBundle("manifest.bundle"));  // not kept loaded
}

// A killed process leaves at most a temporary file: whatever carries the listed name is whole.
TEST_F(AssetCacheTest, AProcessKilledDuringALargeDownloadLeavesNoFileThatPassesACheckWrongly) {
  const std::string big = Bytes(8u << 20, 'k');
  AssetData a = File("big.bin", big, Mode::Trickle);
  // The first two kills fall in the middle of the 8 MiB transfer, after 1 MiB and 5 MiB. The last
  // comes when all bytes have been sent and aims at the storing of the file.
  for (size_t killAfter : {size_t{1} << 20, size_t{5} << 20, big.size()}) {
    SCOPED_TRACE(killAfter);
    // The server's counter runs on through all rounds, so progress is measured as the difference
    // from this value.
    size_t before = server_.trickled();
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The fork copies only the calling thread, so the server goes on in the parent and the child
    // reaches it over loopback. The child must step its own frames, and must never leave this
    // block, or it would run the rest of the tests a second time.
    if (child == 0) {
      // The child only downloads; it is killed, never returns.
      UResources::DownloadAndCacheAssetList({a}, {});
      for (;;) {
        app_.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server_.trickled() - before < killAfter && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (killAfter == big.size()) std::this_thread::sleep_for(std::chrono::milliseconds(15));  // mid-store
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that had ended by itself before the kill would fail here.
    EXPECT_TRUE(WIFSIGNALED(status));
    // The simple check compares only the size, so a file of full length with incomplete content
    // could pass it; then the full check must agree. A missing file is also acceptable, since the
    // last kill may come before the file has its final name.
    if (UResources::CheckCachedAsset(&a, true)) {
      EXPECT_TRUE(UResources::CheckCachedAsset(&a, false));
    }
    // Killed before all bytes were sent, the child cannot have verified the file, so the listed
    // name must not exist at all.
    if (killAfter < big.size()) {
      EXPECT_FALSE(fs::exists(Cached("big.bin")));
    }
    // Clears the way for the next round. Removing a file that is not there is no error for
    // fs::remove.
    fs::remove(Cached("big.bin"));
  }
}

}  // namespace
