/*
 * Makes, stores and reloads an Ed25519 key with its self-signed certificate, and derives seeds and
 * pins from such keys. LoadOrCreateDevelopmentPair looks for the file and, when it is absent, runs
 * MakePair and then WriteOnce; either way the result comes from LoadPair, so a new pair passes the
 * same checks as an old one. The helpers that can fail answer an empty string for success or an
 * error text, which callers pass up unchanged. Buffers that held PEM text of a private key are
 * wiped once it is parsed or stored.
 */
#include "platform/transport/DevelopmentKeys.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/engine/Environment.h"
#include "platform/transport/TlsSession.h"

namespace platform {

namespace {

// Free has to return void, which is why Bio names BIO_free_all: BIO_free returns an int and would
// not match. unique_ptr does not call the deleter for a null pointer.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

// Ten years of 365 days: 315,360,000 seconds, which still fits a 32-bit long.
constexpr long kValiditySeconds = 10L * 365 * 24 * 3600;

std::string OpenSslError(const std::string& what) { return what + ": " + TakeOpenSslError("unknown failure"); }

// Reads errno when called, so nothing that may change errno should run between the failure and
// this call.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// `value` is in OpenSSL's configuration syntax, where a leading "critical," marks the extension as
// critical.
std::string AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is passed as both issuer and subject because it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  Extension ext(X509V3_EXT_nconf_nid(nullptr, &ctx, nid, value));
  // X509_add_ext stores a copy, so `ext` still frees its own object; -1 appends at the end.
  if (!ext || !X509_add_ext(cert, ext.get(), -1)) return OpenSslError("cannot add a certificate extension");
  return {};
}

// A new key and its self-signed certificate, as PEM text.
std::string MakePair(std::string& pem) {
  PKey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  if (!key) return OpenSslError("cannot make an Ed25519 key");
  Cert cert(X509_new());
  if (!cert) return OpenSslError("cannot make a certificate");
  uint8_t serial[8];
  if (RAND_bytes(serial, sizeof serial) != 1) return OpenSslError("no secure random bytes");
  serial[0] &= 0x7f;  // a positive serial
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  // BN_free accepts null, so a failed conversion needs no branch of its own and is reported below.
  const bool serialSet = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  if (!serialSet || !X509_set_version(cert.get(), X509_VERSION_3)) return OpenSslError("cannot fill the certificate");
  // Valid from an hour ago, so a peer whose clock runs slightly behind does not see a certificate
  // from the future.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValiditySeconds);
  // The name belongs to the certificate: it is edited in place and must not be freed here.
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // Copies the name, so the CN entry has to be in it already.
  X509_set_issuer_name(cert.get(), name);
  if (!X509_set_pubkey(cert.get(), key.get())) return OpenSslError("cannot fill the certificate");
  // Its own issuer: a client may also trust it as a CA file, with the address checks of that form.
  for (auto [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                            std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"},
                            std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1"}}) {
    if (auto bad = AddExtension(cert.get(), nid, value); !bad.empty()) return bad;
  }
  // The signature covers all the fields above, so nothing may change after it. Ed25519 takes no
  // separate digest, hence the null.
  if (X509_sign(cert.get(), key.get(), nullptr) <= 0) return OpenSslError("cannot sign the certificate");

  Bio out(BIO_new(BIO_s_mem()));
  // The key goes first and the certificate second, the order in which LoadPair reads them. No
  // cipher is given, so the key is stored unencrypted and the file mode is what guards it.
  if (!out || !PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ||
      !PEM_write_bio_X509(out.get(), cert.get()))
    return OpenSslError("cannot write the pair");
  char* data = nullptr;
  const long size = BIO_get_mem_data(out.get(), &data);
  pem.assign(data, static_cast<std::size_t>(size));
  // `data` points into the BIO's own buffer, which holds the private key too; the caller wipes the
  // copy in `pem`.
  OPENSSL_cleanse(data, static_cast<std::size_t>(size));
  return {};
}

// Writes `bytes` to `path` unless it exists, owner-only and whole: a reader sees no file or all of it.
std::string WriteOnce(const std::string& path, const std::string& bytes) {
  unsigned char tag[8];
  RAND_bytes(tag, sizeof tag);
  std::ostringstream tmpName;
  // Process id and random tag keep concurrent writers on different temporary names, in the same
  // folder as `path` because a hard link cannot cross file systems.
  tmpName << path << ".tmp-" << getpid() << '-';
  for (unsigned char b : tag) tmpName << std::hex << static_cast<int>(b);
  const std::string tmp = tmpName.str();
  // O_EXCL refuses a name that already exists, and mode 0600 applies from creation, so the key is
  // at no moment readable by others.
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return SystemError("cannot write " + tmp);
  std::size_t done = 0;
  // write may take only part of the bytes or be interrupted by a signal, so the loop goes on from
  // `done`.
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Synced before the link below, so the final name is not given to contents that have yet to
  // reach the disk.
  const bool written = done == bytes.size() && fsync(fd) == 0;
  // The text is built before close and unlink, which may overwrite errno.
  const std::string writeError = written ? std::string() : SystemError("cannot write " + tmp);
  close(fd);
  if (!written) {
    unlink(tmp.c_str());
    return writeError;
  }
  // link fails with EEXIST when `path` exists, where rename would replace the pair another process
  // is already using.
  const bool linked = link(tmp.c_str(), path.c_str()) == 0;
  const int linkErrno = errno;
  // Removes only the temporary name; after a successful link the contents live on under `path`.
  unlink(tmp.c_str());
  // Losing the race counts as success: the winner's file stays, and the caller loads that one.
  if (!linked && linkErrno != EEXIST) {
    errno = linkErrno;
    return SystemError("cannot store " + path);
  }
  return {};
}

// An empty file is no error here; it gives empty text, which the PEM parsing in the callers
// rejects.
std::string ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return SystemError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return {};
}

// `out` is written only after every check has passed.
std::string LoadPair(const std::string& path, DevelopmentPair& out) {
  std::string pem;
  if (auto bad = ReadFile(path, pem); !bad.empty()) return bad;
  // The BIO reads straight from `pem` without a copy, so `pem` must stay intact until both objects
  // are parsed.
  Bio in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  PKey key(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr);
  // Continues in the same BIO, just after the key block.
  Cert cert(key ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr) : nullptr);
  OPENSSL_cleanse(pem.data(), pem.size());
  if (!key || !cert) return OpenSslError("the development pair " + path + " is damaged; delete it to make a new one");
  std::array<uint8_t, 32> publicKey{};
  std::size_t size = publicKey.size();
  // The key must be Ed25519, belong to the certificate and yield exactly 32 public bytes, since
  // the pin is computed from those bytes.
  if (EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519 || X509_check_private_key(cert.get(), key.get()) != 1 ||
      EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &size) != 1 || size != publicKey.size()) {
    // The message below is fixed text, so entries left in OpenSSL's error queue are dropped before
    // they can turn up in a later, unrelated error.
    ERR_clear_error();
    return "the development pair " + path +
           " does not hold a matching Ed25519 key and certificate; delete it to make a new one";
  }
  out.file = path;
  out.pin = PinOfEd25519(publicKey);
  return {};
}

}  // namespace

