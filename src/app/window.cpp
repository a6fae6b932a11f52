#include "app/window.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/engine_thread.h"
#include "app/handlers.h"

namespace pltl {
namespace {

// Blanks are part of the help text: they line the columns up on screen.
constexpr std::array<const char*, 12> kHelpLines = {
    "Atom := a | b | c | ... |z",
    "Formula := Atom |         ",
    "                     TRUE | FALSE | ",
    "                           - formula (negation) |",
    "            formula & formula (conjunction) |   ",
    "          formula | formula (disjunction) |   ",
    "           formula -> formula (implication) |  ",
    "             formula <-> formula (double impl.) |",
    "      X formula (next) |          ",
    "        F formula (eventualy) |     ",
    "        G formula (always)    |     ",
    "        formula U formula  (until)  ",
};

std::array<gpointer, 4> objectsOf(const Handed& handed) {
  return {handed.messageLabel, handed.formulaEntry, handed.setBuffer, handed.resultsBuffer};
}

void releaseHanded(gpointer data, GClosure*) {
  auto* handed = static_cast<Handed*>(data);
  for (gpointer object : objectsOf(*handed))
    if (object) g_object_unref(object);
  delete handed;
}

// Each connection gets its own copy of the widgets, so handlers share nothing.
template <class Widget>
void connect(GtkWidget* widget, const char* signal, void (*handler)(Widget*, Handed*),
             Handed handed) {
  for (gpointer object : objectsOf(handed))
    if (object) g_object_ref(object);
  g_signal_connect_data(widget, signal, G_CALLBACK(handler), new Handed(handed), releaseHanded,
                        static_cast<GConnectFlags>(0));
}

GtkWidget* withChildren(GtkWidget* box, std::initializer_list<GtkWidget*> children) {
  for (GtkWidget* child : children) gtk_container_add(GTK_CONTAINER(box), child);
  return box;
}

GtkWidget* button(const char* label, int width, int height) {
  GtkWidget* b = gtk_button_new_with_label(label);
  gtk_widget_set_size_request(b, width, height);
  return b;
}

std::string wholeText(GtkTextBuffer* buffer) {
  GtkTextIter start, end;
  gtk_text_buffer_get_start_iter(buffer, &start);
  gtk_text_buffer_get_end_iter(buffer, &end);
  gchar* chars = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
  std::string text(chars);
  g_free(chars);
  return text;
}

void empty(GtkTextBuffer* buffer) {
  GtkTextIter start, end;
  gtk_text_buffer_get_start_iter(buffer, &start);
  gtk_text_buffer_get_end_iter(buffer, &end);
  gtk_text_buffer_delete(buffer, &start, &end);
}

// ---- Set files
//
// A file dialog runs modal, and GTK drops a close of the main window while a modal grab of
// another window is on. The program's event handler sees that close first: it answers the file
// dialog, and every dialog over it, with cancel, and the window goes once the handler that opened
// the dialog is done with it.

constexpr const char* kFileDialogKey = "pltl-file-dialog";

// How many transient-for steps lead from window down to below; 0 when none do.
int levelsOver(GtkWidget* window, GtkWidget* below) {
  int levels = 0;
  for (GtkWindow* w = gtk_window_get_transient_for(GTK_WINDOW(window)); w;
       w = gtk_window_get_transient_for(w)) {
    ++levels;
    if (GTK_WIDGET(w) == below) return levels;
  }
  return 0;
}

// The dialog of a load or save handler, open from its start to its end, the window marked
// meanwhile (kFileDialogKey).
class FileDialog {
 public:
  FileDialog(GtkWidget* window, const char* title, GtkFileChooserAction action,
             const char* acceptLabel)
      : window_(GTK_WIDGET(g_object_ref(window))),
        dialog_(GTK_WIDGET(g_object_new(gtk_file_chooser_dialog_get_type(), nullptr))) {
    gtk_window_set_title(GTK_WINDOW(dialog_), title);
    gtk_file_chooser_set_action(GTK_FILE_CHOOSER(dialog_), action);
    gtk_dialog_add_button(GTK_DIALOG(dialog_), "Cancel", GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog_), acceptLabel, GTK_RESPONSE_ACCEPT);
    g_object_set_data(G_OBJECT(window_), kFileDialogKey, this);
  }
  ~FileDialog() {
    g_object_set_data(G_OBJECT(window_), kFileDialogKey, nullptr);
    gtk_widget_destroy(dialog_);
    if (windowClosed_) gtk_widget_destroy(window_);  // what GTK does with a close it takes
    g_object_unref(window_);
  }
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  GtkWidget* widget() const { return dialog_; }

