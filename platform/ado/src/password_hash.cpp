// Database password verifiers; see password_hash.h. The key derivation is
// nettle's, the salt comes from the kernel's random source.
#include "password_hash.h"

#include <nettle/memops.h>
#include <nettle/pbkdf2.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace vaelmor::ado {

namespace {

// The rounds a new password gets: the figure current guidance gives for
// PBKDF2-HMAC-SHA256, a tenth of a second or so on one core. A verifier
// keeps its own count, so that files made now still open when it is raised.
constexpr long kIterations = 600000;
// A stored count above this is refused rather than computed: a file must
// not be able to keep the program busy for minutes on open.
constexpr long kMaxIterations = 10000000;
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::string randomBytes(size_t count) {
    std::string bytes(count, '\0');
    size_t have = 0;
    while (have < count) {
        const ssize_t got = getrandom(bytes.data() + have, count - have, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        have += (size_t)got;
    }
    if (have == count) return bytes;
    // A kernel without getrandom: its device.
    if (FILE* device = std::fopen("/dev/urandom", "rb")) {
        const size_t read = std::fread(bytes.data(), 1, count, device);
        std::fclose(device);
        if (read == count) return bytes;
    }
    throw std::runtime_error("no random bytes for the password's salt");
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of a hex text of exactly the given size, or false.
bool unhex(const std::string& text, size_t size, std::string* bytes) {
    if (text.size() != 2 * size) return false;
    bytes->assign(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        const int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        (*bytes)[i] = (char)(high * 16 + low);
    }
    return true;
}

std::string derive(const std::string& password, const std::string& salt, long iterations) {
    std::string key(kHashBytes, '\0');
    pbkdf2_hmac_sha256(password.size(), reinterpret_cast<const uint8_t*>(password.data()), (unsigned)iterations,
                       salt.size(), reinterpret_cast<const uint8_t*>(salt.data()), key.size(),
                       reinterpret_cast<uint8_t*>(key.data()));
    return key;
}

}  // namespace

PasswordVerifier makePasswordVerifier(const std::string& password) {
    const std::string salt = randomBytes(kSaltBytes);
    PasswordVerifier verifier;
    verifier.algorithm = kPasswordAlgorithm;
    verifier.iterations = kIterations;
    verifier.salt = hex(salt);
    verifier.hash = hex(derive(password, salt, kIterations));
    return verifier;
}

bool verifyPassword(const PasswordVerifier& verifier, const std::string& password) {
    if (verifier.algorithm != kPasswordAlgorithm) return false;
    if (verifier.iterations < 1 || verifier.iterations > kMaxIterations) return false;
    std::string salt, hash;
    if (!unhex(verifier.salt, kSaltBytes, &salt) || !unhex(verifier.hash, kHashBytes, &hash)) return false;
    const std::string key = derive(password, salt, verifier.iterations);
    // Compared in constant time, so that the time taken tells nothing of
    // how much of the hash matched.
    return memeql_sec(key.data(), hash.data(), kHashBytes) != 0;
}

}  // namespace vaelmor::ado
