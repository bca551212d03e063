/*
 * Supplies the stored hash for the developer menu and makes new ones from a typed password.
 * Reading tries the environment variable first and the file in the user data folder second, trims
 * the text and returns it only if PasswordHash recognises its form. Making hashes one input line
 * after lowering its case.
 */
#include "app/developer_password.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>

#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/password_hash.hpp"
#include "platform/paths.hpp"
#include "platform/utf8.hpp"

namespace hb::app {
namespace {

// Text of nothing but white space is already empty after the loop; find_if then returns end() and
// the result is empty too.
std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  const auto first = std::find_if(text.begin(), text.end(), [](unsigned char c) { return !std::isspace(c); });
  return std::string(first, text.end());
}

}  // namespace

std::string DeveloperPasswordHash() {
  std::string where;
  std::string value;
  // A variable that is set but empty counts as unset, so the file is tried next.
  if (const char* variable = std::getenv(kDeveloperPasswordVariable); variable && *variable) {
    where = std::string("the environment variable ") + kDeveloperPasswordVariable;
    value = variable;
  } else {
    const std::string path = (std::filesystem::path(Paths::UserDataDir()) / kDeveloperPasswordFile).string();
    std::error_code ec;
    // A missing file means no password is configured, so this path returns empty without a
    // warning.
    if (!std::filesystem::exists(path, ec)) return {};
    where = "'" + path + "'";
    std::string error;
    const std::optional<std::string> text = ReadTextFile(path, &error, 4096);
    if (!text) {
      Debug::LogWarning("The developer password in " + where + " cannot be read (" + error + "); the developer menu stays shut");
      return {};
    }
    value = *text;
  }
  value = Trimmed(value);
  if (!PasswordHash::LooksLikeHash(value)) {
    // The value itself is never written anywhere: it may be a password typed in by mistake.
    Debug::LogWarning("The developer password in " + where +
                      " is not a hash made by --make-password-hash; the developer menu stays shut");
    return {};
  }
  return value;
}

int MakePasswordHash(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  if (!std::getline(in, line)) {
    err << "hordebreak: --make-password-hash reads the password from one line of standard input\n";
    return 2;
  }
  // getline leaves the carriage return of a CRLF line in place, and hashing it would give a
  // different hash.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) {
    err << "hordebreak: the password is empty\n";
    return 2;
  }
  const std::string hash = PasswordHash::Make(utf8::AsciiLower(line));
  if (hash.empty()) {
    err << "hordebreak: the hash could not be made\n";
    return 1;
  }
  out << hash << '\n';
  return 0;
}

}  // namespace hb::app