  // Runs the dialog; the chosen file's name when it was accepted with one (g_free it), else null.
  // Any answer but accept, closing the dialog or the window included, counts as cancel.
  gchar* chosenFile() {
    gtk_widget_show(dialog_);
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog_));
    // A close of the window right after an accept, before the run returned, still wins.
    if (response != GTK_RESPONSE_ACCEPT || windowClosed_) return nullptr;
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog_));
    if (!name) {
      std::fputs(kNoFileSelectedLine, stdout);
      std::fflush(stdout);
    }
    return name;
  }

  // The user closed the window. Each dialog's run returns at once, the innermost first, such as
  // the chooser's own question before it replaces a file, or a message of ours.
  void windowClosed() {
    windowClosed_ = true;
    std::vector<std::pair<int, GtkWidget*>> dialogs;  // with their levels over ours
    GList* windows = gtk_window_list_toplevels();
    for (GList* l = windows; l; l = l->next) {
      GtkWidget* w = GTK_WIDGET(l->data);
      if (!GTK_IS_DIALOG(w) || !gtk_widget_get_visible(w)) continue;
      if (const int levels = levelsOver(w, dialog_))
        dialogs.emplace_back(levels, GTK_WIDGET(g_object_ref(w)));
    }
    g_list_free(windows);
    std::stable_sort(dialogs.begin(), dialogs.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    dialogs.emplace_back(0, GTK_WIDGET(g_object_ref(dialog_)));
    for (const auto& [levels, d] : dialogs) {
      gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_CANCEL);
      g_object_unref(d);
    }
  }

 private:
  GtkWidget* const window_;
  GtkWidget* const dialog_;
  bool windowClosed_ = false;
};

// Installed as GDK's event handler: every event passes here before GTK sees it.
void takeEvent(GdkEvent* event, gpointer) {
  GtkWidget* widget = event->type == GDK_DELETE ? gtk_get_event_widget(event) : nullptr;
  if (auto* open = widget ? static_cast<FileDialog*>(
                                g_object_get_data(G_OBJECT(widget), kFileDialogKey))
                          : nullptr) {
    open->windowClosed();
    return;
  }
  gtk_main_do_event(event);
}

// A modal message over the file dialog, which is still open: the file and the system's reason.
void reportFileError(GtkWidget* fileDialog, const char* what, const gchar* name, GError* error) {
  gchar* shown = g_filename_display_name(name);
  GtkWidget* message = gtk_message_dialog_new(
      GTK_WINDOW(fileDialog), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s \xe2\x80\x9c%s\xe2\x80\x9d.", what, shown);
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message), "%s", error->message);
  gtk_dialog_run(GTK_DIALOG(message));
  gtk_widget_destroy(message);
  g_free(shown);
  g_error_free(error);
}

// ---- Runs of the test buttons
//
// The engine runs on a worker thread that never calls GTK; the main loop goes on, so the window
// redraws and can be closed. The worker hands its outcome back through g_idle_add. A run marks
// its window (kRunKey) so that every handler does nothing until the outcome is in: guarding
// rather than making the buttons insensitive, since a GTK 2 button made sensitive again under
// a still pointer ignores the next click.

constexpr const char* kRunKey = "pltl-run";
constexpr gint64 kProgressAfter = G_USEC_PER_SEC / 2;
constexpr guint kTickMs = 100;

