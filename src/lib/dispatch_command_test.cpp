/*
 * Drives dispatch_command end to end with a FakeApp and a recording responder. Each test sends a
 * name and an argument text, waits for the single answer, and checks its success flag and text.
 * The app registers a SaveLock, account state and a StartupBookReply. The manuscript folder lies
 * under a per-process temporary XDG_DATA_HOME, so the book commands write real files, which SetUp
 * and TearDown clear. The tests cover exact name matching, the order of argument failures, refusal
 * of unreadable text, and the account, book and quit commands.
 */
#include "lib/dispatch_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "account/account_state.h"
#include "lib/command_args.h"
#include "lib/save_lock.h"
#include "lib/startup_book_reply.h"
#include "shell/ascii_reply.h"

namespace tessaline {
namespace {

namespace fs = std::filesystem;

struct Answer {
  bool ok;
  std::string text;
};

// Records the one answer; waits for answers that come from a task.
struct AnswerBox {
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<Answer> answer;

  // Task commands answer from a worker thread, so this blocks on the condition variable. After ten
  // seconds without an answer it returns a failure reading "no answer" rather than hanging.
  Answer wait() {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(10), [this] { return answer.has_value(); });
    return answer.value_or(Answer{false, "no answer"});
  }
};

class RecordingResponder : public shell::Responder {
 public:
  explicit RecordingResponder(std::shared_ptr<AnswerBox> box) : box_(std::move(box)) {}
  void answer_json(std::string json) override { set({true, std::move(json)}); }
  void answer_error(std::string text) override { set({false, std::move(text)}); }

 private:
  // The answer is stored under the mutex before notifying, so wait's predicate sees it.
  void set(Answer answer) {
    std::lock_guard lock(box_->mutex);
    box_->answer = std::move(answer);
    box_->changed.notify_all();
  }
  std::shared_ptr<AnswerBox> box_;
};

class FakeApp : public shell::AppHandle {
 public:
  FakeApp() {
    // These are the states the command bodies look up. startup_reply is the same object that
    // read_at_start later calls prepare on.
    states_.manage(std::make_shared<SaveLock>());
    states_.manage(std::make_shared<account::AccountState>());
    states_.manage(startup_reply);
  }
  const shell::StateRegistry& states() const override { return states_; }
  std::string_view identifier() const override { return "com.ardenholt.marlowen"; }
  bool request_exit(int code) override {
    requested_exit = code;
    return true;
  }
  void pre_exit_cleanup() override {}
  Status emit(std::string_view, std::string_view) override { return Done{}; }
  std::optional<int> requested_exit;
  // The start-up reading runs on the test's thread, so it is done when `read_at_start` returns.
  std::shared_ptr<StartupBookReply> startup_reply =
      std::make_shared<StartupBookReply>([](std::function<void()> work) { work(); });

  void read_at_start(const fs::path& folder) { startup_reply->prepare(states_.get<SaveLock>(), folder); }

 private:
  shell::StateRegistry states_;
};

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the folders of concurrent test processes apart. remove_all first clears
    // a folder left by a run that did not tear down.
    data_home_ = fs::temp_directory_path() / ("tessaline-dispatch-" + std::to_string(::getpid()));
    fs::remove_all(data_home_);
    fs::create_directories(data_home_);
    ::setenv("XDG_DATA_HOME", data_home_.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(data_home_); }

  // Dispatches and returns the answer; nullopt when the dispatcher declined the name.
  std::optional<Answer> send(const std::string& name, const std::string& args = "{}") {
    auto box = std::make_shared<AnswerBox>();
    // The responder is moved into the request. When dispatch_command declines the name, the
    // responder must still be in place, which shows the request was left unanswered.
    shell::CommandRequest request{name, args, &app_, std::make_unique<RecordingResponder>(box), nullptr};
    if (!dispatch_command(request)) {
      EXPECT_NE(request.responder, nullptr);
      return std::nullopt;
    }
    return box->wait();
  }

  // The data home, then the app identifier, then `manuscript`: this is where the test expects the
  // book commands to write.
  fs::path manuscript() const { return data_home_ / "com.ardenholt.marlowen" / "manuscript"; }

  FakeApp app_;
  fs::path data_home_;
};

const char* kBook =
    R"({"title":"Untitled book","chapters":[{"id":"c1","title":"Chapter 1","content":"Call me"}],"activeId":"c1","revision":0})";

