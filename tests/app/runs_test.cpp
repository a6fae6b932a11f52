// The test and counter buttons, long runs with their progress dialog, and the clear buttons, on
// the real window.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/engine_thread.h"
#include "app/handlers.h"
#include "dialog_user.h"
#include "window_fixture.h"

namespace pltl {
namespace {

using namespace gui;

// A disjunction of every two of the letters a to p: 120 lines, whose count would go on until the
// time bound of a minute; the tests cancel it.
std::string manyBranches() {
  // The inner loop starts one letter after the outer, so each unordered pair comes once: 15 lines
  // for a, 14 for b, down to 1 for o and none for p, and 15 + 14 + ... + 1 = 120.
  std::string set;
  for (char a = 'a'; a <= 'p'; ++a)
    for (char b = a + 1; b <= 'p'; ++b) set += std::string("  ") + a + " | " + b + "\n";
  return set;
}

// The Results text that the branch counter gives for an empty Set: one open branch and no closed
// ones, followed by a blank line.
const std::string kCountOfEmpty =
    "The tableau for Set has:\n\t1 open branches and\n\t0 closed branches. \n\n";
// The Results text of the satisfiability test for a Set such as "a" with "- a", whose lines
// contradict each other.
const std::string kUnsatisfiable = "Set is Unsatisfiable\n\n";

TEST_F(WindowTest, TestButtonsInsertTheirTextAtTheResultsCursor) {
  // The model comes from runSetTest, outside the window, so only its framing is checked here; the
  // window's run must then insert exactly that text.
  const std::string model = runSetTest(SetTest::satisfiability, "  a & b\n  - c\n").results;
  ASSERT_TRUE(model.starts_with("This is a model of Set:\n\n")) << model;
  ASSERT_TRUE(model.ends_with("\n\n")) << model;
  // Counted from "  a | b" given once, so the last step shows that the same line given twice
  // inserts the same text.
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
  // These mirror the Results buffer: where no cursor is placed, each insertion lands where the
  // previous one ended. Trace: the first three texts go at 0 and then after each other; the fourth
  // step moves to 0 and puts the model first; the fifth moves to 3, after "Thi" of the model, and
  // splits it there.
  std::string expected;
  std::size_t cursor = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(gtk_button_get_label(GTK_BUTTON(step.button))) + " on '" + step.set +
                 "'");
    // Replacing the Set text here leaves the Results buffer and its cursor as the earlier steps
    // left them.
    gtk_text_buffer_set_text(w.setBuffer, step.set, -1);
    if (step.cursor >= 0) {
      placeCursor(w.resultsBuffer, step.cursor);
      cursor = step.cursor;
    }
    // The checks below read the buffers only after the run has finished.
    runToTheEnd(step.button);
    expected.insert(cursor, step.inserted);
    cursor += step.inserted.size();
    EXPECT_EQ(text(w.resultsBuffer), expected);
    // A run reads the Set but never rewrites it.
    EXPECT_EQ(text(w.setBuffer), step.set);
    // A successful run leaves the message label at a single space.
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
  // The length after each step is compared with the one before it, so a refused run must leave
  // Results exactly as long as it was.
  std::size_t resultsLength = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string("'") + step.set + "'");
    // Steps one and five first type a formula that does not parse, so the label already holds an
    // error before the click. The run replaces it in step one; in step five the run parses and
    // that typing error stays.
    if (step.typed) type(step.typed);
    gtk_text_buffer_set_text(w.setBuffer, step.set, -1);
    runToTheEnd(step.button);
    EXPECT_EQ(labelText(w.messageLabel), step.label);
    EXPECT_EQ(text(w.setBuffer), step.set);
    const std::size_t length = text(w.resultsBuffer).size();
    // Step four parses, so its run inserts text; the three line errors insert nothing.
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
    // With filled, both buffers start full. Without it, they start already in the state the button
    // should leave, so clicking again must change nothing.
    for (bool filled : {true, false}) {
      gtk_text_buffer_set_text(w.setBuffer, filled ? "  a\n  - a\n" : c.set, -1);
      gtk_text_buffer_set_text(w.resultsBuffer, filled ? "Set is Unsatisfiable\n\n" : c.results,
                               -1);
      // The entry and the label are given text that no clear button may touch.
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
  // The expected text shows the line that type adds: two spaces, the formula and a line end.
  type("b");
  EXPECT_EQ(text(w.setBuffer), "  b\n");
}

// A disjunction nested 1000 brackets deep, as deep as the parser takes: the parser and the
// engine recurse once per level.
std::string deepSet() {
  // With 2 levels instead of 1000 the line would be "  a | ( a | ( b ) )\n": every opening bracket
  // follows "a | ".
  std::string line = "  ";
  for (int i = 0; i < 1000; ++i) line += "a | ( ";
  line += "b";
  for (int i = 0; i < 1000; ++i) line += " )";
  return line + "\n";
}

// Sets the stack that a new thread gets unless it asks for another; the old one comes back at the
// end of the scope.
class DefaultThreadStack {
 public:
  // The current default is saved first, so the destructor can put it back. The new default differs
  // from it in stack size alone.
  explicit DefaultThreadStack(std::size_t bytes) {
    pthread_getattr_default_np(&saved_);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
  }
  // saved_ was filled by pthread_getattr_default_np, so it is destroyed here once it has been
  // installed again.
  ~DefaultThreadStack() {
    pthread_setattr_default_np(&saved_);
    pthread_attr_destroy(&saved_);
  }
  // A copy would restore the same saved attributes twice and destroy them twice.
  DefaultThreadStack(const DefaultThreadStack&) = delete;
  DefaultThreadStack& operator=(const DefaultThreadStack&) = delete;