// Made by the click; deleted by deliver(), which the worker schedules as its last act.
struct Run {
  Run(GtkButton* button, const Handed& handed)
      : name(gtk_button_get_label(button)),
        window(GTK_WIDGET(g_object_ref(gtk_widget_get_toplevel(GTK_WIDGET(button))))),
        messageLabel(GTK_WIDGET(g_object_ref(handed.messageLabel))),
        resultsBuffer(GTK_TEXT_BUFFER(g_object_ref(handed.resultsBuffer))),
        startedAt(g_get_monotonic_time()) {}
  ~Run() {
    g_object_unref(resultsBuffer);
    g_object_unref(messageLabel);
    g_object_unref(window);
  }

  const std::string name;  // the button's label, also the progress dialog's title
  GtkWidget* const window;
  GtkWidget* const messageLabel;
  GtkTextBuffer* const resultsBuffer;
  const gint64 startedAt;

  // Shared with the worker.
  std::atomic<bool> cancel{false};
  std::atomic<std::uint64_t> nodes{0};
  std::atomic<bool> finished{false};
  SetTestOutcome outcome;  // written by the worker before it hands the run back
  std::optional<EngineThread> worker;

  // Main thread only.
  guint ticker = 0;
  gulong windowDestroyed = 0;
  bool windowGone = false;
  bool progressShown = false;
  GtkWidget* progressDialog = nullptr;
  GtkWidget* progressBar = nullptr;
};

void dropProgress(Run& run) {
  if (run.progressDialog) gtk_widget_destroy(run.progressDialog);  // its destroy clears both
}

void cancelFromProgress(GtkDialog*, gint, gpointer data) {
  auto* run = static_cast<Run*>(data);
  run->cancel = true;
  dropProgress(*run);
}

void progressDestroyed(GtkWidget*, gpointer data) {
  auto* run = static_cast<Run*>(data);
  run->progressDialog = nullptr;
  run->progressBar = nullptr;
}

void showProgress(Run& run) {
  run.progressShown = true;
  GtkWidget* dialog = gtk_dialog_new_with_buttons(run.name.c_str(), GTK_WINDOW(run.window),
                                                  GTK_DIALOG_DESTROY_WITH_PARENT, "Cancel",
                                                  GTK_RESPONSE_CANCEL, nullptr);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
  gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
  gtk_container_set_border_width(GTK_CONTAINER(dialog), 6);
  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(content), 12);
  gtk_box_set_spacing(GTK_BOX(content), 8);
  gtk_container_add(GTK_CONTAINER(content), gtk_label_new(run.name.c_str()));
  run.progressBar = gtk_progress_bar_new();
  gtk_widget_set_size_request(run.progressBar, 280, -1);
  gtk_progress_bar_set_pulse_step(GTK_PROGRESS_BAR(run.progressBar), 0.05);
  gtk_container_add(GTK_CONTAINER(content), run.progressBar);
  g_signal_connect(dialog, "response", G_CALLBACK(cancelFromProgress), &run);
  g_signal_connect(dialog, "destroy", G_CALLBACK(progressDestroyed), &run);
  run.progressDialog = dialog;
  gtk_widget_show_all(dialog);
}

gboolean tick(gpointer data) {
  auto* run = static_cast<Run*>(data);
  if (run->finished || run->cancel) return TRUE;  // the outcome is on its way
  if (!run->progressShown && g_get_monotonic_time() - run->startedAt >= kProgressAfter)
    showProgress(*run);
  if (run->progressBar) {
    gtk_progress_bar_pulse(GTK_PROGRESS_BAR(run->progressBar));
    const gint64 seconds = (g_get_monotonic_time() - run->startedAt) / G_USEC_PER_SEC;
    const std::string shown =
        std::to_string(seconds) + " s, " + std::to_string(run->nodes.load()) + " tableau nodes";
    gtk_progress_bar_set_text(GTK_PROGRESS_BAR(run->progressBar), shown.c_str());
  }
  return TRUE;
}