std::string LoadOrCreateDevelopmentPair(const std::string& folder, DevelopmentPair& out) {
  if (folder.empty()) return "no development key folder";
  const std::string path = folder + "/" + kDevelopmentPairFile;
  bool created = false;
  // Only a shortcut past key generation; when two processes both find no file, the link in
  // WriteOnce decides.
  if (access(path.c_str(), F_OK) != 0) {
    // Every folder made here is owner-only, the data folder above the key's own among them.
    if (auto bad = CreateFolders(folder, 0700); !bad.empty()) return bad;
    std::string pem;
    if (auto bad = MakePair(pem); !bad.empty()) return bad;
    auto bad = WriteOnce(path, pem);
    // Wiped before the result is looked at, so the failure path leaves no key text in `pem`
    // either.
    OPENSSL_cleanse(pem.data(), pem.size());
    if (!bad.empty()) return bad;
    created = true;
  }
  // Loaded into a local first, so a failure leaves the caller's `out` untouched.
  DevelopmentPair pair;
  if (auto bad = LoadPair(path, pair); !bad.empty()) return bad;
  // Another process may have linked its pair first; then this one was not made here.
  pair.created = created;
  out = std::move(pair);
  return {};
}

// Needs only a private key block, so a development pair file works as well as a file with a bare
// key.
std::string ReadEd25519Seed(const std::string& pemFile, std::array<uint8_t, 32>& seed) {
  std::string pem;
  if (auto bad = ReadFile(pemFile, pem); !bad.empty()) return bad;
  Bio in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  PKey key(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr);
  OPENSSL_cleanse(pem.data(), pem.size());
  if (!key) return OpenSslError("cannot read a private key from " + pemFile);
  if (EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return "the key in " + pemFile + " is not an Ed25519 key";
  std::size_t size = seed.size();
  // For Ed25519 the raw private key is the 32-byte seed itself. `size` goes in as the room
  // available and comes back as the length written.
  if (EVP_PKEY_get_raw_private_key(key.get(), seed.data(), &size) != 1 || size != seed.size())
    return OpenSslError("cannot read the key in " + pemFile);
  return {};
}

KeyPin PinOfEd25519(std::span<const uint8_t, 32> publicKey) {
  // The fixed DER prefix of an Ed25519 SubjectPublicKeyInfo (RFC 8410), then the key.
  static constexpr uint8_t kPrefix[] = {0x30, 0x2a, 0x30, 0x05, 0x06, 0x03, 0x2b, 0x65, 0x70, 0x03, 0x21, 0x00};
  // 12 prefix bytes and 32 key bytes make the 44 bytes that are hashed.
  uint8_t spki[sizeof kPrefix + 32];
  std::memcpy(spki, kPrefix, sizeof kPrefix);
  std::memcpy(spki + sizeof kPrefix, publicKey.data(), publicKey.size());
  KeyPin pin{};
  EVP_Digest(spki, sizeof spki, pin.data(), nullptr, EVP_sha256(), nullptr);
  return pin;
}

}  // namespace platform
