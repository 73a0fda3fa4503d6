#include "platform/transport/TlsSession.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kReadStep = 16 * 1024;

bool IsAddress(const std::string& host) {
  in_addr v4{};
  in6_addr v6{};
  return inet_pton(AF_INET, host.c_str(), &v4) == 1 || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

KeyPin PinOf(X509* cert) {
  KeyPin pin{};
  unsigned char* der = nullptr;
  const int size = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert), &der);
  if (size > 0) EVP_Digest(der, static_cast<std::size_t>(size), pin.data(), nullptr, EVP_sha256(), nullptr);
  OPENSSL_free(der);
  return pin;
}

}  // namespace

std::string TakeOpenSslError(const char* fallback) {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return fallback;
  if (const char* reason = ERR_reason_error_string(code)) return reason;
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

struct TlsContext::Impl {
  SSL_CTX* ctx = nullptr;
  std::vector<KeyPin> pins;
  bool checkChain = false;
  ~Impl() { SSL_CTX_free(ctx); }
};

struct TlsSession::Impl {
  std::shared_ptr<const TlsContext> context;
  SSL* ssl = nullptr;
  BIO* in = nullptr;   // owned by ssl
  BIO* out = nullptr;  // owned by ssl; writes into `sink`
  // Where the session's records go during a call: the caller's own buffer, so a send is sealed
  // straight into what goes to the socket. A memory buffer between them would keep the size of the
  // largest send on every connection. What comes outside a call waits in `spill`.
  std::vector<uint8_t>* sink = nullptr;
  std::vector<uint8_t> spill;
  bool established = false;
  bool failed = false;
  bool refused = false;
  std::string verifyFailure;  // set by the server check, which runs inside the handshake
  std::string error;

  ~Impl() { SSL_free(ssl); }

  // Sends the records of the calls until the guard goes into `wire`, after any that came outside one.
  struct Sink {
    Sink(Impl& im, std::vector<uint8_t>& wire) : im(im) {
      if (!im.spill.empty()) {
        wire.insert(wire.end(), im.spill.begin(), im.spill.end());
        std::vector<uint8_t>().swap(im.spill);
      }
      im.sink = &wire;
    }
    ~Sink() { im.sink = nullptr; }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    Impl& im;
  };

  void Fail(int sslError) {
    failed = true;
    if (!verifyFailure.empty()) {
      refused = true;
      error = verifyFailure;
      ERR_clear_error();
    } else if (sslError == SSL_ERROR_SSL) {
      error = TakeOpenSslError("TLS failure");
    } else {
      error = "TLS failure";
      ERR_clear_error();
    }
  }
};

namespace {

int SinkWrite(BIO* bio, const char* data, std::size_t size, std::size_t* written) {
  auto* im = static_cast<TlsSession::Impl*>(BIO_get_data(bio));
  if (!im) return 0;
  std::vector<uint8_t>& to = im->sink ? *im->sink : im->spill;
  to.insert(to.end(), reinterpret_cast<const uint8_t*>(data), reinterpret_cast<const uint8_t*>(data) + size);
  *written = size;
  return 1;
}

long SinkControl(BIO*, int command, long, void*) {
  // Everything is written when the write returns: a flush has nothing left to do.
  return command == BIO_CTRL_FLUSH ? 1 : 0;
}

int SinkCreate(BIO* bio) {
  BIO_set_init(bio, 1);
  return 1;
}

const BIO_METHOD* SinkMethod() {
  static BIO_METHOD* const method = [] {
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "session sink");
    if (m && (BIO_meth_set_write_ex(m, SinkWrite) != 1 || BIO_meth_set_ctrl(m, SinkControl) != 1 ||
              BIO_meth_set_create(m, SinkCreate) != 1)) {
      BIO_meth_free(m);
      m = nullptr;
    }
    return m;
  }();
  return method;
}

// Replaces OpenSSL's chain check on clients, so that a pin alone can vouch for a self-signed server.
// The handshake itself proves the server holds the certified key.
int VerifyServer(X509_STORE_CTX* store, void* arg) {
  const auto* context = static_cast<const TlsContext::Impl*>(arg);
  auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  auto* session = ssl ? static_cast<TlsSession::Impl*>(SSL_get_app_data(ssl)) : nullptr;
  auto refuse = [&](std::string why) {
    if (session) session->verifyFailure = std::move(why);
    if (X509_STORE_CTX_get_error(store) == X509_V_OK)
      X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
  };
  X509* leaf = X509_STORE_CTX_get0_cert(store);
  if (!leaf) return refuse("the server sent no certificate");
  if (context->checkChain && X509_verify_cert(store) != 1)
    return refuse(std::string("the server's certificate is not trusted: ") +
                  X509_verify_cert_error_string(X509_STORE_CTX_get_error(store)));
  if (!context->pins.empty()) {
    const KeyPin pin = PinOf(leaf);
    if (std::find(context->pins.begin(), context->pins.end(), pin) == context->pins.end())
      return refuse("the server's key " + PinText(pin) + " is not a pinned key");
  }
  return 1;
}

SSL_CTX* NewContext(const SSL_METHOD* method, std::string& error) {
  SSL_CTX* ctx = SSL_CTX_new(method);
  if (!ctx) {
    error = TakeOpenSslError("cannot make a TLS context");
    return nullptr;
  }
  SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);
  // No resumption: a connection costs one full handshake, and no ticket keys need managing.
  SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_OFF);
  SSL_CTX_set_options(ctx, SSL_OP_NO_TICKET);
  return ctx;
}

}  // namespace

