#pragma once
// The main window: built once at start-up, its handlers connected to the widgets' signals.

#include <gtk/gtk.h>

namespace pltl {

// The widgets a handler works on, handed to it when it is connected; the rest stay null.
// The handler's connection holds a reference to each until it is disconnected.
struct Handed {
  GtkWidget* messageLabel = nullptr;
  GtkWidget* formulaEntry = nullptr;
  GtkTextBuffer* setBuffer = nullptr;
  GtkTextBuffer* resultsBuffer = nullptr;
};

struct MainWindow {
  GtkWidget* mainWindow;
  GtkWidget* formulaEntry;
  GtkWidget* messageLabel;
  GtkTextBuffer* setBuffer;
  GtkWidget* setView;
  GtkTextBuffer* resultsBuffer;
  GtkWidget* resultsView;
  GtkWidget* loadButton;
  GtkWidget* saveButton;
  GtkWidget* clearSetButton;
  GtkWidget* satTestButton;
  GtkWidget* branchCounterButton;
  GtkWidget* clearResultsButton;
  GtkWidget* clearAllButton;
};

// Creates the window with every widget and connection, not yet shown. Destroying it quits the
// main loop, and cancels a run under way and waits for its worker thread. Closing it while one of
// its file dialogs is open cancels that dialog and then destroys it: the first call installs an
// event handler of GDK's that sees such a close before GTK drops it.
MainWindow buildMainWindow();

// Whether a Satisfiability Test or Branch Counter started in the window of this widget is still
// running. Meanwhile every handler of that window does nothing.
bool runUnderWay(GtkWidget* widget);

void addFormula(GtkEntry* entry, Handed* handed);
void loadSet(GtkButton* button, Handed* handed);
void saveSet(GtkButton* button, Handed* handed);
void clearAll(GtkButton* button, Handed* handed);
void clearSet(GtkButton* button, Handed* handed);
void clearResults(GtkButton* button, Handed* handed);
void runSatTest(GtkButton* button, Handed* handed);
void runBranchCounter(GtkButton* button, Handed* handed);

}  // namespace pltl
