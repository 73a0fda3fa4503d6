/*
 * Drives the HTTP client against servers started on this machine and checks the address helpers
 * from a table. The fixture registers its routes, starts its server and looks up the client with
 * its own engine's scope entered, because the client instance belongs to the current context.
 * Responses are handed over while the engine ticks, so the tests pump frames with TickUntil before
 * they read a result. The HTTPS test creates a certificate at run time and gives it to the server
 * directly and to the client as a PEM file.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpUrl.h"
#include "platform/testing/LocalHttpServer.h"

namespace platform {
namespace http_client_test {

using testing::LocalHttpServer;
using testing::TickUntil;

class HttpClientTest : public ::testing::Test {
 protected:
  // The routes go in before Start, so the handler table does not change while the server is
  // answering. The handlers capture nothing and report what they received through the response
  // body.
  void SetUp() override {
    server.server().Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Answer", "42");
      // A request without X-Name gets "hello " with the trailing space, which later tests compare
      // exactly.
      res.set_content("hello " + req.get_header_value("X-Name"), "text/plain");
    });
    server.server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server.server().Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
      std::string out;
      // One "name=filename:content;" per part, so a plain field shows an empty file name, as in
      // "note=:v1;".
      for (auto& [name, file] : req.files) out += name + "=" + file.filename + ":" + file.content + ";";
      res.set_content(out, "text/plain");
    });
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Longer than the 0.2 s time-out used below, and long enough for a request to be still
      // running when it is canceled or its context ends.
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      res.set_content("late", "text/plain");
    });
    server.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100000, 'x'), "application/octet-stream");
    });
    server.Start();
  }

  // Sends and pumps frames until the callback has run.
  HttpResponse Fetch(HttpRequest request) {
    // The callback writes into this local by reference, so the function has to keep ticking until
    // it is filled. If that does not happen the expectation fails and a default response goes
    // back.
    std::optional<HttpResponse> got;
    client().Send(std::move(request), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(TickUntil(engine, [&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  }

  // The scope matters for the lookup alone: Instance() picks the client of the current context,
  // and the reference is used after the scope has ended.
  HttpClient& client() {
    EngineScope scope(engine);
    return HttpClient::Instance();
  }

  // The base address already ends in a slash, so paths are passed without one: "hello" reaches the
  // "/hello" route.
  std::string Url(const std::string& path) { return server.BaseUrl() + path; }

  // The server goes last, after the client has closed its connections.
  LocalHttpServer server;
  // Members are destroyed in reverse order of declaration, so the engine has to stay below the
  // server.
  Engine engine{EngineOptions{"http-test", true, -1}};
};

TEST_F(HttpClientTest, GetDeliversStatusHeadersAndBodyOnTheMainThreadInALaterFrame) {
  std::optional<HttpResponse> got;
  std::thread::id calledOn;
  HttpRequest request;
  request.url = Url("hello");
  request.headers = {{"X-Name", "ann"}};
  client().Send(request, [&](const HttpResponse& r) {
    got = r;
    calledOn = std::this_thread::get_id();
  });
  // Without frames nothing is delivered, however long the answer has been ready.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // A callback run straight from a network thread would have set this during the sleep.
  EXPECT_FALSE(got.has_value());
  ASSERT_TRUE(TickUntil(engine, [&] { return got.has_value(); }));
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_TRUE(got->ok()) << got->errorText;
  EXPECT_EQ(got->statusCode, 200);
  EXPECT_EQ(got->body, "hello ann");
  // Both lookups differ in case from the "X-Answer" the server sent; an absent header gives null,
  // hence the assertion before the dereference.
  ASSERT_NE(got->Header("x-answer"), nullptr);
  EXPECT_EQ(*got->Header("X-ANSWER"), "42");
  EXPECT_EQ(got->Header("X-Absent"), nullptr);
  // By the time the callback has run, the request no longer counts as active.
  EXPECT_EQ(client().ActiveRequests(), 0u);
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = Url("echo");
  request.headers = {{"Content-Type", "application/json"}};
  request.body = R"({"a":1})";
  HttpResponse r = Fetch(request);
  ASSERT_TRUE(r.ok()) << r.errorText;
  // The route joins content type and body with "|", so one comparison covers both.
  EXPECT_EQ(r.body, R"(application/json|{"a":1})");
}

TEST_F(HttpClientTest, MultipartUploadCarriesFilesAndFields) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = Url("upload");
  // The explicit length 7 counts "PK", two control bytes and "zip". The second part has an empty
  // file name and arrives as a plain field.
  request.form = {{"UploadedFile", std::string("PK\x03\x04zip", 7), "game_data.zip", ""}, {"note", "v1", "", ""}};
  request.timeoutSeconds = 0;
  HttpResponse r = Fetch(request);
  ASSERT_TRUE(r.ok()) << r.errorText;
  EXPECT_NE(r.body.find(std::string("UploadedFile=game_data.zip:PK\x03\x04zip", 33)), std::string::npos) << r.body;
  EXPECT_NE(r.body.find("note=:v1;"), std::string::npos) << r.body;
}

TEST_F(HttpClientTest, FailuresCarryTheirKindCodeAndText) {
  struct Case {
    const char* what;
    HttpRequest request;
    HttpError kind;
  };
  HttpRequest missing;
  missing.url = Url("missing");
  HttpRequest slow;
  slow.url = Url("slow");
  slow.timeoutSeconds = 0.2;
  HttpRequest closedPort;
  {
    // This server ends with the block, which leaves an address where nothing listens any more, so
    // connecting is refused.
    LocalHttpServer other;
    other.Start();
    closedPort.url = other.BaseUrl() + "x";
  }
  HttpRequest big;
  big.url = Url("big");
  // The route sends 100000 bytes, a hundred times this limit.
  big.maxResponseBytes = 1000;
  HttpRequest malformed;
  malformed.url = "not a url";
  HttpRequest ftp;
  ftp.url = "ftp://127.0.0.1/file";
  HttpRequest plain;
  plain.url = Url("hello");
  // The fixture speaks plain http, and httpsOnly refuses it even on loopback, unlike
  // IsSecureOrLoopback.
  plain.httpsOnly = true;
  HttpRequest badHeader;
  badHeader.url = Url("hello");
  // The line break would end this header and begin a second one; the request must fail as invalid
  // instead of being sent.
  badHeader.headers = {{"X-Evil", "a\r\nInjected: yes"}};

  // The list copies the requests, so `missing` can be sent again after the loop.
  std::vector<Case> cases = {
      {"404", missing, HttpError::HttpStatus},
      {"time-out", slow, HttpError::Timeout},
      {"refused", closedPort, HttpError::Connection},
      {"too large", big, HttpError::TooLarge},
      {"malformed", malformed, HttpError::InvalidRequest},
      {"ftp", ftp, HttpError::InvalidRequest},
      {"https only", plain, HttpError::InvalidRequest},
      {"header injection", badHeader, HttpError::InvalidRequest},
  };
  for (auto& c : cases) {
    // Names the row in the failure message, since the same expectations run for all rows.
    SCOPED_TRACE(c.what);
    HttpResponse r = Fetch(c.request);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.kind) << HttpErrorName(r.error) << ": " << r.errorText;
    EXPECT_FALSE(r.errorText.empty());
  }
  // A status failure still delivers the server's body, and errorCode repeats the status.
  HttpResponse notFound = Fetch(missing);
  EXPECT_EQ(notFound.statusCode, 404);
  EXPECT_EQ(notFound.errorCode, 404);
  EXPECT_EQ(notFound.body, "not here");
  EXPECT_NE(notFound.errorText.find("404"), std::string::npos);
}

TEST_F(HttpClientTest, WorkerStepRunsOffTheMainThreadAndCanFailTheResponse) {
  // Atomic because the worker thread writes it and the main thread reads it.
  std::atomic<bool> offMain{false};
  auto mainId = std::this_thread::get_id();
  HttpRequest ok;
  ok.url = Url("hello");
  ok.onWorker = [&](HttpResponse& r) {
    offMain = std::this_thread::get_id() != mainId;
    // The edit is made before the callback sees the response: "hello " becomes "hello !".
    r.body += "!";
  };
  HttpResponse a = Fetch(ok);
  EXPECT_TRUE(a.ok());
  EXPECT_EQ(a.body, "hello !");
  EXPECT_TRUE(offMain);

  HttpRequest failing;
  failing.url = Url("hello");
  // An exception leaving the step turns a good exchange into a Processing error, with the
  // exception's message as its text.
  failing.onWorker = [](HttpResponse&) { throw std::runtime_error("disk full"); };
  HttpResponse b = Fetch(failing);
  EXPECT_EQ(b.error, HttpError::Processing);
  EXPECT_EQ(b.errorText, "disk full");

  // Not run for a failed exchange.
  bool ran = false;
  HttpRequest missing;
  missing.url = Url("missing");
  missing.onWorker = [&](HttpResponse&) { ran = true; };
  EXPECT_EQ(Fetch(missing).error, HttpError::HttpStatus);
  EXPECT_FALSE(ran);
}

TEST_F(HttpClientTest, CanceledRequestNeverCallsBack) {
  bool called = false;
  HttpRequest request;
  request.url = Url("slow");
  auto handle = client().Send(request, [&](const HttpResponse&) { called = true; });
  handle.Cancel();
  // The handle is done at once, even though the server's handler may still be sleeping.
  EXPECT_TRUE(handle.IsDone());
  TickUntil(
      engine, [&] { return client().ActiveRequests() == 0; }, 5);
  // Further frames after the client has let go of the request, in which a late callback would show
  // up.
  for (int i = 0; i < 20; ++i) engine.Tick(0.016f);
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, SendAsyncCompletesTheTaskWithTheResponse) {
  HttpRequest request;
  request.url = Url("hello");
  Task<HttpResponse> task;
  {
    // The scope is needed to reach the right client; the task is then completed by ticking the
    // engine outside it.
    EngineScope scope(engine);
    task = HttpClient::Instance().SendAsync(request);
  }
  ASSERT_TRUE(TickUntil(engine, [&] { return task.IsCompleted(); }));
  EXPECT_EQ(task.Result().body, "hello ");
}

TEST_F(HttpClientTest, EachContextHasItsOwnClientAndEndingOneDropsItsRequests) {
  // Declared outside the block so that it outlives the engine whose callback refers to it.
  bool called = false;
  {
    Engine other(EngineOptions{"other", true, -1});
    EngineScope scope(other);
    // client() enters the fixture engine's scope inside this one, so the two addresses come from
    // different contexts.
    EXPECT_NE(&HttpClient::Instance(), &client());
    HttpRequest request;
    request.url = Url("slow");
    HttpClient::Instance().Send(request, [&](const HttpResponse&) { called = true; });
  }  // the context ends with its request still running
  EXPECT_FALSE(called);
}

TEST(HttpUrlTest, SchemesHostsAndEscaping) {
  struct Case {
    const char* url;
    bool parses;
    bool secureOrLoopback;
  };
  const Case cases[] = {
      {"https://cdn.example.com/data/", true, true},
      {"http://cdn.example.com/data/", true, false},
      {"http://127.0.0.1:8080/x", true, true},
      {"http://localhost/x", true, true},
      {"http://[::1]:9/x", true, true},
      {"http://[::ffff:127.0.0.1]/x", true, true},
      {"http://[::ffff:10.0.0.1]/x", true, false},
      {"http://127.0.0.1.example.com/", true, false},
      {"ftp://127.0.0.1/x", false, false},
      {"file:///etc/passwd", false, false},
      {"https://exa mple.com/", false, false},
      {"relative/path", false, false},
      {"", false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(HttpUrl::Parse(c.url).has_value(), c.parses);
    // An address that does not parse must also be reported as not secure.
    EXPECT_EQ(IsSecureOrLoopback(c.url), c.secureOrLoopback);
  }
  // Scheme and host are folded to lower case, and the query loses its "?".
  auto u = HttpUrl::Parse("HTTPS://Pics.Example.com/a/b.png?v=2");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->scheme, "https");
  EXPECT_EQ(u->host, "pics.example.com");
  EXPECT_EQ(u->path, "/a/b.png");
  EXPECT_EQ(u->query, "v=2");
  // The space, "?", "#" and "%" become %20, %3F, %23 and %25; the dot is unreserved and stays.
  EXPECT_EQ(EscapeUrlSegment("Item Table?#%.txt"), "Item%20Table%3F%23%25.txt");
  EXPECT_EQ(EscapeUrlSegment("Card-1_a~.txt"), "Card-1_a~.txt");
}

// A self-signed certificate for 127.0.0.1, made for the test.
struct TestCertificate {
  // Both handles are owned by this object and released in its destructor.
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  TestCertificate() {
    key = EVP_RSA_gen(2048);
    cert = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Offsets in seconds from now: valid from an hour ago until an hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // Points into the certificate, so the entry is added in place and there is nothing to free.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer equal to subject, together with signing by its own key, makes the certificate
    // self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The client connects by IP address, which is matched against an IP entry in the alternative
    // names. CA:TRUE lets the same certificate act as the trust anchor in the client's bundle.
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      // Adds a copy, so the extension itself is still freed here.
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the fields set above.
    X509_sign(cert, key, EVP_sha256());
  }
  ~TestCertificate() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  std::string Der() const {
    // The call with null only measures. The second one writes and advances the pointer it is
    // given, hence the separate `p`.
    int len = i2d_X509(cert, nullptr);
    std::string der(static_cast<std::size_t>(len), '\0');
    auto* p = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(cert, &p);
    return der;
  }
  void WritePem(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    PEM_write_X509(f, cert);
    std::fclose(f);
  }
};

TEST(HttpsClientTest, CertificatesAreCheckedAndTheHookCanRefuse) {
  TestCertificate certificate;
  testing::ScratchFolder folder;
  std::string caPath = folder.str() + "/ca.pem";
  certificate.WritePem(caPath);
  testing::BasicLocalServer<httplib::SSLServer> server(certificate.cert, certificate.key);
  // Stops here if the server did not accept the certificate and key, before requests fail for a
  // less obvious reason.
  ASSERT_TRUE(server.server().is_valid());
  server.server().Get("/secure",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  server.Start();

  Engine engine(EngineOptions{"https-test", true, -1});
  auto fetch = [&](HttpRequest request) {
    std::optional<HttpResponse> got;
    {
      EngineScope scope(engine);
      HttpClient::Instance().Send(std::move(request), [&](const HttpResponse& r) { got = r; });
    }
    EXPECT_TRUE(TickUntil(engine, [&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  };
  HttpRequest base;
  base.url = server.BaseUrl("https") + "secure";
  base.httpsOnly = true;

  // Not in the system's trust store: refused.
  HttpResponse untrusted = fetch(base);
  EXPECT_EQ(untrusted.error, HttpError::Certificate) << untrusted.errorText;

  HttpRequest trusted = base;
  // The one difference from `base`: the test's own certificate is now a trust anchor, so the same
  // address succeeds.
  trusted.caBundlePath = caPath;
  HttpResponse ok = fetch(trusted);
  EXPECT_TRUE(ok.ok()) << ok.errorText;
  EXPECT_EQ(ok.body, "secret");

  // Guards `seen`, which the hook may fill from another thread than the one that reads it.
  std::mutex m;
  std::vector<std::string> seen;
  HttpRequest hooked = trusted;
  hooked.certificateCheck = [&](const HttpCertificateInfo& info) {
    std::lock_guard lock(m);
    if (!info.chainDer.empty()) seen.push_back(info.chainDer.front());
    return true;
  };
  EXPECT_TRUE(fetch(hooked).ok());
  {
    std::lock_guard lock(m);
    // One exchange calls the hook once, and the chain begins with the server's own certificate in
    // DER form.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front(), certificate.Der());
  }

  HttpRequest refused = trusted;
  // The chain is valid here, so the refusal comes from the hook alone; no body may reach the
  // caller.
  refused.certificateCheck = [](const HttpCertificateInfo&) { return false; };
  HttpResponse r = fetch(refused);
  EXPECT_EQ(r.error, HttpError::Certificate) << r.errorText;
  EXPECT_TRUE(r.body.empty());

  // The hook never loosens the standard checks.
  HttpRequest lenient = base;
  // Built from `base`, without the CA bundle, so the hook's approval meets an untrusted chain.
  lenient.certificateCheck = [](const HttpCertificateInfo&) { return true; };
  EXPECT_EQ(fetch(lenient).error, HttpError::Certificate);
}

}  // namespace http_client_test
using namespace http_client_test;  // the code below reads the helpers above
}  // namespace platform
