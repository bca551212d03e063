#pragma once
// Passwords kept only as salted, slow hashes (libsodium's Argon2id password hashing), in libsodium's text form
// "$argon2id$v=19$m=...,t=...,p=1$SALT$HASH": the salt and the cost travel with the hash. A check runs in
// constant time for the hash's length, so how much of a guess was right cannot be timed.
#include <string>
#include <string_view>

namespace hb::PasswordHash {

// How costly a hash is to make and to check: Interactive for what a person types at a prompt; Minimal only for
// tests (it keeps them quick and is not safe to ship).
enum class Cost { Interactive, Minimal };

// The hash of `password`, or an empty string when it cannot be made (out of memory).
std::string Make(std::string_view password, Cost cost = Cost::Interactive);
// The password matches the hash; false for anything that is not a well-formed hash.
bool Matches(std::string_view hash, std::string_view password);
// The text is a hash in the form Make writes.
bool LooksLikeHash(std::string_view text);

}  // namespace hb::PasswordHash
