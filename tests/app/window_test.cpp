// The real window, built in this process and driven through its widgets (needs a display).
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "window_fixture.h"

// Read only when built with AddressSanitizer: fontconfig keeps its configuration for the life of
// the process, GTK 2 loses an icon name when the file chooser draws the icon of some files (as in
// /proc), and the suppressions need full stacks to match.
extern "C" const char* __lsan_default_suppressions() {
  // Each line of the returned string is one suppression: a reported leak is hidden when its stack
  // has a frame matching the pattern after "leak:".
  return "leak:libfontconfig.so\nleak:gtk_icon_info_load_icon\n";
}
// With fast_unwind_on_malloc=0 each allocation's stack is walked by the slower unwinder rather
// than by frame pointers, so frames inside system libraries are not cut off.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace pltl {
namespace {

using namespace gui;

// One line per widget: its type and everything the layout sets on it. Toolkit defaults that the
// layout must keep (box-child packing, border width, size request) appear only when changed.
void outline(GtkWidget* w, int depth, std::string& out) {
  // Each level of depth indents by two spaces, so a widget at depth 2 starts with four, as in the
  // expected tree of WidgetTree; the type name comes from GLib, such as GtkVBox.
  out += std::string(2 * depth, ' ') + G_OBJECT_TYPE_NAME(w);
  if (GTK_IS_WINDOW(w))
    out += std::string(" \"") + gtk_window_get_title(GTK_WINDOW(w)) + "\"" +
           " resizable=" + std::to_string(gtk_window_get_resizable(GTK_WINDOW(w)));
  // Every box prints homogeneous and spacing whether or not they were changed, since both are part
  // of the layout to be kept.
  if (GTK_IS_BOX(w))
    out += " homogeneous=" + std::to_string(gtk_box_get_homogeneous(GTK_BOX(w))) +
           " spacing=" + std::to_string(gtk_box_get_spacing(GTK_BOX(w)));
  if (GTK_IS_LABEL(w)) out += " \"" + labelText(w) + "\"";
  // A button's label is printed on the button's own line, and a button's children are never
  // walked, so the label widget inside it does not get a line of its own.
  if (GTK_IS_BUTTON(w)) out += std::string(" \"") + gtk_button_get_label(GTK_BUTTON(w)) + "\"";
  if (GTK_IS_TEXT_VIEW(w))
    out += " editable=" + std::to_string(gtk_text_view_get_editable(GTK_TEXT_VIEW(w))) +
           " wrap=" + std::to_string(gtk_text_view_get_wrap_mode(GTK_TEXT_VIEW(w)));
  // A border of 0 is the toolkit default and is left out; in the expected tree only the window
  // shows one, border=30.
  if (GTK_IS_CONTAINER(w) && gtk_container_get_border_width(GTK_CONTAINER(w)) != 0)
    out += " border=" + std::to_string(gtk_container_get_border_width(GTK_CONTAINER(w)));
  // A size request of -1 on a side means unset; either side set prints both, as size=40x50 for the
  // entry.
  gint width, height;
  gtk_widget_get_size_request(w, &width, &height);
  if (width != -1 || height != -1)
    out += " size=" + std::to_string(width) + "x" + std::to_string(height);
  // Only a font set on the widget's modifier style appears, not one from the theme; which
  // installed face it becomes is checked by FontsResolveToInstalledFaces.
  if (PangoFontDescription* font = gtk_widget_get_modifier_style(w)->font_desc) {
    gchar* name = pango_font_description_to_string(font);
    out += std::string(" font=\"") + name + "\"";
    g_free(name);
  }
  // Packing prints only when it differs from expand, fill, no padding and pack start, as four
  // values run together: expand FALSE with the rest default gives packing=0100.
  GtkWidget* parent = gtk_widget_get_parent(w);
  if (parent && GTK_IS_BOX(parent)) {
    gboolean expand, fill;
    guint padding;
    GtkPackType packType;
    gtk_box_query_child_packing(GTK_BOX(parent), w, &expand, &fill, &padding, &packType);
    if (!expand || !fill || padding != 0 || packType != GTK_PACK_START)
      out += " packing=" + std::to_string(expand) + std::to_string(fill) + std::to_string(padding) +
             std::to_string(packType);
  }
  out += "\n";
  if (GTK_IS_CONTAINER(w) && !GTK_IS_BUTTON(w))
    for (GtkWidget* child : children(w)) outline(child, depth + 1, out);
}

// The whole outline must match character for character, including the trailing blanks that pad the
// syntax labels.
TEST_F(WindowTest, WidgetTree) {
  const char* const expected =
      "GtkWindow \"TABLEAU-BASED SATISFIABILITY TEST FOR PLTL\" resizable=0 border=30\n"
      "  GtkVBox homogeneous=0 spacing=10\n"
      "    GtkLabel \"Formula Syntax\" font=\"Arial 18\"\n"
      "    GtkHBox homogeneous=1 spacing=0\n"
      "      GtkVBox homogeneous=0 spacing=0\n"
      "        GtkLabel \"Atom := a | b | c | ... |z\"\n"
      "        GtkLabel \"Formula := Atom |         \"\n"
      "        GtkLabel \"                     TRUE | FALSE | \"\n"
      "        GtkLabel \"                           - formula (negation) |\"\n"
      "      GtkVBox homogeneous=0 spacing=0\n"
      "        GtkLabel \"            formula & formula (conjunction) |   \"\n"
      "        GtkLabel \"          formula | formula (disjunction) |   \"\n"
      "        GtkLabel \"           formula -> formula (implication) |  \"\n"
      "        GtkLabel \"             formula <-> formula (double impl.) |\"\n"
      "      GtkVBox homogeneous=0 spacing=0\n"
      "        GtkLabel \"      X formula (next) |          \"\n"
      "        GtkLabel \"        F formula (eventualy) |     \"\n"
      "        GtkLabel \"        G formula (always)    |     \"\n"
      "        GtkLabel \"        formula U formula  (until)  \"\n"
      "    GtkHBox homogeneous=0 spacing=20\n"
      "      GtkVBox homogeneous=1 spacing=0\n"
      "        GtkLabel \"Formula\" font=\"Arial 18\"\n"
      "        GtkLabel \"Type below a PLTL-formula\"\n"
      "        GtkLabel \"Example: (F a) & (G ((a U b) -> (X a)))\"\n"
      "        GtkLabel \" \" font=\"Courier New 14\"\n"
      "        GtkEntry size=40x50\n"
      "        GtkLabel \"Press Return to add it to Set\"\n"
      "        GtkLabel \" \"\n"
      "      GtkVBox homogeneous=0 spacing=0\n"
      "        GtkLabel \"Set\" font=\"Arial 18\"\n"
      "        GtkTextView editable=1 wrap=0 size=80x300\n"
      "      GtkVBox homogeneous=0 spacing=0\n"
      "        GtkLabel \"Results\" font=\"Arial 18\"\n"
      "        GtkTextView editable=1 wrap=0 size=80x300\n"
      "    GtkHBox homogeneous=0 spacing=5\n"
      "      GtkButton \"Load Set from ... \" size=90x30\n"
      "      GtkButton \"Save Set as ... \" size=90x30\n"
      "      GtkButton \"Clear Set\" size=60x30\n"
      "      GtkButton \"Satisfiability Test\" size=95x30\n"
      "      GtkButton \"Branch Counter\" size=90x30\n"
      "      GtkButton \"Clear Results\" size=60x30\n"
      "      GtkButton \"Clear All\" size=60x30\n";
  std::string actual;
  outline(w.mainWindow, 0, actual);
  EXPECT_EQ(actual, expected);
}

TEST_F(WindowTest, NamedWidgetsAreTheOnesInTheTree) {
  // findLabel searches depth first in child order, and the message label is the first blank label
  // reached; the second one follows the entry's hint in the same column.
  EXPECT_EQ(findLabel(w.mainWindow, " "), w.messageLabel);  // the first blank label
  EXPECT_EQ(gtk_widget_get_parent(w.formulaEntry), gtk_widget_get_parent(w.messageLabel));
  EXPECT_EQ(gtk_text_view_get_buffer(GTK_TEXT_VIEW(w.setView)), w.setBuffer);
  EXPECT_EQ(gtk_text_view_get_buffer(GTK_TEXT_VIEW(w.resultsView)), w.resultsBuffer);
  EXPECT_NE(gtk_text_buffer_get_tag_table(w.setBuffer),
            gtk_text_buffer_get_tag_table(w.resultsBuffer));
  const std::pair<GtkWidget*, const char*> buttons[] = {
      {w.loadButton, "Load Set from ... "},      {w.saveButton, "Save Set as ... "},
      {w.clearSetButton, "Clear Set"},           {w.satTestButton, "Satisfiability Test"},
      {w.branchCounterButton, "Branch Counter"}, {w.clearResultsButton, "Clear Results"},
      {w.clearAllButton, "Clear All"},
  };
  for (const auto& [button, label] : buttons)
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(button)), label);
  EXPECT_EQ(labelText(w.messageLabel), " ");
  EXPECT_EQ(entryText(w.formulaEntry), "");
  EXPECT_EQ(text(w.setBuffer), "");
  EXPECT_EQ(text(w.resultsBuffer), "");
}

