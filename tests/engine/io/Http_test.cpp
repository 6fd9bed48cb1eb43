#include "engine/io/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "support/ClosedPort.h"
#include "support/LogCapture.h"
#include "support/TestCertificate.h"
#include "support/TempDir.h"

namespace {
using namespace std::chrono_literals;

// Runs a loopback server on a thread for one test; /hang answers after 3 s, or sooner when released.
template <class Server>
class LoopbackServer {
 public:
  template <class... Args>
  explicit LoopbackServer(Args&&... args) : server(std::forward<Args>(args)...) {
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such sheet", "text/plain");
    });
    server.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server.Get("/Price List - Main.csv",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("a,b,c", "text/csv"); });
    server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.Get("/big-header", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Padding", std::string(10 << 20, 'h'));
      res.set_content("hello", "text/plain");
    });
    server.Get("/goto", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("to"));
    });
    server.Get("/big-text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");  // compressed on the wire, large once decoded
    });
    server.Get("/big-binary", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, '\x01'), "application/octet-stream");
    });
    server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex);
      released.wait_for(lock, 3s, [this] { return release; });
      res.set_content("late", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& pathAndQuery) const {
    return std::string(Scheme()) + "://127.0.0.1:" + std::to_string(port) + pathAndQuery;
  }
  static constexpr const char* Scheme() { return std::is_same_v<Server, httplib::Server> ? "http" : "https"; }

  Server server;
  int port = -1;

 private:
  std::thread thread;
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
};

struct ServerCase {
  const char* scenario;
  const char* path;
  size_t maxBodyBytes;
  HttpResult result;
  long status;
  std::string body;
  const char* errorPart;
};

void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.scenario; }

class HttpServerTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(HttpServerTest, AnswerMapsToResult) {
  const ServerCase& c = GetParam();
  SCOPED_TRACE(c.scenario);
  LoopbackServer<httplib::Server> server;
  ASSERT_TRUE(server.server.is_running());
  Http http;
  http.SetMaxBodyBytes(c.maxBodyBytes);
  auto request = http.Get(server.Url(c.path));
  EXPECT_FALSE(request->IsDone());
  EXPECT_TRUE(http.HasInFlight());
  http.WaitForInFlight();
  EXPECT_FALSE(http.HasInFlight());
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->result, c.result) << HttpRequest::ResultName(request->result) << ": " << request->error;
  EXPECT_EQ(request->status, c.status);
  EXPECT_EQ(request->body, c.body);
  if (c.errorPart[0] == '\0') {
    EXPECT_EQ(request->error, "");
  } else {
    EXPECT_NE(request->error.find(c.errorPart), std::string::npos) << request->error;
  }
}

const size_t CAP = Http::DEFAULT_MAX_BODY_BYTES;
INSTANTIATE_TEST_SUITE_P(
    Loopback, HttpServerTest,
    ::testing::Values(
        ServerCase{"200 with a body", "/ok", CAP, HttpResult::Success, 200, "hello", ""},
        ServerCase{"404 is an HTTP error, its page kept", "/missing", CAP, HttpResult::ProtocolError, 404,
                   "no such sheet", "404 Not Found"},
        ServerCase{"500 is an HTTP error", "/boom", CAP, HttpResult::ProtocolError, 500, "broken",
                   "HTTP/1.1 500 Internal Server Error"},
        ServerCase{"spaces in the path are encoded", "/Price List - Main.csv", CAP, HttpResult::Success, 200,
                   "a,b,c", ""},
        ServerCase{"a redirect is followed", "/redirect", CAP, HttpResult::Success, 200, "hello", ""},
        ServerCase{"a redirect to a local file is refused", "/to-file", CAP, HttpResult::ConnectionError, 302,
                   "", "file"},
        ServerCase{"a redirect loop stops", "/loop", CAP, HttpResult::ProtocolError, 302, "", "redirect"},
        ServerCase{"a decoded body over the cap", "/big-text", 1024, HttpResult::DataProcessingError, 200, "",
                   "larger than 1024"},
        ServerCase{"a declared length over the cap", "/big-binary", 1024, HttpResult::DataProcessingError,
                   200, "", "larger than 1024"},
        ServerCase{"a 10 MiB header line is an answer too large", "/big-header", CAP,
                   HttpResult::DataProcessingError, 200, "", "Answer too large"},
        ServerCase{"a body at the cap is whole", "/big-binary", 4096, HttpResult::Success, 200,
                   std::string(4096, '\x01'), ""}));

TEST(HttpTest, ClosedPortIsConnectionError) {
  Http http;
  auto request = http.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok");
  http.WaitForInFlight();
  EXPECT_EQ(request->result, HttpResult::ConnectionError);
  EXPECT_EQ(request->status, 0);
  EXPECT_FALSE(request->error.empty());
}

