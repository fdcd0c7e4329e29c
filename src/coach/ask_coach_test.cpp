/*
 * Runs ask_coach_service end to end against a local TLS test server that presents a test
 * certificate. Each test gets a fresh data folder with a valid connection file. The tests check
 * the exact request sent, the 64,000-byte payload limit and when it is checked relative to the
 * connection file, and the text each server behaviour or connection failure yields. They also
 * check that no failure text carries the token, and that detached questions leave the async
 * runtime's workers free for other tasks.
 */
#include "coach/ask_coach_command.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>

#include "coach/root_certificates.h"
#include "coach/testing/tls_test_server.h"
#include "shell/async_runtime.h"

namespace tessaline::coach {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::SilentListener;
using testing::TestCertificate;
using testing::TlsTestServer;

// A well-formed token of 64 hex digits, the length and alphabet the connection reader accepts.
const std::string token = "0123456789abcdef0123456789ABCDEF0123456789abcdef0123456789abcdef";
const nlohmann::json question = {{"question", "How do I pace a chase?"}, {"passage", ""}};

// Rebuilds the client's text for a request that never got a response, around one of three reasons,
// so each case can compare the whole string.
std::string send_failure(const std::string& reason) {
  return "Marlowen could not reach its Cloudflare service. " + reason +
         ". Run npm run coach:diagnose in Terminal to check the connection.";
}

// Builds a minimal HTTP/1.1 response with an exact Content-Length and Connection: close. Each line
// in `extra_headers` must end in CRLF, as the Location lines do.
std::string http_response(int status, const std::string& body, const std::string& extra_headers = "") {
  return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra_headers + "\r\n" + body;
}

// A valid JSON answer body of exactly `size` bytes.
std::string padded_answer_body(std::size_t size) {
  // The padding is spaces inside the pad string, so the body stays valid JSON. `size` must be at
  // least the head and tail together, or the unsigned subtraction wraps.
  const std::string head = R"({"answer":"Trust the reader.","pad":")", tail = R"("})";
  return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

class AskCoach : public ::testing::Test {
 protected:
  // The proxy variables are cleared once for the suite, so libcurl connects straight to the
  // loopback test server and not through a proxy named in the environment.
  static void SetUpTestSuite() {
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(proxy);
  }
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, which is why the name is a mutable string. TearDown
    // removes the folder again.
    std::string name = (std::filesystem::temp_directory_path() / "coach-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    data_dir_ = name;
    write_connection(R"({"token":")" + token + R"("})");
  }
  void TearDown() override { std::filesystem::remove_all(data_dir_); }

  void write_connection(const std::string& bytes) {
    std::ofstream(data_dir_ / "coach-access.json", std::ios::binary) << bytes;
  }
  // The braces follow the field order endpoint, roots, connect time-out, total time-out. The test
  // certificate is given as the only root, so the local server verifies.
  CoachService service(const std::string& endpoint, std::chrono::milliseconds total = 5s,
                       std::chrono::milliseconds connect = 5s) const {
    return {endpoint, TestCertificate::shared().certificate_pem, connect, total};
  }
  Outcome<std::string> ask(const CoachService& to, const nlohmann::json& payload = question) const {
    return ask_coach_service(data_dir_, payload, to);
  }

  std::filesystem::path data_dir_;
};

TEST_F(AskCoach, PostsThePayloadCompactAndSortedWithOnlyTheExpectedHeaders) {
  TlsTestServer server(TestCertificate::shared(), http_response(200, R"({"answer":"Cut the first line."})"));
  const std::string passage(2'000, 'w');
  // The input has spaces, a newline and unsorted keys. The body checked below is compact with
  // sorted keys, because nlohmann::json's default object type keeps its keys in order.
  auto payload = nlohmann::json::parse("{ \"question\" : \"Why?\",\n \"notes\": {\"plot\": \"\", \"characters\": []},"
                                       " \"passage\": \"" + passage + "\", \"history\": [ ] }");

  Outcome<std::string> reply = ask(service(server.endpoint()), payload);

  ASSERT_TRUE(reply.ok()) << reply.error();
  EXPECT_EQ(reply.value(), "Cut the first line.");
  std::vector<ReceivedRequest> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string body = R"({"history":[],"notes":{"characters":[],"plot":""},"passage":")" + passage +
                           R"(","question":"Why?"})";
  EXPECT_EQ(requests[0].request_line, "POST /ask HTTP/1.1");
  EXPECT_EQ(requests[0].body, body);
  const std::string host = server.endpoint().substr(8, server.endpoint().size() - 8 - 4);
  // The map is the whole header set, so the client may add no header beyond these five.
  const std::map<std::string, std::string> headers = {{"accept", "*/*"},
                                                      {"authorization", "Bearer " + token},
                                                      {"content-length", std::to_string(body.size())},
                                                      {"content-type", "application/json"},
                                                      {"host", host}};
  EXPECT_EQ(requests[0].headers, headers);
}