// The window is going, and the process with it: stop the walk and wait for the worker, which
// takes no longer than the walk's next cancel check.
void windowDestroyed(GtkWidget*, gpointer data) {
  auto* run = static_cast<Run*>(data);
  run->windowGone = true;
  run->cancel = true;
  g_source_remove(run->ticker);
  dropProgress(*run);
  run->worker->join();
}

gboolean deliver(gpointer data) {
  auto* run = static_cast<Run*>(data);
  run->worker->join();
  if (!run->windowGone) {
    g_signal_handler_disconnect(run->window, run->windowDestroyed);
    g_source_remove(run->ticker);
    dropProgress(*run);
    g_object_set_data(G_OBJECT(run->window), kRunKey, nullptr);
    const SetTestOutcome& outcome = run->outcome;
    if (!outcome.results.empty())
      gtk_text_buffer_insert_at_cursor(run->resultsBuffer, outcome.results.data(),
                                       static_cast<gint>(outcome.results.size()));
    const std::string message =
        messageAfterSetTest(gtk_label_get_text(GTK_LABEL(run->messageLabel)), outcome);
    gtk_label_set_text(GTK_LABEL(run->messageLabel), message.c_str());
  }
  delete run;
  return FALSE;
}

void startRun(GtkButton* button, const Handed& handed, SetTest test) {
  if (runUnderWay(GTK_WIDGET(button))) return;
  auto* run = new Run(button, handed);
  try {
    // deliver() comes through the main loop, so the marks set below are in place before it.
    run->worker.emplace([run, test, set = wholeText(handed.setBuffer)] {
      run->outcome = runSetTest(test, set, &run->cancel,
                                [run](std::uint64_t nodes) { run->nodes = nodes; });
      run->finished = true;
      g_idle_add(deliver, run);  // the main thread joins before it touches the run again
    });
  } catch (const std::system_error& error) {
    // No room for the engine's stack, as under a tight address space limit.
    delete run;
    const std::string text = std::string("No answer: the ") +
                             (test == SetTest::satisfiability ? "search" : "count") +
                             " could not start: " + error.code().message() + ".\n\n";
    gtk_text_buffer_insert_at_cursor(handed.resultsBuffer, text.data(),
                                     static_cast<gint>(text.size()));
    return;
  }
  g_object_set_data(G_OBJECT(run->window), kRunKey, run);
  run->windowDestroyed = g_signal_connect(run->window, "destroy", G_CALLBACK(windowDestroyed), run);
  run->ticker = g_timeout_add(kTickMs, tick, run);
}

}  // namespace