TEST(HttpTest, AFailureIsLoggedUnlessTheCallerTellsOfItItself) {
  // A caller that retries for ever says so at its own pace; the warning per failed request is for the rest.
  TempDir dir;
  const std::string addresses[] = {"file://" + dir.path + "/missing.csv",
                                   "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok"};
  for (const std::string& url : addresses)
    for (bool logged : {true, false}) {
      SCOPED_TRACE(url + (logged ? " logged" : " quiet"));
      LogCapture log;
      Http http;
      auto request = http.Get(url);
      request->logFailure = logged;
      http.WaitForInFlight();
      EXPECT_EQ(request->result, HttpResult::ConnectionError);
      EXPECT_EQ(log.Warnings().size(), logged ? 1u : 0u) << log.All();
    }
}

TEST(HttpTest, OnlyWebAndFileSchemesAreFetched) {
  Http http;
  auto ftp = http.Get("ftp://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
  auto empty = http.Get("");
  http.WaitForInFlight();
  EXPECT_EQ(ftp->result, HttpResult::ConnectionError);
  EXPECT_NE(ftp->error.find("ftp"), std::string::npos) << ftp->error;
  EXPECT_EQ(empty->result, HttpResult::ConnectionError);
  EXPECT_FALSE(empty->error.empty());
}

TEST(HttpTest, HungAnswerEndsByTimeOutWhilePollNeverWaits) {
  // The answer comes after 3 s, so only the configured 1 s limit can end it as an error.
  LoopbackServer<httplib::Server> server;
  Http http;
  http.SetTimeouts(1.0, 1.0);
  auto request = http.Get(server.Url("/hang"));
  for (int i = 0; i < 3; ++i) http.Poll();
  EXPECT_FALSE(request->IsDone());
  EXPECT_TRUE(http.HasInFlight());
  http.WaitForInFlight();
  EXPECT_EQ(request->result, HttpResult::ConnectionError);
  EXPECT_NE(request->error.find("timed out"), std::string::npos) << request->error;
  EXPECT_EQ(request->body, "");
}

TEST(HttpTest, FileAddressWithSpacesIsRead) {
  TempDir dir;
  std::ofstream(dir / "Price List - Main.csv") << "limit,pp,cash\n";
  Http http;
  auto found = http.Get("file://" + dir.path + "/Price List - Main.csv");
  auto missing = http.Get("file://" + dir.path + "/missing.csv");
  http.WaitForInFlight();
  EXPECT_EQ(found->result, HttpResult::Success) << found->error;
  EXPECT_EQ(found->body, "limit,pp,cash\n");
  EXPECT_EQ(missing->result, HttpResult::ConnectionError);
  EXPECT_FALSE(missing->error.empty());
}

TEST(HttpTest, LocalFilesAreReadOnlyWhenRegularAndWithinTheCap) {
  // A FIFO with no writer would block a plain read for ever: each case runs under a watchdog that, when
  // it fires, opens the FIFO for writing so a blocked reader returns and the test can fail.
  TempDir dir("http-file");
  std::ofstream(dir / "eight.csv") << "12345678";
  std::ofstream(dir / "nine.csv") << "123456789";
  std::filesystem::create_directory(dir / "folder.csv");
  ASSERT_EQ(::mkfifo((dir / "fifo.csv").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "eight.csv", dir / "link.csv");
  std::filesystem::create_symlink("/dev/zero", dir / "zero.csv");
  struct Case {
    const char* name;
    HttpResult result;
    const char* body;
    const char* errorPart;
  };
  const Case cases[] = {
      {"eight.csv", HttpResult::Success, "12345678", ""},
      {"link.csv", HttpResult::Success, "12345678", ""},
      {"nine.csv", HttpResult::DataProcessingError, "", "larger than 8"},
      {"missing.csv", HttpResult::ConnectionError, "", "No such file"},
      {"folder.csv", HttpResult::ConnectionError, "", "is a directory"},
      {"fifo.csv", HttpResult::ConnectionError, "", "not a regular file"},
      {"zero.csv", HttpResult::ConnectionError, "", "not a regular file"},
      {"bad%00name.csv", HttpResult::ConnectionError, "", "Not a usable file address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Http http;
    http.SetMaxBodyBytes(8);
    auto request = http.Get("file://" + dir.path + "/" + c.name);
    EXPECT_FALSE(request->IsDone()) << "read in a later Poll, like any answer";
    auto done = std::async(std::launch::async, [&] { http.WaitForInFlight(); });
    if (done.wait_for(5s) != std::future_status::ready) {
      int fd = ::open((dir / "fifo.csv").c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      done.wait();
      ADD_FAILURE() << "the read blocked";
      continue;
    }
    EXPECT_EQ(request->result, c.result) << request->error;
    EXPECT_EQ(request->body, c.body);
    EXPECT_EQ(request->status, 0);
    if (c.errorPart[0] == '\0') EXPECT_EQ(request->error, "");
    else EXPECT_NE(request->error.find(c.errorPart), std::string::npos) << request->error;
  }
}

TEST(HttpTest, QueryNeverReachesErrorOrLog) {
  LoopbackServer<httplib::Server> server;
  std::vector<std::string> urls = {
      "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x?apikey=SECRET",
      server.Url("/x?apikey=SECRET"),
      "file:///nonexistent-pelmora/x?apikey=SECRET",
      "http://user:SECRET@127.0.0.1:" + std::to_string(ClosedPort()) + "/x",
  };
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    LogCapture log;
    Http http;
    auto request = http.Get(url);
    http.WaitForInFlight();
    EXPECT_NE(request->result, HttpResult::Success);
    EXPECT_EQ(request->error.find("SECRET"), std::string::npos) << request->error;
    std::string lines = log.All();
    EXPECT_NE(lines.find("/x"), std::string::npos) << "the failure is logged with its address";
    EXPECT_EQ(lines.find("SECRET"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("apikey"), std::string::npos) << lines;
  }
}

TEST(HttpTest, SelfSignedCertificateIsRefused) {
  TempDir dir;
  std::string cert = dir / "cert.pem", key = dir / "key.pem";
  if (!MakeTestCertificate(cert, key)) GTEST_SKIP() << "openssl cannot make a test certificate";
  LoopbackServer<httplib::SSLServer> server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.server.is_valid());
  Http http;
  auto request = http.Get(server.Url("/ok"));
  http.WaitForInFlight();
  EXPECT_EQ(request->result, HttpResult::ConnectionError);
  EXPECT_NE(request->error.find("certificate"), std::string::npos) << request->error;
}

// A secure address follows redirects among secure ones only: a downgrade to plain http is refused unread.
TEST(HttpTest, ASecureAddressNeverRedirectsToAPlainOne) {
  TempDir dir;
  std::string cert = dir / "cert.pem", key = dir / "key.pem";
  if (!MakeTestCertificate(cert, key)) GTEST_SKIP() << "openssl cannot make a test certificate";
  LoopbackServer<httplib::Server> plain;
  LoopbackServer<httplib::SSLServer> tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.server.is_valid());
  Http http;
  http.SetCaFile(cert);
  auto down = http.Get(tls.Url("/goto?to=" + plain.Url("/ok")));
  auto secure = http.Get(tls.Url("/redirect"));
  auto upgrade = http.Get(plain.Url("/goto?to=" + tls.Url("/ok")));
  http.WaitForInFlight();
  EXPECT_EQ(down->result, HttpResult::ConnectionError);
  EXPECT_EQ(down->body, "");
  EXPECT_NE(down->error.find("http"), std::string::npos) << down->error;
  EXPECT_EQ(secure->body, "hello") << secure->error;
  EXPECT_EQ(upgrade->body, "hello") << upgrade->error;
}

TEST(HttpTest, TheAnswersContentTypeIsKept) {
  LoopbackServer<httplib::Server> server;
  Http http;
  auto csv = http.Get(server.Url("/Price List - Main.csv"));
  http.WaitForInFlight();
  EXPECT_EQ(csv->contentType, "text/csv");
}

TEST(HttpTest, CallbacksRunOnceOnTheCallingThread) {
  // A throwing callback is logged and does not stop the next; a retry started in a callback is waited for.
  LoopbackServer<httplib::Server> server;
  LogCapture log;
  Http http;
  std::vector<std::string> calls;
  auto mainThread = std::this_thread::get_id();
  std::shared_ptr<HttpRequest> retry;
  auto first = http.Get(server.Url("/missing"));
  first->onComplete = [&](HttpRequest& r) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    calls.push_back("first " + std::to_string(r.status));
    retry = http.Get(server.Url("/ok"));
    retry->onComplete = [&](HttpRequest& again) { calls.push_back("retry " + again.body); };
    throw std::runtime_error("callback failed");
  };
  auto second = http.Get(server.Url("/ok"));
  second->onComplete = [&](HttpRequest& r) {
    calls.push_back("second " + std::string(HttpRequest::ResultName(r.result)));
  };

  for (int i = 0; i < 5000 && !(first->IsDone() && second->IsDone()); ++i) {
    http.Poll();
    std::this_thread::sleep_for(1ms);
  }
  http.WaitForInFlight();
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"first 404", "retry hello", "second Success"}));
  EXPECT_NE(log.All().find("callback failed"), std::string::npos);
}

TEST(HttpTest, DestroyedWithRequestInFlightCancelsIt) {
  LoopbackServer<httplib::Server> server;
  bool called = false;
  std::shared_ptr<HttpRequest> request;
  {
    Http http;
    request = http.Get(server.Url("/hang"));
    request->onComplete = [&](HttpRequest&) { called = true; };
    http.Poll();
  }
  EXPECT_EQ(request->result, HttpResult::ConnectionError);
  EXPECT_FALSE(called);
}
}  // namespace