TlsContext::TlsContext() : impl_(std::make_unique<Impl>()) {}
TlsContext::~TlsContext() = default;

std::shared_ptr<TlsContext> TlsContext::Server(const ServerKeys& keys, std::string& error) {
  ERR_clear_error();
  std::shared_ptr<TlsContext> result(new TlsContext);
  SSL_CTX* ctx = result->impl_->ctx = NewContext(TLS_server_method(), error);
  if (!ctx) return nullptr;
  // A server holds a thousand connections, mostly between records: their record buffers go back
  // meanwhile. A client's one connection keeps its own, which spares an allocation per record.
  SSL_CTX_set_mode(ctx, SSL_MODE_RELEASE_BUFFERS);
  SSL_CTX_set_num_tickets(ctx, 0);
  if (SSL_CTX_use_certificate_chain_file(ctx, keys.certificateFile.c_str()) != 1) {
    error = "cannot load the TLS certificate " + keys.certificateFile + ": " + TakeOpenSslError("unreadable");
    return nullptr;
  }
  if (SSL_CTX_use_PrivateKey_file(ctx, keys.privateKeyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
    error = "cannot load the TLS key " + keys.privateKeyFile + ": " + TakeOpenSslError("unreadable");
    return nullptr;
  }
  if (SSL_CTX_check_private_key(ctx) != 1) {
    error = "the TLS key " + keys.privateKeyFile + " does not match the certificate " + keys.certificateFile;
    ERR_clear_error();
    return nullptr;
  }
  return result;
}

std::shared_ptr<TlsContext> TlsContext::Client(const ServerTrust& trust, std::string& error) {
  ERR_clear_error();
  if (trust.pins.empty() && trust.caFile.empty()) {
    error = "no trusted server key";
    return nullptr;
  }
  std::shared_ptr<TlsContext> result(new TlsContext);
  Impl& im = *result->impl_;
  SSL_CTX* ctx = im.ctx = NewContext(TLS_client_method(), error);
  if (!ctx) return nullptr;
  im.pins = trust.pins;
  im.checkChain = !trust.caFile.empty();
  if (im.checkChain && SSL_CTX_load_verify_locations(ctx, trust.caFile.c_str(), nullptr) != 1) {
    error = "cannot load the CA file " + trust.caFile + ": " + TakeOpenSslError("unreadable");
    return nullptr;
  }
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_cert_verify_callback(ctx, VerifyServer, &im);
  return result;
}

TlsSession::TlsSession(std::shared_ptr<const TlsContext> context, bool server, const std::string& host)
    : impl_(std::make_unique<Impl>()) {
  auto& im = *impl_;
  im.context = std::move(context);
  im.ssl = SSL_new(im.context->impl_->ctx);
  im.in = BIO_new(BIO_s_mem());
  const BIO_METHOD* sink = SinkMethod();
  im.out = sink ? BIO_new(sink) : nullptr;
  if (!im.ssl || !im.in || !im.out) {
    BIO_free(im.in);
    BIO_free(im.out);
    im.in = im.out = nullptr;
    im.failed = true;
    im.error = TakeOpenSslError("cannot make a TLS session");
    return;
  }
  BIO_set_mem_eof_return(im.in, -1);  // empty means "wait for more", not the end of the stream
  BIO_set_data(im.out, &im);
  SSL_set_bio(im.ssl, im.in, im.out);
  SSL_set_app_data(im.ssl, &im);
  if (server) {
    SSL_set_accept_state(im.ssl);
    return;
  }
  SSL_set_connect_state(im.ssl);
  if (host.empty()) return;
  const bool address = IsAddress(host);
  if (!address) SSL_set_tlsext_host_name(im.ssl, host.c_str());
  if (im.context->impl_->checkChain) {
    const int set = address ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(im.ssl), host.c_str())
                            : SSL_set1_host(im.ssl, host.c_str());
    if (set != 1) {
      im.failed = true;
      im.error = "cannot check the server's name " + host;
      ERR_clear_error();
    }
  }
}

