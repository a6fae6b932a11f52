#include "dialog_user.h"

#include <algorithm>
#include <utility>

namespace pltl::gui {
namespace {

constexpr guint kTickMs = 200;       // GTK 2 loads folders asynchronously: choices are re-applied
constexpr int kPatienceTicks = 150;  // then a dialog left without a step is cancelled

std::string quoted(const char* s) { return std::string("\"") + (s ? s : "") + "\""; }

std::string describe(GtkWidget* dialog) {
  GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
  std::string common = std::string(" modal=") + (gtk_window_get_modal(GTK_WINDOW(dialog)) ? "1" : "0") +
                       " parent=" + (parent ? quoted(gtk_window_get_title(parent)) : "none");
  if (GTK_IS_MESSAGE_DIALOG(dialog)) {
    gchar *primary = nullptr, *secondary = nullptr;
    g_object_get(dialog, "text", &primary, "secondary-text", &secondary, nullptr);
    std::string d = "message" + common + " " + quoted(primary) + " " + quoted(secondary);
    g_free(primary);
    g_free(secondary);
    return d;
  }
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  std::string d = "chooser " + quoted(gtk_window_get_title(GTK_WINDOW(dialog))) +
                  (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE ? " save"
                   : gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_OPEN
                       ? " open"
                       : " other") +
                  " overwrite=" +
                  (gtk_file_chooser_get_do_overwrite_confirmation(chooser) ? "1" : "0") + common +
                  " buttons:";
  GList* list = gtk_container_get_children(
      GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(dialog))));
  std::vector<GtkWidget*> buttons;
  for (GList* b = list; b; b = b->next) buttons.push_back(GTK_WIDGET(b->data));
  g_list_free(list);
  std::sort(buttons.begin(), buttons.end(), [](GtkWidget* a, GtkWidget* b) {
    return a->allocation.x < b->allocation.x;  // as they stand on screen, from the left
  });
  for (GtkWidget* b : buttons)
    d += " " + quoted(gtk_button_get_label(GTK_BUTTON(b))) + "=" +
         std::to_string(gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), b));
  return d;
}

// The newest mapped dialog that a user would answer: a message over a file chooser first.
GtkWidget* newestDialog() {
  GtkWidget* chooser = nullptr;
  GtkWidget* message = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* l = windows; l; l = l->next) {
    GtkWidget* w = GTK_WIDGET(l->data);
    if (!gtk_widget_get_mapped(w)) continue;
    if (GTK_IS_MESSAGE_DIALOG(w)) message = w;
    if (GTK_IS_FILE_CHOOSER_DIALOG(w)) chooser = w;
  }
  g_list_free(windows);
  return message ? message : chooser;
}

// Clicks the dialog's button for the response, from an idle of its own, after the timer that
// chose it has returned; a dialog without such a button gets the response itself.
void respondLater(GtkWidget* dialog, gint response) {
  struct Answer {
    GtkWidget* dialog;
    gint response;
  };
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* a = static_cast<Answer*>(data);
        GtkWidget* button = nullptr;
        GList* buttons = gtk_container_get_children(
            GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(a->dialog))));
        for (GList* b = buttons; b; b = b->next)
          if (gtk_dialog_get_response_for_widget(GTK_DIALOG(a->dialog), GTK_WIDGET(b->data)) ==
              a->response)
            button = GTK_WIDGET(b->data);
        g_list_free(buttons);
        if (button)
          gtk_button_clicked(GTK_BUTTON(button));
        else
          gtk_dialog_response(GTK_DIALOG(a->dialog), a->response);
        g_object_unref(a->dialog);
        delete a;
        return FALSE;
      },
      new Answer{GTK_WIDGET(g_object_ref(dialog)), response});
}

// What a window manager does when the user closes a window from its frame.
void closeLater(GtkWidget* dialog) {
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* dialog = static_cast<GtkWidget*>(data);
        GdkEvent* event = gdk_event_new(GDK_DELETE);
        event->any.window = GDK_WINDOW(g_object_ref(dialog->window));
        event->any.send_event = TRUE;
        gtk_main_do_event(event);
        gdk_event_free(event);
        g_object_unref(dialog);
        return FALSE;
      },
      g_object_ref(dialog));
}

