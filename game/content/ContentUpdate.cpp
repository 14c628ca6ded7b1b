/*
 * Runs one update as a single coroutine on an object made for it. It gets a catalogue, checks the
 * cache against it, downloads what failed, checks again, and applies the assets that passed. The
 * check and download report through callbacks, which share small heap records with the coroutine
 * and reach the widgets through Refs. Build makes those widgets before the coroutine starts, and
 * the error dialog's buttons resume or cancel the download that the coroutine is waiting on.
 */
#include "game/content/ContentUpdate.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Download.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/api/AppWebAccess.h"
#include "game/content/ContentFiles.h"
#include "game/menus/DialogLook.h"
#include "game/menus/MulchButtonDialog.h"
#include "vantic/resources/UResources.h"

using Vantic::AssetData;
using Vantic::DownloadAssetEvent;
using Vantic::UResources;

namespace {

// Runs a full check of `assets` and hands over those that passed (in list order).
struct CheckResult {
  // Set after failed is stored, so the waiting coroutine never reads a result that is half
  // written.
  bool done = false;
  std::vector<AssetData> failed;
};

// Assets are matched by FileName: with a, b and c checked and b failed, the result is a and c.
std::vector<AssetData> Passed(const std::vector<AssetData>& assets, const std::vector<AssetData>& failed) {
  std::vector<AssetData> ok;
  for (const AssetData& a : assets) {
    bool bad = false;
    for (const AssetData& f : failed) bad = bad || f.FileName == a.FileName;
    if (!bad) ok.push_back(a);
  }
  return ok;
}

}  // namespace

std::string ContentUpdate::ProgressText(int done, int total, int percent) {
  // fmt::runtime leaves the format string unchecked until it runs, so PROGRESS_TEXT must keep
  // placeholders that fit these three integers; a mismatch throws. 3, 12 and 45 give "3/12 (45%)".
  return fmt::format(fmt::runtime(PROGRESS_TEXT), done, total, percent);
}

ContentUpdate* ContentUpdate::Run(std::function<void()> done) {
  if (!engine::App::Current()) {
    if (done) done();
    return nullptr;
  }
  auto* update = engine::GameObject::Create("ContentUpdate")->AddComponent<ContentUpdate>();
  update->Build();
  update->StartCoroutine(update->UpdateRoutine(std::move(done)));
  return update;
}

void ContentUpdate::Build() {
  auto* canvas = DialogLook::CreateCanvas("ContentUpdateCanvas", DialogLook::DIALOG_SORTING, transform());
  auto* panel = DialogLook::CreateShape("ProgressPanel", canvas->transform(), {0, -250}, {900, 120},
                                        DialogLook::PANEL, 24);
  progressPanel = panel;
  DialogLook::CreateShape("ProgressTrack", panel->transform(), {0, -25}, {800, 28}, DialogLook::CANCEL, 14);
  auto* fill = DialogLook::CreateShape("ProgressBar", panel->transform(), {0, -25}, {800, 28}, DialogLook::DECIDE, 14);
  if (auto* image = fill->GetComponent<engine::Image>()) {
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::FillMethod::Horizontal);
    image->SetFillAmount(0);
    progressBar = image;
  }
  progressText = DialogLook::CreateLabel("ProgressText", panel->transform(), ProgressText(0, 0, 0), {0, 22},
                                         {860, 44}, 30);
  // Stays hidden until the check finds something to fetch, so an up-to-date cache shows no bar.
  panel->SetActive(false);

  engine::GameObject* dim = DialogLook::CreateBackground(canvas->transform());
  auto* dialog = DialogLook::CreateMulchButtonDialog<MulchButtonDialog>(canvas->transform(), "ContentErrorDialog",
                                                                        ERROR_TITLE, DOWNLOAD_ERROR);
  dialog->backGround = dim;
  if (auto* t = dialog->decideText.Get()) t->SetText(RETRY_TEXT);
  if (auto* t = dialog->cancelText.Get()) t->SetText(SKIP_TEXT);
  errorDialog = dialog;
  // The message label is found by the text it was created with, so this must run before anything
  // rewrites it, and no other label in the dialog may hold DOWNLOAD_ERROR.
  for (auto* text : dialog->gameObject()->GetComponentsInChildren<engine::Text>(true))
    if (text->text() == DOWNLOAD_ERROR) errorMessage = text;
}

