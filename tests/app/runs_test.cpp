// The test and counter buttons, long runs with their progress dialog, and the clear buttons, on
// the real window.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/handlers.h"
#include "dialog_user.h"
#include "window_fixture.h"

namespace pltl {
namespace {

using namespace gui;

// A disjunction of every two of the letters a to p: 120 lines, and the counter runs for seconds
// before the node bound stops it.
std::string manyBranches() {
  std::string set;
  for (char a = 'a'; a <= 'p'; ++a)
    for (char b = a + 1; b <= 'p'; ++b) set += std::string("  ") + a + " | " + b + "\n";
  return set;
}

const std::string kCountOfEmpty =
    "The tableau for Set has:\n\t1 open branches and\n\t0 closed branches. \n\n";
const std::string kUnsatisfiable = "Set is Unsatisfiable\n\n";

TEST_F(WindowTest, TestButtonsInsertTheirTextAtTheResultsCursor) {
  const std::string model = runSetTest(SetTest::satisfiability, "  a & b\n  - c\n").results;
  ASSERT_TRUE(model.starts_with("This is a model of Set:\n\n")) << model;
  ASSERT_TRUE(model.ends_with("\n\n")) << model;
  const std::string countOfOne = runSetTest(SetTest::branchCounter, "  a | b\n").results;
  const struct {
    const char* set;
    GtkWidget* button;
    int cursor;  // where the user puts the Results cursor first, or -1
    std::string inserted;
  } steps[] = {
      {"", w.branchCounterButton, -1, kCountOfEmpty},
      {"  a\n  - a\n", w.satTestButton, -1, kUnsatisfiable},
      {"  a\n  - a\n", w.satTestButton, -1, kUnsatisfiable},  // the same text once more
      {"  a & b\n  - c\n", w.satTestButton, 0, model},
      {"  a | b\n  a | b\n", w.branchCounterButton, 3, countOfOne},  // a repeat counts once
  };
  std::string expected;
  std::size_t cursor = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(gtk_button_get_label(GTK_BUTTON(step.button))) + " on '" + step.set +
                 "'");
    gtk_text_buffer_set_text(w.setBuffer, step.set, -1);
    if (step.cursor >= 0) {
      placeCursor(w.resultsBuffer, step.cursor);
      cursor = step.cursor;
    }
    runToTheEnd(step.button);
    expected.insert(cursor, step.inserted);
    cursor += step.inserted.size();
    EXPECT_EQ(text(w.resultsBuffer), expected);
    EXPECT_EQ(text(w.setBuffer), step.set);
    EXPECT_EQ(labelText(w.messageLabel), " ");
  }
}

TEST_F(WindowTest, SetLineWithoutParseRefusesTheRunAndIsNamed) {
  const struct {
    const char* typed;  // into the entry first, or null
    const char* set;
    GtkWidget* button;
    const char* label;
    bool inserted;
  } steps[] = {
      {"& a", "  a\n\n  b\n", w.satTestButton, "PARSING ERROR ON SET LINE 2", false},
      {nullptr, "\tb\n", w.branchCounterButton, "PARSING ERROR ON SET LINE 1", false},
      {nullptr, "  a\n  b\n  (a)\n", w.satTestButton, "PARSING ERROR ON SET LINE 3", false},
      {nullptr, "  a\n", w.branchCounterButton, "", true},
      {"& a", "  a\n", w.satTestButton, "PARSING ERROR", true},  // not a message of a run
  };
  std::size_t resultsLength = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string("'") + step.set + "'");
    if (step.typed) type(step.typed);
    gtk_text_buffer_set_text(w.setBuffer, step.set, -1);
    runToTheEnd(step.button);
    EXPECT_EQ(labelText(w.messageLabel), step.label);
    EXPECT_EQ(text(w.setBuffer), step.set);
    const std::size_t length = text(w.resultsBuffer).size();
    EXPECT_EQ(length > resultsLength, step.inserted);
    resultsLength = length;
  }
}

