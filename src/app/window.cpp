#include "app/window.h"

#include <array>
#include <initializer_list>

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

}  // namespace

MainWindow buildMainWindow() {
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
          {.setBuffer = w.setBuffer, .resultsBuffer = w.resultsBuffer});
  connect(w.branchCounterButton, "clicked", runBranchCounter,
          {.setBuffer = w.setBuffer, .resultsBuffer = w.resultsBuffer});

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

void addFormula(GtkEntry*, Handed* handed) {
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

// The buttons' work is not built yet: they are connected and do nothing.
void loadSet(GtkButton*, Handed*) {}
void saveSet(GtkButton*, Handed*) {}
void clearAll(GtkButton*, Handed*) {}
void clearSet(GtkButton*, Handed*) {}
void clearResults(GtkButton*, Handed*) {}
void runSatTest(GtkButton*, Handed*) {}
void runBranchCounter(GtkButton*, Handed*) {}

}  // namespace pltl