MainWindow buildMainWindow() {
  [[maybe_unused]] static const bool takingEvents =
      (gdk_event_handler_set(takeEvent, nullptr, nullptr), true);
  MainWindow w{};
  w.mainWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(w.mainWindow), "TABLEAU-BASED SATISFIABILITY TEST FOR PLTL");
  gtk_container_set_border_width(GTK_CONTAINER(w.mainWindow), 30);
  gtk_window_set_resizable(GTK_WINDOW(w.mainWindow), FALSE);
  g_signal_connect(w.mainWindow, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GtkWidget* syntaxHeading = gtk_label_new("Formula Syntax");
  std::array<GtkWidget*, 12> helpLines;
  for (std::size_t i = 0; i < helpLines.size(); ++i) helpLines[i] = gtk_label_new(kHelpLines[i]);
  GtkWidget* typeBelow = gtk_label_new("Type below a PLTL-formula");
  GtkWidget* example = gtk_label_new("Example: (F a) & (G ((a U b) -> (X a)))");
  w.messageLabel = gtk_label_new(" ");
  PangoFontDescription* messageFont = pango_font_description_from_string("Courier New 14");
  gtk_widget_modify_font(w.messageLabel, messageFont);
  pango_font_description_free(messageFont);
  GtkWidget* pressReturn = gtk_label_new("Press Return to add it to Set");
  GtkWidget* spacer = gtk_label_new(" ");
  GtkWidget* formulaHeading = gtk_label_new("Formula");
  GtkWidget* setHeading = gtk_label_new("Set");
  GtkWidget* resultsHeading = gtk_label_new("Results");
  PangoFontDescription* headingFont = pango_font_description_from_string("Arial 18");
  for (GtkWidget* heading : {syntaxHeading, formulaHeading, setHeading, resultsHeading})
    gtk_widget_modify_font(heading, headingFont);
  pango_font_description_free(headingFont);

  w.formulaEntry = gtk_entry_new();
  gtk_widget_set_size_request(w.formulaEntry, 40, 50);
  w.setBuffer = gtk_text_buffer_new(nullptr);
  w.setView = gtk_text_view_new_with_buffer(w.setBuffer);
  g_object_unref(w.setBuffer);  // the view keeps it alive
  gtk_widget_set_size_request(w.setView, 80, 300);
  w.resultsBuffer = gtk_text_buffer_new(nullptr);
  w.resultsView = gtk_text_view_new_with_buffer(w.resultsBuffer);
  g_object_unref(w.resultsBuffer);
  gtk_widget_set_size_request(w.resultsView, 80, 300);

  connect(
      w.formulaEntry, "activate", addFormula,
      {.messageLabel = w.messageLabel, .formulaEntry = w.formulaEntry, .setBuffer = w.setBuffer});

  w.clearAllButton = button("Clear All", 60, 30);
  w.clearSetButton = button("Clear Set", 60, 30);
  w.clearResultsButton = button("Clear Results", 60, 30);
  w.satTestButton = button("Satisfiability Test", 95, 30);
  w.branchCounterButton = button("Branch Counter", 90, 30);
  w.saveButton = button("Save Set as ... ", 90, 30);
  w.loadButton = button("Load Set from ... ", 90, 30);

  connect(w.loadButton, "clicked", loadSet,
          {.messageLabel = w.messageLabel, .setBuffer = w.setBuffer});
  connect(w.saveButton, "clicked", saveSet, {.setBuffer = w.setBuffer});
  connect(w.clearAllButton, "clicked", clearAll,
          {.setBuffer = w.setBuffer, .resultsBuffer = w.resultsBuffer});
  connect(w.clearSetButton, "clicked", clearSet, {.setBuffer = w.setBuffer});
  connect(w.clearResultsButton, "clicked", clearResults, {.resultsBuffer = w.resultsBuffer});
  connect(w.satTestButton, "clicked", runSatTest,
          {.messageLabel = w.messageLabel, .setBuffer = w.setBuffer,
           .resultsBuffer = w.resultsBuffer});
  connect(w.branchCounterButton, "clicked", runBranchCounter,
          {.messageLabel = w.messageLabel, .setBuffer = w.setBuffer,
           .resultsBuffer = w.resultsBuffer});

  GtkWidget* syntaxColumn1 = withChildren(gtk_vbox_new(FALSE, 0),
                                          {helpLines[0], helpLines[1], helpLines[2], helpLines[3]});
  GtkWidget* syntaxColumn2 = withChildren(gtk_vbox_new(FALSE, 0),
                                          {helpLines[4], helpLines[5], helpLines[6], helpLines[7]});
  GtkWidget* syntaxColumn3 = withChildren(
      gtk_vbox_new(FALSE, 0), {helpLines[8], helpLines[9], helpLines[10], helpLines[11]});
  GtkWidget* syntaxRow =
      withChildren(gtk_hbox_new(TRUE, 0), {syntaxColumn1, syntaxColumn2, syntaxColumn3});
  GtkWidget* buttonRow = withChildren(
      gtk_hbox_new(FALSE, 5), {w.loadButton, w.saveButton, w.clearSetButton, w.satTestButton,
                               w.branchCounterButton, w.clearResultsButton, w.clearAllButton});
  GtkWidget* formulaColumn = withChildren(
      gtk_vbox_new(TRUE, 0),
      {formulaHeading, typeBelow, example, w.messageLabel, w.formulaEntry, pressReturn, spacer});
  GtkWidget* setColumn = withChildren(gtk_vbox_new(FALSE, 0), {setHeading, w.setView});
  GtkWidget* resultsColumn = withChildren(gtk_vbox_new(FALSE, 0), {resultsHeading, w.resultsView});
  GtkWidget* mainRow =
      withChildren(gtk_hbox_new(FALSE, 20), {formulaColumn, setColumn, resultsColumn});
  GtkWidget* topBox =
      withChildren(gtk_vbox_new(FALSE, 10), {syntaxHeading, syntaxRow, mainRow, buttonRow});
  gtk_container_add(GTK_CONTAINER(w.mainWindow), topBox);
  return w;
}

