#pragma once
// End-to-end rows against a real HTTP server: for each row the test process
// starts an HttpTestServer on 127.0.0.1 with the row's pages, then runs the
// driver. "{SERVER}" in the row's options, script and expected output stands
// for the server's "http://127.0.0.1:PORT"; "{APP}" for the application
// folder. The options go into "options.qdat" in the application folder
// before the driver starts, so the program's presets and endpoints point at
// the server.
#include <QByteArray>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/drive_runner.h"
#include "support/http_test_server.h"

struct WebScenario {
  std::string name;
  std::vector<std::pair<QByteArray, HttpResponse>> pages;  // request target, response
  std::string options;
  std::string script;
  std::string out = {};  // without `check`, the output must be this exactly
  int exitCode = 0;
  // Looks at the server (what it was asked) and the driver's output.
  std::function<void(const HttpTestServer&, const AppDir&, const DriveResult&)> check = {};
  // Responses for the program's own downloads (User-Agent "vb wininet")
  // only: a silent or huge page there while the web view, asking for the
  // same address, gets the plain page and leaves nothing loading.
  std::vector<std::pair<QByteArray, HttpResponse>> retrieverPages = {};
  // Why the row cannot run under AddressSanitizer (empty: it runs there too).
  std::string notUnderAddressSanitizer = {};
};

// Replaces "{SERVER}" with the server's address.
std::string WithServer(const std::string& text, const HttpTestServer& server);

bool RegisterWebScenarios(const char* suite, const std::vector<WebScenario>& table);

// WEB_SCENARIOS(Suite, {rows}): every row a test of its own, named after it.
#define WEB_SCENARIOS(suite, ...)                                                          \
  [[maybe_unused]] static const bool VARNELLO_CONCAT(suite##_web_registered_, __LINE__) = \
      RegisterWebScenarios(#suite, __VA_ARGS__)
