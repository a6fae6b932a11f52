// Saving and loading Set files through the real window and its file dialogs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dialog_user.h"
#include "window_fixture.h"

namespace pltl {
namespace {

using namespace gui;
using namespace std::string_literals;
using Act = DialogUser::Act;
namespace fs = std::filesystem;

// The save chooser as DialogUser describes it, with the confirmation before overwriting turned on.
const std::string kSaveDialog =
    "chooser \"Save as ... \" save overwrite=1 modal=1 parent=none buttons: \"Cancel\"=-6 "
    "\"Save\"=-3";
// The load chooser as DialogUser describes it, with that confirmation turned off.
const std::string kLoadDialog =
    "chooser \"Load from ... \" open overwrite=0 modal=1 parent=none buttons: \"Cancel\"=-6 "
    "\"Load\"=-3";

class SetFilesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The Xs are replaced to make a new folder for each test, and null means it could not be made.
    gchar* made = g_dir_make_tmp("set-files-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    folder = made;
    g_free(made);
  }
  void TearDown() override {
    WindowTest::TearDown();
    fs::remove_all(folder);
  }

  std::string path(const std::string& name) const { return folder + "/" + name; }

  // "(unreadable)" makes a failed read show up in the comparison. The length-based string keeps
  // bytes after any NUL.
  static std::string contents(const std::string& file) {
    gchar* chars = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(file.c_str(), &chars, &length, nullptr)) return "(unreadable)";
    std::string result(chars, length);
    g_free(chars);
    return result;
  }

  // The byte count is passed explicitly, so content with NULs is written in full.
  void write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(g_file_set_contents(path(name).c_str(), bytes.data(), gssize(bytes.size()), nullptr));
  }

  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // Sorted, so comparisons do not depend on the order in which the directory lists its entries.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Clicks the button while `user` answers its dialogs; returns what went to standard output.
  std::string click(GtkWidget* button, DialogUser& user) {
    ::testing::internal::CaptureStdout();
    gtk_button_clicked(GTK_BUTTON(button));
    // pump lets the work queued by the click finish before the output is collected and DialogUser
    // is checked.
    pump();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(user.done()) << "steps left undone";
    EXPECT_FALSE(user.gaveUp()) << "a dialog was left without an answer";
    EXPECT_TRUE(user.allDestroyed()) << "a dialog was left on screen";
    return out;
  }

  // The temporary folder made in SetUp, removed with all its contents in TearDown.
  std::string folder;
};

TEST_F(SetFilesTest, SaveWritesTheSetAsItIs) {
  const std::string sets[] = {
      "  a & b\n  - c\n",
      "",
      "  a\n\n\tnot a formula",  // not checked, no line end added
      "  a\r\n  b \xc3\xa9\n \t\n\n",
  };
  std::vector<std::string> written;
  for (std::size_t i = 0; i < std::size(sets); ++i) {
    SCOPED_TRACE("'" + sets[i] + "'");
    // Names set0.txt to set3.txt have one digit each, so their sorted order is the order in which
    // they are written.
    const std::string name = "set" + std::to_string(i) + ".txt";
    // The size is given, so the Set text goes into the buffer byte for byte.
    gtk_text_buffer_set_text(w.setBuffer, sets[i].data(), gint(sets[i].size()));
    DialogUser user({{Act::nameFile, folder, name}});
    EXPECT_EQ(click(w.saveButton, user), "");
    EXPECT_EQ(user.met(), std::vector<std::string>{kSaveDialog});
    EXPECT_EQ(contents(path(name)), sets[i]);
    EXPECT_EQ(text(w.setBuffer), sets[i]);
    EXPECT_EQ(labelText(w.messageLabel), " ");
    written.push_back(name);
    EXPECT_EQ(folderEntries(), written);  // no temporary file left behind
  }
}

