// The content-update catalogue (the list of master tables the app keeps as files): file bytes
// in any encoding are read as text and refused or read as rows, whose file names and paths can
// be asked for.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "vantic/data/JsonData.h"
#include "vantic/data/MasterCatalog.h"
#include "vantic/data/MasterDataManager.h"
#include "vantic/data/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = Vantic::TextEncoding::FromUtf8(std::span<const uint8_t>(data, size));
  Vantic::JsonData<Vantic::MasterCatalog> catalogue;
  if (!catalogue.FromJson(text)) return 0;
  const auto* rows = catalogue.ToList();
  if (!rows) return 0;  // a blank file: no catalogue
  for (const auto& row : *rows) (void)Vantic::MasterDataManager::GetPath(row.file, "json");
  (void)catalogue.FromJsonOverwrite(text);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
