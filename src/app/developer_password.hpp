#pragma once
// The developer menu's password, a setting of the installation and never part of the game: a hash made by
// `hordebreak --make-password-hash` (PasswordHash, of the password in lower case), taken from the environment
// variable HORDEBREAK_DEVELOPER_PASSWORD_HASH or, without it, from the file `developer_password_hash` in the data
// folder. Without either the developer menu cannot be opened.
#include <iosfwd>
#include <string>

namespace hb::app {

inline constexpr const char* kDeveloperPasswordVariable = "HORDEBREAK_DEVELOPER_PASSWORD_HASH";
inline constexpr const char* kDeveloperPasswordFile = "developer_password_hash";

// The configured hash, or empty (with a warning naming where it came from when it is not a hash).
std::string DeveloperPasswordHash();
// Reads one line from `in`, prints its hash (of the line in lower case) to `out`; the exit status.
int MakePasswordHash(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace hb::app