 private:
  pthread_attr_t saved_;
};

TEST_F(WindowTest, DeepSetRunsWhateverTheShellsStackLimit) {
  // What a thread gets by default when the shell's stack limit is unlimited.
  DefaultThreadStack unlimitedShell(std::size_t{2} << 20);
  const std::string set = deepSet();
  const std::pair<SetTest, GtkWidget*> runs[] = {{SetTest::satisfiability, w.satTestButton},
                                                 {SetTest::branchCounter, w.branchCounterButton}};
  for (const auto& [test, button] : runs) {
    SCOPED_TRACE(gtk_button_get_label(GTK_BUTTON(button)));
    std::string expected;
    // The reference text comes from runSetTest called through onEngineStack. The assertion below
    // requires it to be an answer, not a "No answer" text, so the comparison checks a real result.
    onEngineStack([&, &test = test] { expected = runSetTest(test, set).results; });
    ASSERT_FALSE(expected.starts_with("No answer")) << expected;
    gtk_text_buffer_set_text(w.setBuffer, set.c_str(), -1);
    gtk_text_buffer_set_text(w.resultsBuffer, "", -1);
    // The window's run must match the reference even while new threads default to 2 MiB. Its
    // worker therefore cannot rely on the default stack.
    runToTheEnd(button);
    EXPECT_EQ(text(w.resultsBuffer), expected);
  }
}

TEST_F(WindowTest, RunWithoutRoomForItsThreadSaysSoAndLeavesTheWindowFree) {
  // The test needs the address space in use to be readable before it sets a limit.
  ASSERT_GT(addressSpaceInUse(), 0u);
  gtk_text_buffer_set_text(w.setBuffer, "  a\n", -1);
  gtk_text_buffer_set_text(w.resultsBuffer, "earlier\n", -1);
  {
    // Room for the window's own needs, not for the engine's stack.
    const AddressSpaceLimit tight(kEngineStackBytes / 4);
    // Both clicks happen under the limit. The Results text below lists their refusals in click
    // order, count first, after "earlier\n".
    gtk_button_clicked(GTK_BUTTON(w.branchCounterButton));
    gtk_button_clicked(GTK_BUTTON(w.satTestButton));
  }
  // Neither refused click may leave a run marked as under way, or later clicks would be ignored.
  EXPECT_FALSE(runUnderWay(w.mainWindow));
  const std::string reason = std::strerror(EAGAIN);  // what pthread_create gives
  const std::string refused = "earlier\nNo answer: the count could not start: " + reason +
                              ".\n\nNo answer: the search could not start: " + reason + ".\n\n";
  EXPECT_EQ(text(w.resultsBuffer), refused);
  // The limit ended with its scope, so the same button now runs and appends the usual answer after
  // the two refusals.
  runToTheEnd(w.satTestButton);  // with room again, it runs
  EXPECT_EQ(text(w.resultsBuffer),
            refused + runSetTest(SetTest::satisfiability, "  a\n").results);
}

// Every window shown while it is installed.
class ShownWindows {
 public:
  // The hook is added with detail 0 and no destroy notify, and it sees every "show" emission on
  // any GtkWidget while the object lives.
  ShownWindows()
      : hook_(g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, record,
                                         this, nullptr)) {}
  // The hook is removed on destruction, so record never runs with a dead self.
  ~ShownWindows() { g_signal_remove_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), hook_); }
  std::vector<std::string> titles;

 private:
  // params[0] holds the instance that emits "show". Only windows are recorded, and an untitled one
  // is recorded as "".
  static gboolean record(GSignalInvocationHint*, guint, const GValue* params, gpointer self) {
    GObject* widget = static_cast<GObject*>(g_value_get_object(&params[0]));
    if (GTK_IS_WINDOW(widget)) {
      const char* title = gtk_window_get_title(GTK_WINDOW(widget));
      static_cast<ShownWindows*>(self)->titles.push_back(title ? title : "");
    }
    // Returning TRUE keeps the emission hook installed for later emissions.
    return TRUE;
  }
  gulong hook_;
};

