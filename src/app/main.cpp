/*
 * Sets the allocator first, then starts GTK and returns 1 after writing the failure line if GTK
 * cannot start; otherwise it shows the window and runs the main loop.
 */
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "app/engine_thread.h"
#include "app/handlers.h"
#include "app/window.h"

int main(int argc, char** argv) {
  pltl::freeBlocksAsTheyGo();
  const char* argv0 = argc > 0 ? argv[0] : nullptr;
  if (!gtk_init_check(&argc, &argv)) {
    std::fputs(pltl::cannotInitializeLine(argv0).c_str(), stderr);
    return 1;
  }
  pltl::MainWindow w = pltl::buildMainWindow();
  gtk_widget_show_all(w.mainWindow);
  gtk_main();
  return 0;
}