TEST_F(SetFilesTest, SavingOverAFileAsksFirst) {
  for (bool replace : {true, false}) {
    SCOPED_TRACE(replace ? "replaced" : "kept");
    // The older file is longer than the new Set. A replacement that kept the old length would
    // leave its tail, and the check would fail.
    write("set.txt", "  an older and longer Set\n  b\n  c\n");
    gtk_text_buffer_set_text(w.setBuffer, "  a\n", -1);
    std::vector<DialogUser::Step> steps = {{Act::nameFile, folder, "set.txt"},
                                           {Act::answer, "", "", replace ? GTK_RESPONSE_ACCEPT
                                                                             : GTK_RESPONSE_CANCEL}};
    // After the replacement is refused, the chooser still needs an answer, given by this cancel.
    // The met list still has two entries in both cases.
    if (!replace) steps.push_back({Act::cancel});
    DialogUser user(steps);
    click(w.saveButton, user);
    const std::vector<std::string> met = user.met();
    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(met[0], kSaveDialog);
    EXPECT_TRUE(met[1].starts_with("message modal=1 parent=\"Save as ... \"")) << met[1];
    EXPECT_EQ(contents(path("set.txt")), replace ? "  a\n" : "  an older and longer Set\n  b\n  c\n");
    // Only set.txt is there, whichever answer was given, so no other file was left.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"set.txt"});
  }
}

