/*
 * Picks the master content folder in two steps: one function gathers the candidate places from the
 * process, the other tests them in order. Filesystem errors go into error codes, so an unreadable
 * place is passed over instead of throwing.
 */
#include "server/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Debug.h"

namespace server {

namespace fs = std::filesystem;

std::string ChooseDataDir(const DataDirPlaces& places) {
  std::error_code ec;
  if (!places.setting.empty()) {
    if (fs::is_directory(places.setting, ec)) return places.setting;
    // The folder's name is the operator's own setting, not player input: it may be logged.
    engine::Debug::LogWarningFormat("server: {} names {}, which is not a folder", kDataDirVariable, places.setting);
  }
  if (!places.exe_dir.empty()) {
    fs::path packaged = places.exe_dir / "resources" / "ServerData";
    if (fs::is_directory(packaged, ec)) return packaged.string();
  }
  if (!places.build_dir.empty() && fs::is_directory(places.build_dir, ec)) return places.build_dir.string();
  // Returned unchecked as the last resort, so the caller may get a folder that does not exist.
  return places.source_dir.string();
}

DataDirPlaces ThisProcessDataDirPlaces() {
  DataDirPlaces places;
  if (const char* env = std::getenv(kDataDirVariable)) places.setting = env;
  std::error_code ec;
  // When the link cannot be read, exe_dir stays empty and ChooseDataDir skips it.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) places.exe_dir = exe.parent_path();
  places.build_dir = DEWLETS_SERVER_BUILD_DATA_DIR;
  places.source_dir = DEWLETS_SERVER_DATA_DIR;
  return places;
}

}  // namespace server
