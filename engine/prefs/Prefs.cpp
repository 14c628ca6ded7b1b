/*
 * Keeps one set of lazily built stores in a function-local static and hands out references to it.
 * Asking for the scrambling store first opens the plain one, then loads the secret, then joins the
 * two. Closing, or choosing a folder, destroys them, so references obtained earlier must not be
 * used afterwards.
 */
#include "engine/prefs/Prefs.h"

#include <memory>
#include <optional>

#include "engine/platform/Platform.h"

namespace engine {

namespace {
struct Stores {
  std::filesystem::path folder;  // empty: the user data folder
  std::unique_ptr<PreferenceStore> store;
  std::optional<InstallSecret> secret;
  std::unique_ptr<SecurePrefs> secure;
};

Stores& S() {
  static Stores s;
  return s;
}
}  // namespace

void Prefs::SetFolder(const std::filesystem::path& folder) {
  Close();
  S().folder = folder;
}

std::filesystem::path Prefs::folder() {
  if (!S().folder.empty()) return S().folder;
  return std::filesystem::path(Platform::UserDataPath());
}

void Prefs::Close() {
  Stores& s = S();
  // The scrambling store goes first because it holds a reference to the plain one.
  s.secure.reset();
  s.secret.reset();
  s.store.reset();
}

PreferenceStore& Prefs::store() {
  Stores& s = S();
  if (!s.store) s.store = std::make_unique<PreferenceStore>(folder() / PreferenceStore::kFileName);
  return *s.store;
}

SecurePrefs& Prefs::secure() {
  Stores& s = S();
  if (!s.secure) {
    PreferenceStore& st = store();
    s.secret.emplace(InstallSecret::LoadOrCreate(folder() / InstallSecret::kFileName));
    s.secure = std::make_unique<SecurePrefs>(st, *s.secret);
  }
  return *s.secure;
}

}  // namespace engine
