#pragma once
// Plays the user's part in the modal dialogs that a handler runs: from a timer that fires inside
// their nested main loops, it takes the newest mapped file chooser or message dialog and, once it
// is of the kind the next step expects, performs that step on it.

#include <gtk/gtk.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pltl::gui {

class DialogUser {
 public:
  enum class Act {
    chooseFile,         // file chooser: select the file `path`, then accept (if `accept`)
    nameFile,           // file chooser: go to the folder `path`, type `name`, then accept (if ...)
    acceptWithoutName,  // file chooser: accept with no local file, as for a remote one
    cancel,             // file chooser: the Cancel button
    close,              // the newest dialog: closed from its window frame
    answer,             // message dialog: respond with `response`
    callOverChooser,    // file chooser in front: call `action`, which acts on another window
    callOverMessage,    // message dialog in front: the same
  };
  struct Step {
    Act act;
    std::string path = {};
    std::string name = {};
    gint response = GTK_RESPONSE_NONE;
    bool accept = true;
    std::function<void()> action = {};
  };

  explicit DialogUser(std::vector<Step> steps);
  ~DialogUser();
  DialogUser(const DialogUser&) = delete;
  DialogUser& operator=(const DialogUser&) = delete;

  bool done() const { return next_ == steps_.size(); }
  bool gaveUp() const { return gaveUp_; }
  // Each dialog met, in order, described by what the user sees of it (see describe()).
  std::vector<std::string> met() const;
  // Whether every dialog met has been destroyed.
  bool allDestroyed() const;

 private:
  struct Met {
    GtkWidget* dialog;
    std::string description;
    gulong destroyHandler;
    bool destroyed = false;
  };
  static gboolean tick(gpointer self);
  static void destroyed(GtkWidget*, gpointer met);
  void onTick();
  bool perform(const Step& step, GtkWidget* dialog);

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::deque<Met> met_;
  guint timer_;
  int idleTicks_ = 0;
  bool gaveUp_ = false;
};

}  // namespace pltl::gui
