#pragma once
// The real window, built in the test process, and the helpers that drive and read it (the tests
// need a display: run them under xvfb-run -a).

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "app/window.h"

namespace pltl::gui {

inline void pump() {
  while (gtk_events_pending()) gtk_main_iteration();
}

// Runs the main loop until done() holds or `seconds` have passed; returns done().
inline bool pumpUntil(const std::function<bool()>& done, int seconds = 60) {
  const gint64 deadline = g_get_monotonic_time() + gint64(seconds) * G_USEC_PER_SEC;
  const guint wake = g_timeout_add(20, [](gpointer) -> gboolean { return TRUE; }, nullptr);
  while (!done() && g_get_monotonic_time() < deadline) gtk_main_iteration();
  g_source_remove(wake);
  return done();
}

inline std::string text(GtkTextBuffer* buffer) {
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  gchar* chars = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
  std::string result(chars);
  g_free(chars);
  return result;
}

inline void placeCursor(GtkTextBuffer* buffer, int offset) {
  GtkTextIter at;
  gtk_text_buffer_get_iter_at_offset(buffer, &at, offset);
  gtk_text_buffer_place_cursor(buffer, &at);
}

inline std::string labelText(GtkWidget* label) { return gtk_label_get_text(GTK_LABEL(label)); }
inline std::string entryText(GtkWidget* entry) { return gtk_entry_get_text(GTK_ENTRY(entry)); }

inline std::vector<GtkWidget*> children(GtkWidget* container) {
  std::vector<GtkWidget*> result;
  GList* list = gtk_container_get_children(GTK_CONTAINER(container));
  for (GList* l = list; l; l = l->next) result.push_back(GTK_WIDGET(l->data));
  g_list_free(list);
  return result;
}

// The first widget under root, root included, for which wanted holds.
inline GtkWidget* findWidget(GtkWidget* root, const std::function<bool(GtkWidget*)>& wanted) {
  if (wanted(root)) return root;
  if (GTK_IS_CONTAINER(root))
    for (GtkWidget* child : children(root))
      if (GtkWidget* found = findWidget(child, wanted)) return found;
  return nullptr;
}

inline GtkWidget* findLabel(GtkWidget* root, const std::string& wanted) {
  return findWidget(root, [&](GtkWidget* w) { return GTK_IS_LABEL(w) && labelText(w) == wanted; });
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool haveDisplay = [] {
      g_unsetenv("GTK_MODULES");  // modules of the desktop are no part of the window
      return gtk_init_check(nullptr, nullptr);
    }();
    ASSERT_TRUE(haveDisplay) << "these tests need a display (run them under xvfb-run -a)";
    w = buildMainWindow();
  }
  void TearDown() override {
    if (w.mainWindow) destroyWindow();
    pump();
  }

  // What closing the window does, but outside a main loop, which must not be quit.
  void destroyWindow() {
    g_signal_handlers_disconnect_by_func(w.mainWindow, reinterpret_cast<gpointer>(gtk_main_quit),
                                         nullptr);
    gtk_widget_destroy(w.mainWindow);
    w.mainWindow = nullptr;
  }

  void type(const char* typed) {
    gtk_entry_set_text(GTK_ENTRY(w.formulaEntry), typed);
    g_signal_emit_by_name(w.formulaEntry, "activate");
  }

  void showAndMap() {
    gtk_widget_show_all(w.mainWindow);
    while (!gtk_widget_get_mapped(w.mainWindow)) gtk_main_iteration();
    pump();
  }

  // Clicks a test button and waits for its outcome to reach the window.
  void runToTheEnd(GtkWidget* button) {
    gtk_button_clicked(GTK_BUTTON(button));
    ASSERT_TRUE(pumpUntil([&] { return !runUnderWay(w.mainWindow); }, 120))
        << "the run did not end";
  }

  MainWindow w{};
};

}  // namespace pltl::gui