// The layout names fonts such as Arial 18 and Courier New 14; these checks pin down the face
// actually picked, a Liberation family of the same size.
TEST_F(WindowTest, FontsResolveToInstalledFaces) {
  const struct {
    const char* label;
    const char* family;
    int points;
  } cases[] = {
      {"Formula Syntax", "Liberation Sans", 18},
      {"Formula", "Liberation Sans", 18},
      {"Set", "Liberation Sans", 18},
      {"Results", "Liberation Sans", 18},
  };
  // Loads the font the widget would draw with and reads back its family and size; Pango sizes are
  // in units of PANGO_SCALE, so 18 points is 18 * PANGO_SCALE and the division gives 18.
  auto resolved = [](GtkWidget* widget) {
    gtk_widget_ensure_style(widget);
    PangoFont* font = pango_context_load_font(gtk_widget_get_pango_context(widget),
                                              gtk_widget_get_style(widget)->font_desc);
    PangoFontDescription* description = pango_font_describe(font);
    std::pair<std::string, int> result{pango_font_description_get_family(description),
                                       pango_font_description_get_size(description) / PANGO_SCALE};
    pango_font_description_free(description);
    g_object_unref(font);
    return result;
  };
  for (const auto& c : cases) {
    GtkWidget* label = findLabel(w.mainWindow, c.label);
    ASSERT_NE(label, nullptr) << c.label;
    EXPECT_EQ(resolved(label), std::make_pair(std::string(c.family), c.points)) << c.label;
  }
  EXPECT_EQ(resolved(w.messageLabel), std::make_pair(std::string("Liberation Mono"), 14));
}