TEST_F(WindowTest, ClearButtonsEmptyTheirBuffersOnly) {
  const struct {
    GtkWidget* button;
    const char* set;
    const char* results;
  } cases[] = {
      {w.clearSetButton, "", "Set is Unsatisfiable\n\n"},
      {w.clearResultsButton, "  a\n  - a\n", ""},
      {w.clearAllButton, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(gtk_button_get_label(GTK_BUTTON(c.button)));
    for (bool filled : {true, false}) {
      gtk_text_buffer_set_text(w.setBuffer, filled ? "  a\n  - a\n" : c.set, -1);
      gtk_text_buffer_set_text(w.resultsBuffer, filled ? "Set is Unsatisfiable\n\n" : c.results,
                               -1);
      gtk_entry_set_text(GTK_ENTRY(w.formulaEntry), "& b");
      gtk_label_set_text(GTK_LABEL(w.messageLabel), "PARSING ERROR ON FILE");
      gtk_button_clicked(GTK_BUTTON(c.button));
      EXPECT_EQ(text(w.setBuffer), c.set);
      EXPECT_EQ(text(w.resultsBuffer), c.results);
      EXPECT_EQ(entryText(w.formulaEntry), "& b");
      EXPECT_EQ(labelText(w.messageLabel), "PARSING ERROR ON FILE");
    }
  }
  // An emptied buffer takes the next text at its start.
  gtk_text_buffer_set_text(w.setBuffer, "  a\n", -1);
  gtk_button_clicked(GTK_BUTTON(w.clearSetButton));
  type("b");
  EXPECT_EQ(text(w.setBuffer), "  b\n");
}

// Every window shown while it is installed.
class ShownWindows {
 public:
  ShownWindows()
      : hook_(g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, record,
                                         this, nullptr)) {}
  ~ShownWindows() { g_signal_remove_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), hook_); }
  std::vector<std::string> titles;

 private:
  static gboolean record(GSignalInvocationHint*, guint, const GValue* params, gpointer self) {
    GObject* widget = static_cast<GObject*>(g_value_get_object(&params[0]));
    if (GTK_IS_WINDOW(widget)) {
      const char* title = gtk_window_get_title(GTK_WINDOW(widget));
      static_cast<ShownWindows*>(self)->titles.push_back(title ? title : "");
    }
    return TRUE;
  }
  gulong hook_;
};

TEST_F(WindowTest, QuickRunShowsNoProgressDialog) {
  showAndMap();
  ShownWindows shown;
  gtk_text_buffer_set_text(w.setBuffer, "  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n  - b\n", -1);
  runToTheEnd(w.satTestButton);
  runToTheEnd(w.branchCounterButton);
  pump();
  EXPECT_EQ(shown.titles, std::vector<std::string>{});
  EXPECT_NE(text(w.resultsBuffer), "");
}

// The progress dialog of the window's run, once it is on screen.
GtkWidget* progressDialog(GtkWidget* mainWindow) {
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* l = windows; l; l = l->next)
    if (GTK_IS_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)) &&
        gtk_window_get_transient_for(GTK_WINDOW(l->data)) == GTK_WINDOW(mainWindow))
      found = GTK_WIDGET(l->data);
  g_list_free(windows);
  return found;
}

// The number of tableau nodes that the progress bar shows, or -1.
long long shownNodes(GtkWidget* dialog) {
  GtkWidget* bar = findWidget(dialog, [](GtkWidget* w) { return GTK_IS_PROGRESS_BAR(w); });
  const char* shown = bar ? gtk_progress_bar_get_text(GTK_PROGRESS_BAR(bar)) : nullptr;
  long long nodes = -1;
  if (shown && std::sscanf(shown, "%lld tableau nodes", &nodes) != 1) nodes = -1;
  return nodes;
}

