/*
 * Makes and checks password hashes with libsodium, turning its failures into an empty string or
 * false. Make and Matches both pass through Ready, which starts the library once per process.
 * Matches also screens the stored text with LooksLikeHash before libsodium reads it.
 */
#include "platform/password_hash.hpp"

#include <sodium.h>


namespace hb::PasswordHash {
namespace {

bool Ready() {
  // sodium_init gives 1 when already started, so only a negative result is a failure, and it is
  // remembered.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::string Make(std::string_view password, Cost cost) {
  if (!Ready()) return {};
  char out[crypto_pwhash_STRBYTES];
  const unsigned long long ops =
      cost == Cost::Interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
  const std::size_t memory = cost == Cost::Interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
  if (crypto_pwhash_str(out, password.data(), password.size(), ops, memory) != 0) return {};
  return out;
}

// Checks form only. STRBYTES includes the closing NUL, hence the strict bound; an inner NUL would
// cut the C string short.
bool LooksLikeHash(std::string_view text) {
  return text.size() < crypto_pwhash_STRBYTES && text.starts_with("$argon2id$") &&
         text.find('\0') == std::string_view::npos;
}

bool Matches(std::string_view hash, std::string_view password) {
  if (!Ready() || !LooksLikeHash(hash)) return false;
  const std::string terminated(hash);  // libsodium reads the hash as a C string
  return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

}  // namespace hb::PasswordHash