TlsSession::~TlsSession() = default;

void TlsSession::Start(std::vector<uint8_t>& wire) {
  auto& im = *impl_;
  if (im.failed) return;
  const Impl::Sink sink(im, wire);
  ERR_clear_error();
  const int r = SSL_do_handshake(im.ssl);
  if (r != 1) {
    const int e = SSL_get_error(im.ssl, r);
    if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) im.Fail(e);
  }
}

TlsSession::Status TlsSession::Feed(std::span<const uint8_t> bytes, std::vector<uint8_t>& plain,
                                    std::vector<uint8_t>& wire) {
  auto& im = *impl_;
  if (im.failed) return Status::Failed;
  const Impl::Sink sink(im, wire);
  ERR_clear_error();
  std::size_t written = 0;
  if (!bytes.empty() && (BIO_write_ex(im.in, bytes.data(), bytes.size(), &written) != 1 || written != bytes.size())) {
    im.failed = true;
    im.error = TakeOpenSslError("cannot buffer received bytes");
    return Status::Failed;
  }
  if (!im.established) {
    const int r = SSL_do_handshake(im.ssl);
    if (r == 1) {
      im.established = true;
    } else {
      const int e = SSL_get_error(im.ssl, r);
      if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) {
        im.Fail(e);
        return Status::Failed;
      }
    }
  }
  // Read through a scratch buffer: growing `plain` by a step each time would clear the step first.
  uint8_t step[kReadStep];
  while (im.established) {
    std::size_t got = 0;
    const int r = SSL_read_ex(im.ssl, step, kReadStep, &got);
    plain.insert(plain.end(), step, step + got);
    // Nothing left to decrypt: another read would only find that out, at a buffer's cost.
    if (r == 1 && BIO_ctrl_pending(im.in) == 0 && SSL_pending(im.ssl) == 0) break;
    if (r == 1) continue;
    const int e = SSL_get_error(im.ssl, r);
    if (e == SSL_ERROR_WANT_READ) break;
    if (e == SSL_ERROR_ZERO_RETURN) return Status::Closed;
    im.Fail(e);
    return Status::Failed;
  }
  return Status::Ok;
}

bool TlsSession::Write(std::span<const uint8_t> plain, std::vector<uint8_t>& wire) {
  auto& im = *impl_;
  if (!im.established || im.failed) return false;
  if (plain.empty()) return true;
  const Impl::Sink sink(im, wire);
  ERR_clear_error();
  std::size_t written = 0;
  if (SSL_write_ex(im.ssl, plain.data(), plain.size(), &written) != 1 || written != plain.size()) {
    im.Fail(SSL_ERROR_SSL);
    return false;
  }
  return true;
}

void TlsSession::Shutdown(std::vector<uint8_t>& wire) {
  auto& im = *impl_;
  if (!im.established || im.failed) return;
  const Impl::Sink sink(im, wire);
  ERR_clear_error();
  SSL_shutdown(im.ssl);
  ERR_clear_error();
}

bool TlsSession::established() const { return impl_->established; }
bool TlsSession::HasPartialRecord() const {
  const auto& im = *impl_;
  if (!im.ssl || im.failed) return false;
  return BIO_ctrl_pending(im.in) > 0 || SSL_has_pending(im.ssl) == 1;
}
bool TlsSession::refusedPeer() const { return impl_->refused; }
const std::string& TlsSession::error() const { return impl_->error; }

}  // namespace platform
