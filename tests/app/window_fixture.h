#pragma once
// The real window, built in the test process, and the helpers that drive and read it (the tests
// need a display: run them under xvfb-run -a).

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/window.h"

namespace pltl::gui {

// The address space of the process now, in bytes.
inline std::size_t addressSpaceInUse() {
  unsigned long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Lowers the address space the process may take to what it uses now and `more` bytes, for the
// scope's lifetime.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(std::size_t more) {
    getrlimit(RLIMIT_AS, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = addressSpaceInUse() + more;
    setrlimit(RLIMIT_AS, &tight);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

 private:
  rlimit saved_{};
};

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

// Closes a window as the window manager's close does: a delete event that comes through GDK's
// queue, where the program's event handler takes it before GTK does.
inline void closeFromFrame(GtkWidget* window) {
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  event->any.window = GDK_WINDOW(g_object_ref(window->window));
  event->any.send_event = TRUE;
  gdk_event_put(event);
  gdk_event_free(event);
}

// Clicks a button as the pointer does, through GDK's queue like closeFromFrame. Unlike
// gtk_test_widget_click it leaves the pointer where it is: a pointer moved over windows that come
// and go can make other clients on the display fail a query on a window just gone.
inline void clickFromPointer(GtkWidget* button) {
  // A button takes a release as a click only while the pointer is in it.
  for (GdkEventType type :
       {GDK_ENTER_NOTIFY, GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE, GDK_LEAVE_NOTIFY}) {
    GdkEvent* event = gdk_event_new(type);
    event->any.window = GDK_WINDOW(g_object_ref(GTK_BUTTON(button)->event_window));
    event->any.send_event = TRUE;
    const gdouble x = button->allocation.width / 2, y = button->allocation.height / 2;
    if (type == GDK_ENTER_NOTIFY || type == GDK_LEAVE_NOTIFY) {
      event->crossing.time = GDK_CURRENT_TIME;
      event->crossing.x = x;
      event->crossing.y = y;
      event->crossing.mode = GDK_CROSSING_NORMAL;
      event->crossing.detail = GDK_NOTIFY_ANCESTOR;
    } else {
      event->button.time = GDK_CURRENT_TIME;
      event->button.x = x;
      event->button.y = y;
      event->button.button = 1;
      event->button.device = gdk_device_get_core_pointer();
    }
    gdk_event_put(event);
    gdk_event_free(event);
  }
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool haveDisplay = [] {
      g_unsetenv("GTK_MODULES");  // modules of the desktop are no part of the window
      if (!gtk_init_check(nullptr, nullptr)) return false;
      // The tests running beside this one share the display's one pointer. GTK 2's tooltips ask
      // the server for the window under it, and with other processes' windows coming and going
      // there that now and then ends in a BadWindow, which ends the process: the pointer waits in
      // a corner that no window reaches.
      GdkScreen* screen = gdk_screen_get_default();
      gdk_display_warp_pointer(gdk_display_get_default(), screen,
                               gdk_screen_get_width(screen) - 1, gdk_screen_get_height(screen) - 1);
      return true;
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

  // Runs the main loop as the program does, `first` called from its start, until the window is
  // destroyed, which quits the loop; false if that takes longer than `seconds`. A loop left by
  // time returns only once the nested loops of any dialog still open have ended.
  bool mainLoopUntilClosed(const std::function<void()>& first, int seconds = 60) {
    bool closed = false;
    const gulong watch = g_signal_connect(
        w.mainWindow, "destroy",
        G_CALLBACK(+[](GtkWidget*, gpointer flag) { *static_cast<bool*>(flag) = true; }), &closed);
    g_idle_add(
        [](gpointer f) -> gboolean {
          (*static_cast<const std::function<void()>*>(f))();
          return FALSE;
        },
        const_cast<std::function<void()>*>(&first));
    bool late = false;
    const guint limit = g_timeout_add_seconds(
        seconds,
        [](gpointer flag) -> gboolean {
          *static_cast<bool*>(flag) = true;
          gtk_main_quit();
          return FALSE;
        },
        &late);
    gtk_main();
    if (!late) g_source_remove(limit);
    if (closed)
      w.mainWindow = nullptr;
    else
      g_signal_handler_disconnect(w.mainWindow, watch);
    return closed && !late;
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