// Returns the id of the first handler of this signal that calls handler, or 0 when none does; the
// data pointer is not matched.
gulong handlerOf(gpointer instance, const char* signal, gpointer handler) {
  return g_signal_handler_find(
      instance, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_FUNC),
      g_signal_lookup(signal, G_OBJECT_TYPE(instance)), 0, nullptr, handler, nullptr);
}

// Whether any handler other than the one with this id is connected to the signal.
bool othersConnected(gpointer instance, const char* signal, gulong id) {
  // has_handler_pending with FALSE ignores blocked handlers, so blocking the found one leaves only
  // the others to count; unblocking restores it.
  g_signal_handler_block(instance, id);
  bool others = g_signal_has_handler_pending(
      instance, g_signal_lookup(signal, G_OBJECT_TYPE(instance)), 0, FALSE);
  g_signal_handler_unblock(instance, id);
  return others;
}

// Each row must have its handler connected, with no other handler on the same signal, and the rows
// must be in connection order.
TEST_F(WindowTest, EachSignalHasExactlyItsHandlerInConnectionOrder) {
  const struct {
    GtkWidget* widget;
    const char* signal;
    gpointer handler;
  } connections[] = {
      {w.mainWindow, "destroy", reinterpret_cast<gpointer>(gtk_main_quit)},
      {w.formulaEntry, "activate", reinterpret_cast<gpointer>(addFormula)},
      {w.loadButton, "clicked", reinterpret_cast<gpointer>(loadSet)},
      {w.saveButton, "clicked", reinterpret_cast<gpointer>(saveSet)},
      {w.clearAllButton, "clicked", reinterpret_cast<gpointer>(clearAll)},
      {w.clearSetButton, "clicked", reinterpret_cast<gpointer>(clearSet)},
      {w.clearResultsButton, "clicked", reinterpret_cast<gpointer>(clearResults)},
      {w.satTestButton, "clicked", reinterpret_cast<gpointer>(runSatTest)},
      {w.branchCounterButton, "clicked", reinterpret_cast<gpointer>(runBranchCounter)},
  };
  // previous starts at 0, so the first row needs only a nonzero id; each later id must exceed the
  // one before.
  gulong previous = 0;
  for (const auto& c : connections) {
    SCOPED_TRACE(G_OBJECT_TYPE_NAME(c.widget) + std::string(" ") + c.signal);
    gulong id = handlerOf(c.widget, c.signal, c.handler);
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(othersConnected(c.widget, c.signal, id));
    EXPECT_GT(id, previous);  // handler ids grow with each connection
    previous = id;
  }
}