engine::Routine ContentUpdate::UpdateRoutine(std::function<void()> done) {
  std::string host = AppWebAccess::hostUrl();
  if (!host.empty() && host.back() != '/') host += '/';
  UResources::Initialize(host + "content/");

  // The catalogue: the server's, else (offline) the one kept from the last update.
  std::vector<AssetData> assets;
  // Stays empty when there is no host or the fetch fails. That emptiness then selects the saved
  // catalogue and skips the download, the save and the cache cleanup.
  std::string fetchedText;
  if (!host.empty()) {
    auto catalogue = engine::Download::Start(host + "content/catalogue", 4u << 20);
    co_await catalogue;
    if (catalogue->succeeded()) {
      const auto& b = catalogue->bytes();
      fetchedText.assign(b.begin(), b.end());
    } else {
      engine::Debug::LogWarningFormat("content catalogue not fetched ({}); using what is on this device",
                                      catalogue->error());
    }
  }
  std::optional<std::vector<AssetData>> parsed = fetchedText.empty() ? ContentFiles::Saved() : ContentFiles::Parse(fetchedText);
  if (parsed) assets = std::move(*parsed);

  // Shared with the callback, so a check that reports late still has a record to write to if this
  // coroutine is gone.
  auto check = std::make_shared<CheckResult>();
  auto checked = [check] { return check->done; };
  auto runCheck = [check](const std::vector<AssetData>& list) {
    // Reset for each run: the second check would otherwise find done still true from the first,
    // and its wait would end at once.
    check->done = false;
    UResources::CheckCachedAssetList(list, nullptr, [check](std::vector<AssetData> failed) {
      check->failed = std::move(failed);
      check->done = true;
    }, false);
  };
  runCheck(assets);
  co_await engine::WaitUntil(checked);

  // Without a fetched catalogue nothing is downloaded; assets that failed the check are just left
  // out of Apply below.
  if (!fetchedText.empty() && !check->failed.empty()) {
    std::vector<AssetData> missing = check->failed;
    int64_t totalBytes = 0;
    for (const AssetData& a : missing) totalBytes += a.Size;
    struct Progress {
      int done = 0;
      int total = 0;
      int64_t doneBytes = 0;
      bool ended = false;
    };
    auto progress = std::make_shared<Progress>();
    // The callbacks can outlast this object, so they test this Ref before touching a widget or
    // counter.
    engine::Ref<ContentUpdate> self(this);
    auto show = [self, progress, totalBytes](float current, const AssetData* asset) {
      if (!self) return;
      // Finished files count in full and the current one by its fraction. With 3,000 of 10,000
      // bytes done and a 2,000-byte file half fetched, bytes is 4,000, which shows 40% and fills
      // 0.4 of the bar.
      double bytes = static_cast<double>(progress->doneBytes) + (asset ? current * asset->Size : 0.0);
      // Rounded down, so 99.9 shows as 99; a total of zero bytes gives 0 instead of a division by
      // zero.
      int percent = totalBytes > 0 ? static_cast<int>(std::floor(100.0 * bytes / static_cast<double>(totalBytes))) : 0;
      if (self->progressText) self->progressText->SetText(ProgressText(progress->done, progress->total, percent));
      if (self->progressBar) self->progressBar->SetFillAmount(totalBytes > 0 ? static_cast<float>(bytes / totalBytes) : 0);
    };
    DownloadAssetEvent events;
    events.OnProgress = [show](DownloadAssetEvent::ProgressType, const AssetData* asset, float p) { show(p, asset); };
    events.OnNotify = [self, progress, show](DownloadAssetEvent::NotifyType type, const AssetData* asset,
                                             const DownloadAssetEvent::Param& param) {
      // The file counts are taken from whichever notification carries them, while bytes and
      // downloaded_ grow only on DownloadOne.
      if (const auto* args = std::get_if<DownloadAssetEvent::ArgsDownload>(&param)) {
        progress->done = args->downloadCount;
        progress->total = args->totalCount;
      }
      if (type == DownloadAssetEvent::NotifyType::DownloadOne && asset) {
        progress->doneBytes += asset->Size;
        if (self) ++self->downloaded_;
      }
      if (type == DownloadAssetEvent::NotifyType::Complete) progress->ended = true;
      // No asset is passed, so a file just added to doneBytes is not counted a second time as a
      // partial one.
      show(0, nullptr);
    };
    events.OnError = [self](DownloadAssetEvent::ErrorType type, const AssetData*, const DownloadAssetEvent::Param&) {
      // True is returned only once the dialog is up with both buttons wired. Without a dialog
      // nobody could answer, so the result is false.
      if (!self || !self->errorDialog) return false;
      if (self->errorMessage)
        self->errorMessage->SetText(type == DownloadAssetEvent::ErrorType::DiskSizeShortage ? DISK_ERROR
                                                                                            : DOWNLOAD_ERROR);
      MulchButtonDialog* dialog = self->errorDialog.Get();
      dialog->Show();
      engine::Ref<MulchButtonDialog> d(dialog);
      // Hidden before resuming: if the resumed download failed at once, a later Hide would close
      // the dialog that error had just opened.
      dialog->SetDecide([d] {
        if (d) d->Hide();
        UResources::ResumeDownloadAndCacheAssetList();
      });
      dialog->SetCancel([d] {
        if (d) d->Hide();
        UResources::CancelDownloadAndCacheAssetList();
      });
      return true;
    };
    if (progressPanel) progressPanel->SetActive(true);
    show(0, nullptr);
    engine::RoutineHandle list = UResources::DownloadAndCacheAssetList(missing, std::move(events));
    co_await list;
    if (progressPanel) progressPanel->SetActive(false);
    // Checks the whole list again, not just the downloads, so failed describes the cache as it now
    // stands and files that were skipped or cancelled stay out of Apply.
    runCheck(assets);
    co_await engine::WaitUntil(checked);
  }

  ContentFiles::Apply(Passed(assets, check->failed));
  if (!fetchedText.empty()) {
    ContentFiles::Save(fetchedText);
    // Only with the server's own list: an offline start must not throw away what it cannot check.
    std::vector<AssetData> keep = ContentFiles::Keep(assets);
    // The list is passed by address and lives in this coroutine's frame, so keep must stay in
    // scope until the wait below ends.
    engine::RoutineHandle clear = UResources::ClearUnusedCache(&keep, nullptr, true);
    co_await clear;
  }
  // Set before the callback, so code run by done already sees finished() as true.
  finished_ = true;
  if (done) done();
}
