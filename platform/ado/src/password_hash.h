// What a database keeps of its password: a salted PBKDF2-HMAC-SHA256 hash,
// never the password itself, so that the file gives away no password an
// engineer may also use elsewhere. SQLite has no password of its own; the
// connection stores the verifier in a system table and checks it on open.
#pragma once

#include <string>

namespace vaelmor::ado {

struct PasswordVerifier {
    std::string algorithm;  // kPasswordAlgorithm; anything else verifies nothing
    long iterations = 0;    // PBKDF2 rounds
    std::string salt;       // random bytes, hex
    std::string hash;       // the derived key, hex
};

inline constexpr const char* kPasswordAlgorithm = "PBKDF2-HMAC-SHA256";

// A verifier for the password (UTF-8 bytes) with a fresh random salt.
// Throws std::runtime_error when the system gives no random bytes.
PasswordVerifier makePasswordVerifier(const std::string& password);

// True when the password (UTF-8 bytes) is the one the verifier was made
// for. A verifier of another algorithm, with an iteration count out of
// range or with salt or hash that are not hex of the right size verifies
// no password: a file is never let in by a record it cannot read.
bool verifyPassword(const PasswordVerifier& verifier, const std::string& password);

}  // namespace vaelmor::ado