// The steps run in order on one window, so the set and the label carry over from one step to the
// next.
TEST_F(WindowTest, ReturnAddsPrintedLinesOrShowsParsingError) {
  const struct {
    const char* typed;
    const char* set;
    const char* label;
    const char* entry;
  } steps[] = {
      {"(F a) & (G ((a U b) -> (X a)))", "  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n", "", ""},
      {"& a", "  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n", "PARSING ERROR", "& a"},
      {"", "  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n", "PARSING ERROR", ""},
      {"a &", "  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n  a\n", "", ""},
      {"a", "  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n  a\n  a\n", "", ""},
  };
  // A parse error leaves the set alone and keeps the typed text; after the empty entry the label
  // still reads PARSING ERROR. For 'a &' only the readable prefix 'a' is added, and typing 'a'
  // again adds a second line.
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string("typed '") + step.typed + "'");
    type(step.typed);
    EXPECT_EQ(text(w.setBuffer), step.set);
    EXPECT_EQ(labelText(w.messageLabel), step.label);
    EXPECT_EQ(entryText(w.formulaEntry), step.entry);
  }
  EXPECT_EQ(text(w.resultsBuffer), "");
}

// The new line '  c' and its newline go in at the cursor even mid-line: in '  a & b\n' offset 5
// falls after '&', so the line splits into '  a &  c' and ' b'.
TEST_F(WindowTest, LineGoesInAtTheSetCursor) {
  const struct {
    const char* set;
    int cursor;
    const char* expected;
  } cases[] = {
      {"  a\n  b\n", 0, "  c\n  a\n  b\n"},
      {"  a\n  b\n", 4, "  a\n  c\n  b\n"},
      {"  a & b\n", 5, "  a &  c\n b\n"},
      {"  a", 3, "  a  c\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.set + "' at " + std::to_string(c.cursor));
    gtk_text_buffer_set_text(w.setBuffer, c.set, -1);
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(w.setBuffer, &at, c.cursor);
    gtk_text_buffer_place_cursor(w.setBuffer, &at);
    type("c");
    EXPECT_EQ(text(w.setBuffer), c.expected);
  }
}

// Unlike the other tests this one shows the window and waits for it to be mapped, so keys arrive
// through the toolkit's event path and allocations are real.
TEST_F(WindowTest, ShownWindowTakesRealKeysAndKeepsItsRequestedLayout) {
  showAndMap();
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(w.mainWindow)), w.formulaEntry);

  gtk_entry_set_text(GTK_ENTRY(w.formulaEntry), "G (F a)");
  ASSERT_TRUE(gtk_test_widget_send_key(w.formulaEntry, GDK_Return, GdkModifierType(0)));
  pump();
  EXPECT_EQ(text(w.setBuffer), "  G ( F a )\n");  // one run of addFormula
  EXPECT_EQ(entryText(w.formulaEntry), "");

  // The window is not resizable, so its allocation equals its size request.
  GtkRequisition request;
  gtk_widget_size_request(w.mainWindow, &request);
  EXPECT_EQ(w.mainWindow->allocation.width, request.width);
  EXPECT_EQ(w.mainWindow->allocation.height, request.height);

  // The entry's column is homogeneous, so each of its children gets the same height as the entry.
  for (GtkWidget* child : children(gtk_widget_get_parent(w.formulaEntry)))
    EXPECT_EQ(child->allocation.height, w.formulaEntry->allocation.height);
  // The syntax label sits in a column, and that column's parent is the homogeneous row of three
  // columns, which must all get the same width.
  GtkWidget* syntaxRow = gtk_widget_get_parent(
      gtk_widget_get_parent(findLabel(w.mainWindow, "Formula := Atom |         ")));
  std::vector<GtkWidget*> columns = children(syntaxRow);
  ASSERT_EQ(columns.size(), 3u);
  for (GtkWidget* column : columns)
    EXPECT_EQ(column->allocation.width, columns[0]->allocation.width);
}

}  // namespace
}  // namespace pltl
