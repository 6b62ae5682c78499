#include "support/web_scenarios.h"

#include <gtest/gtest.h>

#include <set>

std::string WithServer(const std::string& text, const HttpTestServer& server) {
  const std::string address = server.url(QString()).toStdString();
  std::string out = text;
  const std::string mark = "{SERVER}";
  for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + address.size()))
    out.replace(at, mark.size(), address);
  return out;
}

namespace {

void RunWebScenario(const WebScenario& row) {
#if defined(__SANITIZE_ADDRESS__)
  if (!row.notUnderAddressSanitizer.empty()) GTEST_SKIP() << row.notUnderAddressSanitizer;
#endif
  HttpTestServer server;
  for (const auto& [target, response] : row.pages) server.serve(target, response);
  for (const auto& [target, response] : row.retrieverPages) server.serveTo("vb wininet", target, response);
  DriveScenario scenario;
  scenario.name = row.name;
  scenario.script = WithServer(row.script, server);
  scenario.out = WithServer(row.out, server);
  scenario.exitCode = row.exitCode;
  const std::string options = WithServer(row.options, server);
  scenario.setup = [options](const AppDir& app) {
    WriteBytes(app.file(QStringLiteral("options.qdat")), QByteArray::fromStdString(options));
  };
  if (row.check) {
    scenario.check = [&](const AppDir& app, const DriveResult& r) { row.check(server, app, r); };
  }
  RunScenario(scenario);
}

class WebScenarioTest : public ::testing::Test {
 public:
  explicit WebScenarioTest(WebScenario row) : row_(std::move(row)) {}
  void TestBody() override { RunWebScenario(row_); }

 private:
  WebScenario row_;
};

}  // namespace

bool RegisterWebScenarios(const char* suite, const std::vector<WebScenario>& table) {
  std::set<std::string> taken;
  for (const WebScenario& row : table) {
    std::string name = ScenarioTestName(row.name);
    for (int n = 2; taken.count(name); ++n) name = ScenarioTestName(row.name) + std::to_string(n);
    taken.insert(name);
    ::testing::RegisterTest(suite, name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [row]() -> ::testing::Test* { return new WebScenarioTest(row); });
  }
  return true;
}
