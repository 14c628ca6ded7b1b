#pragma once
// Where the master content is found when no folder is given: a build copies server/data into its
// packaged resources (resources/ServerData), so an installed server, the game and the tests all
// find it without the source tree.
#include <filesystem>
#include <string>

namespace server {

/// The environment variable that names the master content folder, ahead of every other place.
inline constexpr const char* kDataDirVariable = "DEWLETS_SERVER_DATA";

/// The places looked at, in order.
struct DataDirPlaces {
  std::string setting;              // the variable's value; empty when unset
  std::filesystem::path exe_dir;    // folder of the running program; empty when unknown
  std::filesystem::path build_dir;  // the build's resources/ServerData
  std::filesystem::path source_dir; // server/data of the source tree the build came from
};

/// The first of: the setting when it names a folder (a warning is logged when it names none),
/// `exe_dir`/resources/ServerData, `build_dir`, each when it is a folder; else `source_dir`.
std::string ChooseDataDir(const DataDirPlaces& places);

/// The places of this process: the variable, this executable's folder, and this build's paths.
DataDirPlaces ThisProcessDataDirPlaces();

}  // namespace server