TEST_F(WindowTest, QuickRunShowsNoProgressDialog) {
  showAndMap();
  ShownWindows shown;
  // A short Set, so both runs end before any progress dialog is due.
  gtk_text_buffer_set_text(w.setBuffer, "  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n  - b\n", -1);
  runToTheEnd(w.satTestButton);
  runToTheEnd(w.branchCounterButton);
  // pump lets any show that is still queued happen before the list is checked.
  pump();
  EXPECT_EQ(shown.titles, std::vector<std::string>{});
  EXPECT_NE(text(w.resultsBuffer), "");
}

// The progress dialog of the window's run, once it is on screen.
GtkWidget* progressDialog(GtkWidget* mainWindow) {
  // The list holds every toplevel. The match must be a mapped dialog transient for this main
  // window, the last match wins, and the result is null when none is on screen.
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* l = windows; l; l = l->next)
    if (GTK_IS_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)) &&
        gtk_window_get_transient_for(GTK_WINDOW(l->data)) == GTK_WINDOW(mainWindow))
      found = GTK_WIDGET(l->data);
  // Only the list is freed; the windows in it stay.
  g_list_free(windows);
  return found;
}

// What the progress bar shows: the seconds since the click and the tableau nodes so far.
struct Progress {
  // -1 in both fields means that no progress text could be read.
  long long seconds = -1;
  long long nodes = -1;
};

Progress shownProgress(GtkWidget* dialog) {
  GtkWidget* bar = findWidget(dialog, [](GtkWidget* w) { return GTK_IS_PROGRESS_BAR(w); });
  const char* shown = bar ? gtk_progress_bar_get_text(GTK_PROGRESS_BAR(bar)) : nullptr;
  Progress p;
  char end = 0;
  // Success needs exactly two conversions. "12 s, 3400 tableau nodes" gives {12, 3400}, while any
  // character after "nodes" fills end, makes three conversions, and gives {-1, -1}.
  if (!shown || std::sscanf(shown, "%lld s, %lld tableau nodes%c", &p.seconds, &p.nodes, &end) != 2)
    return {};
  return p;
}