bool chosen(GtkWidget* dialog, const std::string& wanted) {
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
  const bool same = name && wanted == name;
  g_free(name);
  return same;
}

}  // namespace

DialogUser::DialogUser(std::vector<Step> steps)
    : steps_(std::move(steps)), timer_(g_timeout_add(kTickMs, tick, this)) {}

DialogUser::~DialogUser() {
  g_source_remove(timer_);
  for (Met& m : met_)
    if (!m.destroyed) g_signal_handler_disconnect(m.dialog, m.destroyHandler);
}

std::vector<std::string> DialogUser::met() const {
  std::vector<std::string> result;
  for (const Met& m : met_) result.push_back(m.description);
  return result;
}

bool DialogUser::allDestroyed() const {
  for (const Met& m : met_)
    if (!m.destroyed) return false;
  return true;
}

gboolean DialogUser::tick(gpointer self) {
  static_cast<DialogUser*>(self)->onTick();
  return TRUE;
}

void DialogUser::destroyed(GtkWidget*, gpointer met) { static_cast<Met*>(met)->destroyed = true; }

void DialogUser::onTick() {
  GtkWidget* dialog = newestDialog();
  if (!dialog) return;
  bool known = false;
  for (const Met& m : met_) known = known || m.dialog == dialog;
  if (!known) {
    Met& m = met_.emplace_back(Met{dialog, describe(dialog), 0});
    m.destroyHandler = g_signal_connect(dialog, "destroy", G_CALLBACK(destroyed), &m);
  }
  if (!done() && perform(steps_[next_], dialog)) {
    ++next_;
    idleTicks_ = 0;
  } else if (++idleTicks_ > kPatienceTicks) {
    gaveUp_ = true;  // so that a failing test ends instead of waiting for ever
    respondLater(dialog, GTK_RESPONSE_CANCEL);
    idleTicks_ = 0;
  }
}

bool DialogUser::perform(const Step& step, GtkWidget* dialog) {
  const bool isChooser = GTK_IS_FILE_CHOOSER_DIALOG(dialog);
  GtkFileChooser* chooser = isChooser ? GTK_FILE_CHOOSER(dialog) : nullptr;
  // A chooser may not yet show a file just set: set it, and accept on a later tick once it does.
  auto acceptOnceChosen = [&](const std::string& wanted, auto choose) {
    if (!chosen(dialog, wanted)) {
      choose();
      return false;
    }
    if (step.accept) respondLater(dialog, GTK_RESPONSE_ACCEPT);
    return true;
  };
  switch (step.act) {
    case Act::chooseFile:
      if (!isChooser) return false;
      return acceptOnceChosen(step.path,
                              [&] { gtk_file_chooser_set_filename(chooser, step.path.c_str()); });
    case Act::nameFile:
      if (!isChooser) return false;
      return acceptOnceChosen(step.path + "/" + step.name, [&] {
        gtk_file_chooser_set_current_folder(chooser, step.path.c_str());
        gtk_file_chooser_set_current_name(chooser, step.name.c_str());
      });
    case Act::acceptWithoutName:
      if (!isChooser) return false;
      // The chooser holds back an accept without a chosen file; the one that it lets through
      // without a local name (a remote file) needs a virtual file system that is not installed
      // here. Its own filter is the one "response" handler without data.
      g_signal_handlers_block_matched(
          dialog, GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
          g_signal_lookup("response", GTK_TYPE_DIALOG), 0, nullptr, nullptr, nullptr);
      respondLater(dialog, GTK_RESPONSE_ACCEPT);
      return true;
    case Act::cancel:
      if (!isChooser) return false;
      respondLater(dialog, GTK_RESPONSE_CANCEL);
      return true;
    case Act::close:
      closeLater(dialog);
      return true;
    case Act::answer:
      if (isChooser) return false;
      respondLater(dialog, step.response);
      return true;
    case Act::callOverChooser:
    case Act::callOverMessage:
      if (isChooser != (step.act == Act::callOverChooser)) return false;
      step.action();
      return true;
  }
  return false;
}

}  // namespace pltl::gui
