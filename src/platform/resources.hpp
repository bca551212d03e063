#pragma once
// Text assets by name from the content folder: tables, level layouts, localisation. A name may
// leave off its extension (`Localization/English` finds `Localization/English.json`).
#include <optional>
#include <string>
#include <string_view>

namespace hb {

class Resources {
 public:
  // `<ContentDir>/<name>`, else `<name>.json`, else `<name>.txt`. Nullopt when none exists, and
  // (with an error line in the debug log) when the name reaches outside the content folder or
  // the file cannot be read.
  static std::optional<std::string> LoadText(std::string_view name);

  // Whether `name` stays inside the content folder: relative, and without `..` segments.
  static bool IsSafeName(std::string_view name);
};

}  // namespace hb