bool runUnderWay(GtkWidget* widget) {
  return g_object_get_data(G_OBJECT(gtk_widget_get_toplevel(widget)), kRunKey) != nullptr;
}

void addFormula(GtkEntry* entry, Handed* handed) {
  if (runUnderWay(GTK_WIDGET(entry))) return;
  auto line = entryLine(gtk_entry_get_text(GTK_ENTRY(handed->formulaEntry)));
  if (!line) {
    gtk_label_set_text(GTK_LABEL(handed->messageLabel), kParsingErrorMessage);
    return;
  }
  gtk_text_buffer_insert_at_cursor(handed->setBuffer, line->data(),
                                   static_cast<gint>(line->size()));
  gtk_entry_set_text(GTK_ENTRY(handed->formulaEntry), "");
  gtk_label_set_text(GTK_LABEL(handed->messageLabel), "");
}

void loadSet(GtkButton* button, Handed* handed) {
  if (runUnderWay(GTK_WIDGET(button))) return;
  FileDialog dialog(gtk_widget_get_toplevel(GTK_WIDGET(button)), "Load from ... ",
                    GTK_FILE_CHOOSER_ACTION_OPEN, "Load");
  if (gchar* name = dialog.chosenFile()) {
    gchar* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(name, &contents, &length, &error)) {
      reportFileError(dialog.widget(), "The Set could not be loaded from", name, error);
    } else {
      if (isLoadableSetFile(std::string_view(contents, length)))
        gtk_text_buffer_insert_at_cursor(handed->setBuffer, contents, static_cast<gint>(length));
      else
        gtk_label_set_text(GTK_LABEL(handed->messageLabel), kParsingErrorOnFileMessage);
      g_free(contents);
    }
    g_free(name);
  }
}

void saveSet(GtkButton* button, Handed* handed) {
  if (runUnderWay(GTK_WIDGET(button))) return;
  FileDialog dialog(gtk_widget_get_toplevel(GTK_WIDGET(button)), "Save as ... ",
                    GTK_FILE_CHOOSER_ACTION_SAVE, "Save");
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog.widget()), TRUE);
  if (gchar* name = dialog.chosenFile()) {
    const std::string set = wholeText(handed->setBuffer);
    GError* error = nullptr;
    // A temporary file renamed over the old one: a failed save leaves the old file whole.
    if (!g_file_set_contents(name, set.data(), static_cast<gssize>(set.size()), &error))
      reportFileError(dialog.widget(), "The Set could not be saved as", name, error);
    g_free(name);
  }
}

void clearAll(GtkButton* button, Handed* handed) {
  if (runUnderWay(GTK_WIDGET(button))) return;
  empty(handed->setBuffer);
  empty(handed->resultsBuffer);
}

void clearSet(GtkButton* button, Handed* handed) {
  if (runUnderWay(GTK_WIDGET(button))) return;
  empty(handed->setBuffer);
}

void clearResults(GtkButton* button, Handed* handed) {
  if (runUnderWay(GTK_WIDGET(button))) return;
  empty(handed->resultsBuffer);
}

void runSatTest(GtkButton* button, Handed* handed) {
  startRun(button, *handed, SetTest::satisfiability);
}

void runBranchCounter(GtkButton* button, Handed* handed) {
  startRun(button, *handed, SetTest::branchCounter);
}

}  // namespace pltl
