// The undo history of a document keeps to the budget of the options file.
#include <gtest/gtest.h>

#include "support/drive_runner.h"

namespace {

// Two steps: typing "abc", then "x" over the "a".
constexpr const char* kTwoSteps = "type abc\nselect 0 1\ntype x\nkey Ctrl+Z\nkey Ctrl+Z\ndump text\n";

void BudgetOf(const AppDir& app, const char* bytes) {
  WriteBytes(app.file(QStringLiteral("options.qdat")), QByteArray("undo-budget-bytes = ") + bytes + "\n");
}

}  // namespace

DRIVE_SCENARIOS_AFTER(DocumentUndoBudget, "menu dfgsfdyhaddfj\n", {
          {"by default both steps undo", kTwoSteps, "\n"},
          {"a budget of nothing keeps the newest step only", kTwoSteps, "abc\n", 0,
           [](const AppDir& app) { BudgetOf(app, "0"); }},
          {"a budget that does not read leaves the default", kTwoSteps, "\n", 0,
           [](const AppDir& app) { BudgetOf(app, "lots"); }},
      });