TEST_F(WindowTest, LongRunShowsProgressBlocksTheOtherHandlersAndCancels) {
  showAndMap();
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "Cancel button" : "dialog closed");
    gtk_text_buffer_set_text(w.setBuffer, manyBranches().c_str(), -1);
    gtk_text_buffer_set_text(w.resultsBuffer, "earlier\n", -1);
    gtk_label_set_text(GTK_LABEL(w.messageLabel), " ");
    // Taken before the click, so a shown second count can never honestly exceed secondsSinceClick.
    const gint64 clicked = g_get_monotonic_time();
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
    // Whole seconds since the click, never ahead of this clock.
    auto secondsSinceClick = [&] { return (g_get_monotonic_time() - clicked) / G_USEC_PER_SEC; };
    Progress first;
    ASSERT_TRUE(pumpUntil([&] { return (first = shownProgress(dialog)).nodes > 0; }))
        << "no node count";
    EXPECT_GE(first.seconds, 0);
    EXPECT_LE(first.seconds, secondsSinceClick());
    // The node count must grow while the dialog is up, which shows that the run goes on behind it.
    ASSERT_TRUE(pumpUntil([&] { return shownProgress(dialog).nodes > first.nodes; }))
        << "the count stands";
    Progress later;
    ASSERT_TRUE(pumpUntil([&] { return (later = shownProgress(dialog)).seconds > first.seconds; }))
        << "the seconds stand";
    EXPECT_LE(later.seconds, secondsSinceClick());

    {
      DialogUser watchdog({{DialogUser::Act::cancel}});  // would end a file dialog opened here
      // While the run is under way, the typing and every click below must be ignored by the
      // handlers. The checks after the block allow only the entry's text to change.
      type("b");
      for (GtkWidget* button : {w.loadButton, w.saveButton, w.clearSetButton, w.satTestButton,
                                w.branchCounterButton, w.clearResultsButton, w.clearAllButton})
        gtk_button_clicked(GTK_BUTTON(button));
      pump();
      // No dialog was opened, so the watchdog's cancel step was never needed.
      EXPECT_EQ(watchdog.met(), std::vector<std::string>{});
    }
    EXPECT_TRUE(runUnderWay(w.mainWindow));
    EXPECT_EQ(text(w.setBuffer), manyBranches());
    EXPECT_EQ(text(w.resultsBuffer), "earlier\n");
    EXPECT_EQ(entryText(w.formulaEntry), "b");
    EXPECT_EQ(labelText(w.messageLabel), " ");

    // The two passes end the run in different ways: by the Cancel button and by closing the dialog
    // from its frame.
    if (byButton)
      gtk_button_clicked(GTK_BUTTON(cancel));
    else
      closeFromFrame(dialog);
    ASSERT_TRUE(pumpUntil([&] { return !runUnderWay(w.mainWindow); })) << "not cancelled";
    const std::string results = text(w.resultsBuffer);
    // The cancelled run appends a "No answer" text after the earlier Results and adds nothing
    // before them.
    EXPECT_TRUE(results.starts_with("earlier\nNo answer: ")) << results;
    EXPECT_NE(results.find("cancelled"), std::string::npos) << results;
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(labelText(w.messageLabel), " ");
    // Cleared so that the second pass starts with an empty entry and its check for "b" holds
    // again.
    gtk_entry_set_text(GTK_ENTRY(w.formulaEntry), "");

    // Clearing works again, so the handlers no longer treat a run as under way.
    gtk_button_clicked(GTK_BUTTON(w.clearResultsButton));  // the handlers act again
    EXPECT_EQ(text(w.resultsBuffer), "");
  }
}

TEST_F(WindowTest, ClosingTheWindowStopsTheRunAndDropsItsResult) {
  for (bool fromFrame : {false, true}) {
    SCOPED_TRACE(fromFrame ? "closed from its frame in the main loop" : "destroyed");
    // The first pass destroys the window, so the second pass builds a new one.
    if (!w.mainWindow) w = buildMainWindow();
    showAndMap();
    gtk_text_buffer_set_text(w.setBuffer, manyBranches().c_str(), -1);
    gtk_button_clicked(GTK_BUTTON(w.branchCounterButton));
    ASSERT_TRUE(pumpUntil([&] { return progressDialog(w.mainWindow) != nullptr; }));
    bool dialogDestroyed = false;
    g_signal_connect(
        progressDialog(w.mainWindow), "destroy",
        G_CALLBACK(+[](GtkWidget*, gpointer flag) { *static_cast<bool*>(flag) = true; }),
        &dialogDestroyed);
    // Both references keep the buffer and the label alive after the window is gone, so they can
    // still be read.
    GtkTextBuffer* results = GTK_TEXT_BUFFER(g_object_ref(w.resultsBuffer));
    GtkWidget* label = GTK_WIDGET(g_object_ref(w.messageLabel));
    if (fromFrame)
      EXPECT_TRUE(mainLoopUntilClosed([&] { closeFromFrame(w.mainWindow); })) << "still open";
    else
      destroyWindow();  // returns once the worker has stopped
    // pump lets anything still queued from the stopped run arrive. The empty Results shows that
    // its result was dropped.
    pump();
    EXPECT_EQ(text(results), "");
    EXPECT_EQ(labelText(label), " ");
    EXPECT_TRUE(dialogDestroyed);
    g_object_unref(label);
    g_object_unref(results);
  }
}

}  // namespace
}  // namespace pltl