// The bridge's text for an absent key, as CommandArgs::member builds it.
std::string missing(const std::string& key, const std::string& command) {
  return "invalid args `" + key + "` for command `" + command + "`: command " + command + " missing required key " + key;
}

TEST_F(Dispatcher, MatchesTheElevenNamesExactly) {
  // Case changes, a trailing space, camel case, the empty name and a shell event name are all
  // declined, since the table compares names exactly.
  for (const char* other : {"Load_book", "LOAD_BOOK", "load_book ", "loadBook", "", "shell:event|listen"}) {
    EXPECT_FALSE(send(other).has_value()) << other;
  }
}

TEST_F(Dispatcher, ArgumentFailuresComeFirstInTheirFixedOrder) {
  struct Case {
    const char* command;
    std::string args;
    std::string expected;
  };
  const std::string u8 = "expected u8";
  // Within each command the cases follow which fault wins: trailing text before any member, then
  // fileName, then source, then a missing source or book. For [1,256,-1] only 256 is named,
  // because read_bytes keeps the first fault and still reads the rest.
  const Case cases[] = {
      {"save_book", "{}", missing("book", "save_book")},
      {"save_book", R"({"book":5})", "invalid args `book` for command `save_book`: invalid type: integer `5`, expected struct Book"},
      {"save_book", R"({"book":{"title":"\ud800"}})",
       "invalid args `book` for command `save_book`: unexpected end of hex escape at line 1 column 25"},
      {"import_book", R"({"fileName":"a.md","source":[1],"book":{}} x)",
       "invalid args `fileName` for command `import_book`: trailing characters at line 1 column 44"},
      {"import_book", R"({"fileName":7,"source":[1],"book":null})",
       "invalid args `fileName` for command `import_book`: invalid type: integer `7`, expected a string"},
      {"import_book", R"({"fileName":"a.md","source":[1,256,-1],"book":null})",
       "invalid args `source` for command `import_book`: invalid value: integer `256`, " + u8},
      {"import_book", R"({"fileName":"a.md","source":[-1],"book":null})",
       "invalid args `source` for command `import_book`: invalid value: integer `-1`, " + u8},
      {"import_book", R"({"fileName":"a.md","source":[1.5],"book":null})",
       "invalid args `source` for command `import_book`: invalid type: floating point `1.5`, " + u8},
      {"import_book", R"({"fileName":"a.md","source":[[1]],"book":null})",
       "invalid args `source` for command `import_book`: invalid type: sequence, " + u8},
      {"import_book", R"({"fileName":"a.md","source":"abc","book":null})",
       "invalid args `source` for command `import_book`: invalid type: string \"abc\", expected a sequence"},
      {"import_book", R"({"fileName":"a.md","book":null})", missing("source", "import_book")},
      {"import_book", R"({"fileName":"a.md","source":[1,2]})", missing("book", "import_book")},
      {"account_begin", R"({"verifier":"v"})", missing("nonce", "account_begin")},
      {"account_begin", R"({"nonce":"n","verifier":false})",
       "invalid args `verifier` for command `account_begin`: invalid type: boolean `false`, expected a string"},
      {"proofread", R"({"text":"Call me"})", missing("language", "proofread")},
      {"proofread", R"({"language":"en_GB","text":null})",
       "invalid args `text` for command `proofread`: invalid type: null, expected a string"},
      {"ask_coach", "{}", missing("payload", "ask_coach")},
  };
  for (const Case& c : cases) {
    auto answer = send(c.command, c.args);
    ASSERT_TRUE(answer.has_value()) << c.command;
    EXPECT_FALSE(answer->ok) << c.command << " " << c.args;
    EXPECT_EQ(answer->text, c.expected) << c.args;
  }
  // Every refused argument must stop its command before the app's data folder exists.
  EXPECT_FALSE(fs::exists(data_home_ / "com.ardenholt.marlowen")) << "a failed argument touched the disk";
}