void closeFromFrame(GtkWidget* window) {
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  event->any.window = GDK_WINDOW(g_object_ref(window->window));
  event->any.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

TEST_F(WindowTest, LongRunShowsProgressBlocksTheOtherHandlersAndCancels) {
  showAndMap();
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "Cancel button" : "dialog closed");
    gtk_text_buffer_set_text(w.setBuffer, manyBranches().c_str(), -1);
    gtk_text_buffer_set_text(w.resultsBuffer, "earlier\n", -1);
    gtk_label_set_text(GTK_LABEL(w.messageLabel), " ");
    gtk_button_clicked(GTK_BUTTON(w.branchCounterButton));
    ASSERT_TRUE(pumpUntil([&] { return progressDialog(w.mainWindow) != nullptr; }))
        << "no progress dialog";
    GtkWidget* dialog = progressDialog(w.mainWindow);
    bool destroyed = false;
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer flag) {
                       *static_cast<bool*>(flag) = true;
                     }),
                     &destroyed);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Branch Counter");
    EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(dialog)));  // the main window can be closed
    EXPECT_NE(findLabel(dialog, "Branch Counter"), nullptr);
    GtkWidget* cancel = findWidget(dialog, [](GtkWidget* w) {
      return GTK_IS_BUTTON(w) && gtk_button_get_label(GTK_BUTTON(w)) &&
             std::string(gtk_button_get_label(GTK_BUTTON(w))) == "Cancel";
    });
    ASSERT_NE(cancel, nullptr);
    long long first = -1;
    ASSERT_TRUE(pumpUntil([&] { return (first = shownNodes(dialog)) > 0; })) << "no node count";
    ASSERT_TRUE(pumpUntil([&] { return shownNodes(dialog) > first; })) << "the count stands";

    {
      DialogUser watchdog({{DialogUser::Act::cancel}});  // would end a file dialog opened here
      type("b");
      for (GtkWidget* button : {w.loadButton, w.saveButton, w.clearSetButton, w.satTestButton,
                                w.branchCounterButton, w.clearResultsButton, w.clearAllButton})
        gtk_button_clicked(GTK_BUTTON(button));
      pump();
      EXPECT_EQ(watchdog.met(), std::vector<std::string>{});
    }
    EXPECT_TRUE(runUnderWay(w.mainWindow));
    EXPECT_EQ(text(w.setBuffer), manyBranches());
    EXPECT_EQ(text(w.resultsBuffer), "earlier\n");
    EXPECT_EQ(entryText(w.formulaEntry), "b");
    EXPECT_EQ(labelText(w.messageLabel), " ");

    if (byButton)
      gtk_button_clicked(GTK_BUTTON(cancel));
    else
      closeFromFrame(dialog);
    ASSERT_TRUE(pumpUntil([&] { return !runUnderWay(w.mainWindow); })) << "not cancelled";
    const std::string results = text(w.resultsBuffer);
    EXPECT_TRUE(results.starts_with("earlier\nNo answer: ")) << results;
    EXPECT_NE(results.find("cancelled"), std::string::npos) << results;
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(labelText(w.messageLabel), " ");
    gtk_entry_set_text(GTK_ENTRY(w.formulaEntry), "");

    gtk_button_clicked(GTK_BUTTON(w.clearResultsButton));  // the handlers act again
    EXPECT_EQ(text(w.resultsBuffer), "");
  }
}

TEST_F(WindowTest, ClosingTheWindowStopsTheRunAndDropsItsResult) {
  showAndMap();
  gtk_text_buffer_set_text(w.setBuffer, manyBranches().c_str(), -1);
  gtk_button_clicked(GTK_BUTTON(w.branchCounterButton));
  ASSERT_TRUE(pumpUntil([&] { return progressDialog(w.mainWindow) != nullptr; }));
  bool dialogDestroyed = false;
  g_signal_connect(progressDialog(w.mainWindow), "destroy",
                   G_CALLBACK(+[](GtkWidget*, gpointer flag) { *static_cast<bool*>(flag) = true; }),
                   &dialogDestroyed);
  GtkTextBuffer* results = GTK_TEXT_BUFFER(g_object_ref(w.resultsBuffer));
  GtkWidget* label = GTK_WIDGET(g_object_ref(w.messageLabel));
  destroyWindow();  // returns once the worker has stopped
  pump();
  EXPECT_EQ(text(results), "");
  EXPECT_EQ(labelText(label), " ");
  EXPECT_TRUE(dialogDestroyed);
  g_object_unref(label);
  g_object_unref(results);
}

}  // namespace
}  // namespace pltl
