/*
 * Turns bytes, held in memory or read from a file, into SHA-256 digests written as hexadecimal
 * text. Both paths end in the same hex conversion, so a file and a string with equal contents give
 * equal text. OpenSSL and file errors throw, while a path that does not exist gives an empty
 * optional.
 */
#include "core/utils/DataUtilsDevice.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace KDR::DataModel::Utils::DataUtils {

namespace {

std::string ErrnoText(int e) { return std::strerror(e); }

struct DigestDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

std::string ToHex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that 0xAF splits into 10 and 15 and gives "af"; a signed char could shift to a
  // negative index.
  for (unsigned char b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return ToHex(std::string_view(reinterpret_cast<const char*>(digest), len));
}

std::optional<std::string> Sha256FileHex(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw std::runtime_error("Cannot open '" + path + "': " + ErrnoText(errno));
  }
  struct stat st {};
  // Opening a directory read-only succeeds, so the type is checked before any read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw std::runtime_error("'" + path + "' is not a readable file");
  }
  std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) {
    ::close(fd);
    throw std::runtime_error("SHA-256 failed");
  }
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      int e = errno;
      ::close(fd);
      throw std::runtime_error("Cannot read '" + path + "': " + ErrnoText(e));
    }
    // Zero means end of file; an empty file gets here at once and yields the digest of no bytes.
    if (n == 0) break;
    EVP_DigestUpdate(ctx.get(), buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) throw std::runtime_error("SHA-256 failed");
  return ToHex(std::string_view(reinterpret_cast<const char*>(digest), len));
}

}  // namespace KDR::DataModel::Utils::DataUtils