TEST_F(SetFilesTest, NoFileChosenChangesNothing) {
  const struct {
    DialogUser::Step step;
    const char* out;
  } cases[] = {
      {{Act::cancel}, ""},
      {{Act::close}, ""},
      {{Act::acceptWithoutName}, "No File Selected\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    gtk_text_buffer_set_text(w.setBuffer, "  a\n", -1);
    gtk_label_set_text(GTK_LABEL(w.messageLabel), "PARSING ERROR");
    {
      DialogUser user({c.step});
      EXPECT_EQ(click(w.saveButton, user), c.out);
      EXPECT_EQ(user.met(), std::vector<std::string>{kSaveDialog});
    }
    {
      DialogUser user({c.step});
      EXPECT_EQ(click(w.loadButton, user), c.out);
      EXPECT_EQ(user.met(), std::vector<std::string>{kLoadDialog});
    }
    EXPECT_EQ(text(w.setBuffer), "  a\n");
    EXPECT_EQ(labelText(w.messageLabel), "PARSING ERROR");
    // Neither button may create a file when no file was chosen.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{});
  }
}

TEST_F(SetFilesTest, FileThatCannotBeWrittenOrReadIsReported) {
  // The link points at its own name, so resolving it never ends.
  fs::create_symlink("loop", path("loop"));  // opening it fails, also for root
  const struct {
    GtkWidget* button;
    DialogUser::Step choice;
    std::string file;
    const char* title;
  } cases[] = {
      // /proc takes no new files, also from root.
      {w.saveButton, {Act::nameFile, "/proc", "set.txt"}, "/proc/set.txt", "Save as ... "},
      {w.loadButton, {Act::chooseFile, path("loop")}, path("loop"), "Load from ... "},
      {w.loadButton, {Act::chooseFile, "/proc/self/mem"}, "/proc/self/mem", "Load from ... "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    gtk_text_buffer_set_text(w.setBuffer, "  a\n", -1);
    // The error message that follows the choice is answered by closing it.
    DialogUser user({c.choice, {Act::answer, "", "", GTK_RESPONSE_CLOSE}});
    EXPECT_EQ(click(c.button, user), "");
    const std::vector<std::string> met = user.met();
    ASSERT_EQ(met.size(), 2u);
    const std::string& message = met[1];
    // The message is modal, and its parent is the chooser that produced it, named by that
    // chooser's title.
    EXPECT_TRUE(message.starts_with("message modal=1 parent=\""s + c.title + "\"")) << message;
    // The message must contain the file's full path, framed by the two byte sequences that
    // surround it.
    EXPECT_NE(message.find("\xe2\x80\x9c" + c.file + "\xe2\x80\x9d"), std::string::npos)
        << message;
    EXPECT_EQ(message.find("\"\""), std::string::npos) << "no reason given: " << message;
    EXPECT_EQ(text(w.setBuffer), "  a\n");
    EXPECT_EQ(labelText(w.messageLabel), " ");
  }
  // The failed save must not have created the file.
  EXPECT_FALSE(fs::exists("/proc/set.txt"));
}

TEST_F(SetFilesTest, LoadInsertsAPassingFileAtTheCursor) {
  const struct {
    std::string file;
    const char* set;
    int cursor;
    std::string expected;
  } cases[] = {
      {"  a & b\n  - c\n", "", 0, "  a & b\n  - c\n"},
      {"  a b", "  c\n", 4, "  c\n  a b"},             // the rest of a line goes in as well
      {"  a\n \t\n\n", "  c\n", 0, "  a\n \t\n\n  c\n"},  // so do trailing blank lines
      {"", "  c\n", 2, "  c\n"},
      {"  a\n", "  c & d\n", 5, "  c &  a\n d\n"},     // it splits the line at the cursor
      {"  a \xc3\xa9\n", "", 0, "  a \xc3\xa9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.file + "' into '" + c.set + "'");
    write("set.txt", c.file);
    gtk_text_buffer_set_text(w.setBuffer, c.set, -1);
    placeCursor(w.setBuffer, c.cursor);
    // A load that succeeds leaves whatever message is in the label.
    gtk_label_set_text(GTK_LABEL(w.messageLabel), "PARSING ERROR ON FILE");  // stays
    DialogUser user({{Act::chooseFile, path("set.txt")}});
    EXPECT_EQ(click(w.loadButton, user), "");
    EXPECT_EQ(user.met(), std::vector<std::string>{kLoadDialog});
    EXPECT_EQ(text(w.setBuffer), c.expected);
    EXPECT_EQ(labelText(w.messageLabel), "PARSING ERROR ON FILE");
  }
}

TEST_F(SetFilesTest, LoadRefusesAFileWithoutAParseOrThatIsNoText) {
  const std::string files[] = {
      "  a\n\n  b\n",      // an empty middle line
      "\n  a\n",
      "  a\n\tb\n",
      "  a\n  A\n",
      "  a\n\xff\xfe  b\n",  // not UTF-8
      "  a\0  b\n"s,        // NUL
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(::testing::PrintToString(file));
    // write keeps the NUL in the last file, so the whole file reaches the load.
    write("set.txt", file);
    gtk_text_buffer_set_text(w.setBuffer, "  c\n", -1);
    gtk_label_set_text(GTK_LABEL(w.messageLabel), "");
    DialogUser user({{Act::chooseFile, path("set.txt")}});
    EXPECT_EQ(click(w.loadButton, user), "");
    EXPECT_EQ(user.met(), std::vector<std::string>{kLoadDialog});
    // File errors get one message without a line number, unlike errors in Set lines. The buffer
    // keeps its earlier text.
    EXPECT_EQ(labelText(w.messageLabel), "PARSING ERROR ON FILE");
    EXPECT_EQ(text(w.setBuffer), "  c\n");
  }
}

TEST_F(SetFilesTest, SavedSetLoadsBackAsItWas) {
  // Each call adds one formula as a Set line, so the saved text holds two lines.
  type("(F a) & (G ((a U b) -> (X a)))");
  type("- c");
  const std::string set = text(w.setBuffer);
  DialogUser save({{Act::nameFile, folder, "set.txt"}});
  click(w.saveButton, save);
  // Clear All empties the Set, so the load alone must rebuild it.
  gtk_button_clicked(GTK_BUTTON(w.clearAllButton));
  DialogUser load({{Act::chooseFile, path("set.txt")}});
  click(w.loadButton, load);
  EXPECT_EQ(text(w.setBuffer), set);
  EXPECT_EQ(labelText(w.messageLabel), "");
}

TEST_F(SetFilesTest, ClosingTheWindowCancelsItsDialogsAndEndsTheMainLoop) {
  fs::create_symlink("loop", path("loop"));  // opening it fails
  write("set.txt", "  b\n");
  write("old.txt", "  an older Set\n");
  // A snapshot of the folder; every case must leave it as it was, with nothing added or removed.
  const std::vector<std::string> entries = folderEntries();
  // Without a dialog, the click that the dialogs must keep from the window does reach it.
  showAndMap();
  gtk_text_buffer_set_text(w.setBuffer, "  a\n", -1);
  // With no dialog open, the pointer click reaches Clear Set. The same click made under a dialog
  // below is therefore refused by the dialog, not lost on the way.
  clickFromPointer(w.clearSetButton);
  pump();
  ASSERT_EQ(text(w.setBuffer), "");
  const struct {
    const char* what;
    // A member pointer, so each pass takes the button from the window rebuilt for it.
    GtkWidget* MainWindow::*button;
    DialogUser::Step choice;  // made before the window is closed
    bool overMessage;         // closed over a message on the chooser rather than the chooser
  } cases[] = {
      {"a file chosen to load", &MainWindow::loadButton,
       {.act = Act::chooseFile, .path = path("set.txt"), .accept = false}, false},
      {"a name typed to save as", &MainWindow::saveButton,
       {.act = Act::nameFile, .path = folder, .name = "new.txt", .accept = false}, false},
      {"the question before replacing a file", &MainWindow::saveButton,
       {Act::nameFile, folder, "old.txt"}, true},
      {"an error message over the load dialog", &MainWindow::loadButton,
       {Act::chooseFile, path("loop")}, true},
      {"an error message over the save dialog", &MainWindow::saveButton,
       {Act::nameFile, "/proc", "set.txt"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!w.mainWindow) w = buildMainWindow();
    showAndMap();
    gtk_text_buffer_set_text(w.setBuffer, "  a\n", -1);
    GtkTextBuffer* set = GTK_TEXT_BUFFER(g_object_ref(w.setBuffer));
    GtkWidget* label = GTK_WIDGET(g_object_ref(w.messageLabel));
    GtkWidget* clearSet = w.clearSetButton;
    // Local copies for the lambdas below, which run later, while the dialogs are open.
    GtkWidget* window = w.mainWindow;
    DialogUser user({
        // The dialog keeps the window from taking a click meanwhile.
        {.act = Act::callOverChooser, .action = [&] { clickFromPointer(clearSet); }},
        c.choice,
        {.act = c.overMessage ? Act::callOverMessage : Act::callOverChooser,
         .action = [&] { closeFromFrame(window); }},
    });
    ::testing::internal::CaptureStdout();
    GtkWidget* button = w.*c.button;
    // True when closing the window ended the main loop.
    const bool closed = mainLoopUntilClosed([&] { gtk_button_clicked(GTK_BUTTON(button)); });
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(closed) << "the main loop goes on";
    EXPECT_TRUE(user.done()) << "steps left undone";
    EXPECT_FALSE(user.gaveUp()) << "a dialog was left without an answer";
    EXPECT_TRUE(user.allDestroyed()) << "a dialog was left on screen";
    const std::vector<std::string> met = user.met();
    // Only the cases that close over a message meet a second dialog.
    ASSERT_EQ(met.size(), c.overMessage ? 2u : 1u);
    EXPECT_EQ(met[0], c.button == &MainWindow::loadButton ? kLoadDialog : kSaveDialog);
    // The Set is unchanged: the click made under the chooser did not clear it, and nothing was
    // loaded.
    EXPECT_EQ(text(set), "  a\n");
    EXPECT_EQ(labelText(label), " ");
    EXPECT_EQ(folderEntries(), entries);
    EXPECT_EQ(contents(path("old.txt")), "  an older Set\n");
    g_object_unref(label);
    g_object_unref(set);
    // The window is destroyed here if closing left it, and the next pass builds a new one.
    if (w.mainWindow) destroyWindow();
  }
  EXPECT_FALSE(fs::exists("/proc/set.txt"));
}

}  // namespace
}  // namespace pltl