TEST_F(Dispatcher, CommandsWithoutArgumentsRefuseATextThatIsNotOneObject) {
  // These commands read no argument, so run calls CommandArgs::check first. The four-character
  // string keeps its NUL, which leaves trailing text after `{}`.
  const std::pair<const char*, std::string> cases[] = {
      {"quit_app", "{}}"},
      {"load_book", R"({"a":])"},
      {"account_finish", std::string("{}\0x", 4)},
  };
  for (const auto& [command, args] : cases) {
    auto answer = send(command, args);
    EXPECT_FALSE(answer->ok) << command;
    EXPECT_EQ(answer->text, CommandArgs::check(args).error()) << command;
    EXPECT_NE(answer->text.find(" at line 1 column "), std::string::npos) << answer->text;
  }
  // requested_exit stays unset, so quit_app's body never ran.
  EXPECT_FALSE(app_.requested_exit.has_value());
  EXPECT_FALSE(fs::exists(data_home_ / "com.ardenholt.marlowen")) << "a refused text touched the disk";
}

// With no account service configured, status reports disconnected and sign-out answers null. Begin
// and finish both fail with the same text, and finish, which runs as a task, fails the same way
// twice.
TEST_F(Dispatcher, AccountCommands) {
  EXPECT_EQ(send("account_status")->text, R"({"connected":false})");
  auto signed_out = send("account_sign_out");
  EXPECT_TRUE(signed_out->ok);
  EXPECT_EQ(signed_out->text, "null");
  EXPECT_EQ(send("account_status")->text, R"({"connected":false})");
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto finish = send("account_finish");
    EXPECT_FALSE(finish->ok);
    EXPECT_EQ(finish->text, "Account service not configured.");
  }
  auto begin = send("account_begin", R"({"nonce":"n","verifier":"v"})");
  EXPECT_FALSE(begin->ok);
  EXPECT_EQ(begin->text, "Account service not configured.");
}

TEST_F(Dispatcher, BookCommandsReachTheManuscriptFolder) {
  // The location is answered as a JSON string holding the path.
  EXPECT_EQ(send("manuscript_location")->text, "\"" + manuscript().string() + "\"");
  EXPECT_EQ(send("load_book")->text, "null");
  auto saved = send("save_book", std::string(R"({"book":)") + kBook + "}");
  ASSERT_TRUE(saved->ok) << saved->text;
  // Saving the book at revision 0 answers it at revision 1 and writes the folder revision-1. A
  // later load then answers exactly the saved text.
  EXPECT_NE(saved->text.find(R"("revision":1)"), std::string::npos);
  EXPECT_TRUE(fs::exists(manuscript() / "revision-1"));
  auto loaded = send("load_book");
  EXPECT_EQ(loaded->text, saved->text);
}

const char* kCurlyBook =
    R"({"title":"Untitled book","chapters":[{"id":"c1","title":"Chapter 1","content":"Call me — ’tis"}],"activeId":"c1","revision":0})";

// The save is read at start, and then its chapter file is overwritten on disk. The first load
// still answers the book read at start, while the second reads the changed file.
TEST_F(Dispatcher, TheBookReadAtStartAnswersTheFirstLoadOnly) {
  auto saved = send("save_book", std::string(R"({"book":)") + kCurlyBook + "}");
  ASSERT_TRUE(saved->ok) << saved->text;
  app_.read_at_start(manuscript());
  // A revision is never changed once in place: what was read stands for it.
  std::ofstream(manuscript() / "revision-1" / "c1.md") << "Changed";
  auto first = send("load_book");
  EXPECT_EQ(shell::ascii_reply(first->text), shell::ascii_reply(saved->text));
  auto second = send("load_book");
  EXPECT_NE(second->text.find(R"("content":"Changed")"), std::string::npos) << second->text;
}

TEST_F(Dispatcher, TheBookReadAtStartGivesWayToALaterSave) {
  ASSERT_TRUE(send("save_book", std::string(R"({"book":)") + kBook + "}")->ok);
  app_.read_at_start(manuscript());
  std::string next = kCurlyBook;
  // Replacing 12 characters turns `"revision":0` into `"revision":1`, so this save follows the
  // first one. The load then answers this later save, not the book read at start.
  next.replace(next.find(R"("revision":0)"), 12, R"("revision":1)");
  auto saved = send("save_book", R"({"book":)" + next + "}");
  ASSERT_TRUE(saved->ok) << saved->text;
  EXPECT_EQ(send("load_book")->text, saved->text);
}

TEST_F(Dispatcher, QuitAppAsksTheLoopToExitWithZero) {
  // quit_app answers null and asks for exit code zero through request_exit.
  auto answer = send("quit_app");
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->text, "null");
  EXPECT_EQ(app_.requested_exit, 0);
}

}  // namespace
}  // namespace tessaline