TEST_F(AskCoach, APayloadOf64000BytesIsSentAndOneByteMoreIsRefusedBeforeTheConnectionFileIsRead) {
  TlsTestServer server(TestCertificate::shared(), http_response(200, R"({"answer":"Fine."})"));
  const std::string wrapper = R"({"question":""})";
  // The wrapper's bytes plus the question's characters make exactly 64,000 bytes of compact JSON;
  // too_large is one byte more.
  const nlohmann::json largest = {{"question", std::string(64'000 - wrapper.size(), 'q')}};
  const nlohmann::json too_large = {{"question", std::string(64'001 - wrapper.size(), 'q')}};
  const std::string too_long =
      "The passage, notes or discussion are too long. Select a shorter passage or start a fresh discussion.";

  ASSERT_TRUE(ask(service(server.endpoint()), largest).ok());
  EXPECT_EQ(server.requests().at(0).body.size(), 64'000u);
  EXPECT_EQ(ask(service(server.endpoint()), too_large).error(), too_long);
  // The refusal repeats after the connection file is removed, which shows that the size is checked
  // before the file is read.
  std::filesystem::remove(data_dir_ / "coach-access.json");
  EXPECT_EQ(ask(service(server.endpoint()), too_large).error(), too_long);
  EXPECT_EQ(ask(service(server.endpoint())).error(),
            "Connect this Mac first: run npm run coach:connect in the Marlowen folder.");
  // A three-character token parses but fails the length check, so it gets the invalid text rather
  // than the unreadable one.
  write_connection(R"({"token":"abc"})");
  EXPECT_EQ(ask(service(server.endpoint())).error(),
            "The writing-support connection is invalid. Run npm run coach:connect again.");
  // Only the first, accepted payload reached the server; every refusal happened before any
  // connection was made.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(AskCoach, ServerBehavioursGiveTheirTextsAndNeverTheToken) {
  // The response promises 100 body bytes but sends only the start of the JSON. The response has
  // therefore begun when the connection stalls or closes.
  const std::string head_of_partial = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"answer\":";
  // The response declares 200,000 bytes, sends 128,001 and then stalls. The client must refuse it
  // once the body passes 128,000 bytes, without waiting for the rest or for the time-out.
  const std::string oversized = "HTTP/1.1 200 OK\r\nContent-Length: 200000\r\n\r\n" + std::string(128'001, ' ');
  struct Case {
    const char* name;
    std::string response;
    TlsTestServer::Then then;
    std::string expected;  // the answer, or the failure text
    bool ok;
  };
  const Case cases[] = {
      {"answer of exactly 128,000 bytes", http_response(200, padded_answer_body(128'000)), TlsTestServer::Then::close,
       "Trust the reader.", true},
      {"answer one byte over 128,000", http_response(200, padded_answer_body(128'001)), TlsTestServer::Then::close,
       "The answer was too large to display. Please try a shorter question.", false},
      {"oversized answer refused before the rest arrives", oversized, TlsTestServer::Then::stall,
       "The answer was too large to display. Please try a shorter question.", false},
      {"no response within the time-out", "", TlsTestServer::Then::stall, send_failure("The request timed out"), false},
      {"time-out while the body is read", head_of_partial, TlsTestServer::Then::stall,
       "The answer was interrupted. Please try again.", false},
      {"connection closed mid-body", head_of_partial, TlsTestServer::Then::close,
       "The answer was interrupted. Please try again.", false},
      {"connection closed without a response", "", TlsTestServer::Then::close,
       send_failure("The request could not be sent"), false},
      {"service's own error", http_response(401, R"({"error":"This connection has been revoked."})"),
       TlsTestServer::Then::close, "This connection has been revoked.", false},
      {"redirect not followed", http_response(302, R"({"error":"Moved."})", "Location: /elsewhere\r\n"),
       TlsTestServer::Then::close, "Moved.", false},
      {"redirect without a JSON body", http_response(302, "", "Location: /ask\r\n"), TlsTestServer::Then::close,
       "Writing support returned an unreadable answer.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TlsTestServer server(TestCertificate::shared(), c.response, c.then);
    // A 1.5-second total time-out keeps the stalling cases short. The no-response case and the
    // mid-body stall both end by this time-out but give different texts, because headers arrived
    // only in the second.
    Outcome<std::string> reply = ask(service(server.endpoint(), 1500ms));
    ASSERT_EQ(reply.ok(), c.ok);
    EXPECT_EQ(reply.ok() ? reply.value() : reply.error(), c.expected);
    if (!reply.ok()) {
      // Every failure text is searched for the token, so no failure path may echo the credentials.
      EXPECT_EQ(reply.error().find(token), std::string::npos);
    }
    // Each server gets exactly one request, so the client neither retries nor follows the 302's
    // Location.
    EXPECT_EQ(server.requests().size(), 1u);
  }
}

TEST_F(AskCoach, ConnectionFailuresGiveTheirReasons) {
  TlsTestServer untrusted(TestCertificate::shared(), http_response(200, R"({"answer":"x"})"));
  SilentListener silent;
  std::string plain_http = untrusted.endpoint();
  // Replacing the first five characters, "https", with "http" keeps the host and port but uses a
  // scheme outside the client's HTTPS-only protocol list.
  plain_http.replace(0, 5, "http");
  CoachService shipped_roots = service(untrusted.endpoint());
  // This is the same server checked against the shipped roots instead of the test certificate, so
  // its certificate does not verify.
  shipped_roots.root_certificates = std::string(root_certificates());
  struct Case {
    const char* name;
    CoachService to;
    std::string reason;
  };
  // The handshake case sets a 400 ms connect time-out under the 5 s total, so the connect limit is
  // what expires.
  const Case cases[] = {
      {"nothing listening", service(testing::closed_endpoint()), "The network connection failed"},
      {"certificate not from a trusted root", shipped_roots, "The network connection failed"},
      {"handshake never answered", service(silent.endpoint(), 5s, 400ms), "The request timed out"},
      {"plain HTTP address", service(plain_http), "The request could not be sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome<std::string> reply = ask(c.to);
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error(), send_failure(c.reason));
    EXPECT_EQ(reply.error().find(token), std::string::npos);
  }
  // The untrusted server never received a request: neither the plain HTTP address nor the failed
  // verification got as far as sending one.
  EXPECT_TRUE(untrusted.requests().empty());
}

// Questions start as the dispatcher starts them, one task each on the async runtime's workers:
// more questions waiting on a silent service than there are workers leave another task free to run.
TEST_F(AskCoach, QuestionsWaitingOnTheServiceHoldBackNoOtherTask) {
  SilentListener silent;
  // Uses GLib's processor count plus one, taken to exceed the runtime's workers as the comment
  // above requires.
  const std::size_t questions = g_get_num_processors() + 1;
  struct Tally {
    std::mutex mutex;
    std::vector<std::string> answers;
    std::promise<void> all_answered;
    std::promise<std::size_t> answered_when_other_ran;
  };
  auto tally = std::make_shared<Tally>();
  for (std::size_t i = 0; i < questions; ++i) {
    // Each spawned task only hands its question to ask_coach_service_detached and returns. The 2 s
    // connect time-out against the silent listener bounds each question's wait.
    shell::AsyncRuntime::get().spawn([=, data_dir = data_dir_, to = service(silent.endpoint(), 5s, 2s)] {
      ask_coach_service_detached(data_dir, question, to, [=](Outcome<std::string> reply) {
        std::lock_guard lock(tally->mutex);
        tally->answers.push_back(reply.ok() ? reply.value() : reply.error());
        if (tally->answers.size() == questions) tally->all_answered.set_value();
      });
    });
  }
  // This task records how many answers had arrived when it ran. Zero shows that it ran while every
  // question was still waiting, not after finished questions freed workers.
  shell::AsyncRuntime::get().spawn([tally] {
    std::lock_guard lock(tally->mutex);
    tally->answered_when_other_ran.set_value(tally->answers.size());
  });

  EXPECT_EQ(tally->answered_when_other_ran.get_future().get(), 0u);
  // The 30 s bound keeps the test from hanging if a handler never runs. Each question should fail
  // by its 2 s connect time-out well before then.
  ASSERT_EQ(tally->all_answered.get_future().wait_for(30s), std::future_status::ready);
  // One timed-out text per question shows that each handler ran exactly once.
  EXPECT_EQ(tally->answers, std::vector<std::string>(questions, send_failure("The request timed out")));
}

}  // namespace
}  // namespace tessaline::coach
